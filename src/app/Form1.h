#pragma once
// The main window's logic: it owns the program state and has the window's event handlers as
// methods. Everything it needs from the window system goes through Host; the Qt window
// forwards its events here, and the tests drive the same methods through a fake Host.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/Captions.h"
#include "app/Form1Links.h"
#include "app/Form2.h"
#include "app/Menus.h"
#include "app/QuickSlots.h"
#include "app/WindowLayout.h"
#include "app/Host.h"
#include "app/Settings.h"
#include "document/Document.h"
#include "engine/MidiSink.h"
#include "engine/BulkRandom.h"
#include "engine/Sequencer.h"
#include "midi/Activity.h"
#include "app/MonitorPadScreen.h"
#include "midi/MidiMessage.h"
#include "monitor/MonitorCommands.h"
#include "monitor/RichPad.h"
#include "view/PadDrawing.h"
#include "snapshot/Dump.h"
#include "view/PageView.h"

namespace varnox {

class MIDI;

inline constexpr int kHintShowMs = 400;
inline constexpr int kDigitEntryMs = 2000;

class TForm1 {
public:
    // The page view's bitmaps are made for a screen of the given size.
    TForm1(Host& host, int screenWidth, int screenHeight);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    Host& host;
    Document doc;
    PageView view;
    Settings settings;

    // Outlets, owned elsewhere. Without an output, messages go nowhere.
    void SetMidiOut(MidiSink* out);
    void SetDebugLog(DebugSink* log) { debugLog_ = log; }  // written while settings.Debug is on
    QuickSlotKeys* quickSlots = nullptr;
    MonitorPadKeys* monitorPad = nullptr;

    // Program-wide interaction state.
    uint8_t circularEngaged = 0;
    ITEM* popupListItem = nullptr;
    uint8_t cursorOverNav = 0;
    uint8_t cursorOverNavShown = 0;
    std::string hintText;       // the hint on show or waiting to show, "&" doubled
    std::string snapshotLabel;  // shown after " : " in the window title

    // Mouse on the page surface (PaintBox1).
    void PaintBox1MouseDown(MouseButton button, ShiftState shift, int X, int Y);
    void PaintBox1MouseMove(ShiftState shift, int X, int Y);
    void PaintBox1MouseUp(MouseButton button, ShiftState shift, int X, int Y);

    // The list popup menu and its item handler (idx: the chosen item's index in the menu).
    void PopupListMenu(ITEM& list);
    void PopupItemClick(int idx);

    // Keys and wheel. FormShortCut returns whether the key was handled; FormKeyDown clears
    // the key it uses.
    bool FormShortCut(int key);
    void FormMouseWheelUp(ShiftState shift);
    void FormMouseWheelDown(ShiftState shift);
    void FormKeyDown(int& key, ShiftState shift);
    void FormKeyPress(char c);

    // Status bar and hint box.
    void ShowStatus(const ITEM& control, int index);
    void ShowControlHint(int X, int Y, std::string_view text);
    void Timer2Timer();
    void Timer3Timer();
    void Label1MouseMove();
    void Shape1MouseMove();

    // A Host timer elapsed.
    void TimerFired(int timer);

    // Window title from the mixer title, the page name and the snapshot label.
    void UpdateTitle();
    // Shows page n (0..19) with its window size and title.
    void ShowPage(int n);
    // Composes and presents the whole page.
    void RepaintPage();

    // The sequencers' timers, drawing and output.
    SequencerOutlets SeqOutlets();

    // The hint box's visibility as last set (Panel2).
    bool HintShown() const { return hintShown_; }

private:
    class NullMidiSink : public MidiSink {
    public:
        void SendBytes(const uint8_t*, size_t, int) override {}
    };
    class SeqTimers : public SequencerTimers {
    public:
        explicit SeqTimers(Host& host) : host_(host) {}
        void StartTimer(int seq, int periodMs) override;
        void StopTimer(int seq) override;

    private:
        Host& host_;
    };
    class SeqDisplay : public SequencerDisplay {
    public:
        explicit SeqDisplay(TForm1& form) : form_(form) {}
        void ShowSeqPosition(int seq, int x, std::string_view text) override;
        void RedrawControl(ITEM& control) override;
        void PresentFrame() override;

    private:
        TForm1& form_;
    };

    DebugSink* ActiveDebugLog() const { return settings.Debug ? debugLog_ : nullptr; }

    // Every value change: channel slot, assembly, sending, drawing, status.
    void SendChanged(ITEM& control, int index);
    void Send(ITEM& control);
    void Redraw(ITEM& control);
    void HideHintBox();

    // Mouse, by step and kind (Form1Mouse.cpp).
    void ResetPressState();
    bool PressScrollBar(int X, int Y);
    bool PressControl(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressFader(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressList(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressKnob(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressButton(ITEM& c, int index, int X, int Y);
    bool PressXy(ITEM& c, int index, bool ctrl, int X, int Y);
    void PressGroupButton(ITEM& c);
    void ChannelSelected(const ITEM& c);
    void RecordPress(ITEM& c, int X, int Y);
    void HideCursorWhile(bool hide);
    bool DragControl(int X, int Y);
    void DragFader(ITEM& c, int index, int X, int Y);
    void DragKnob(ITEM& c, int index, int X, int Y);
    void DragXy(ITEM& c, int index, int X, int Y);
    void KeepMouseNearPad(const ITEM& c, int X, int Y);
    void ReleaseControl(ITEM& c, int index);
    void ReleaseOneState(ITEM& c, int index);
    void SpringBack(ITEM& c, int index);
    bool AnyDragging() const;

    // Hover and status (Form1Hover.cpp).
    void ShowMousePosition(int X, int Y);
    void HoverPass(int X, int Y);
    void MarkHover(ITEM& c, int X, int Y);
    void StatusPass(int X, int Y);
    void ClearStatus();

    // Keys (Form1Keys.cpp).
    void MoveHotControls(int key);
    void SequencerKey(int key);
    void DigitKey(int digit, ShiftState shift);

    NullMidiSink nullOut_;
    MidiSink* midiOut_ = &nullOut_;
    DebugSink* debugLog_ = nullptr;
    SeqTimers seqTimers_;
    SeqDisplay seqDisplay_;

    bool cursorHidden_ = false;
    bool hintShown_ = false;
    std::string hintScratch_;
    std::string hintLabel_;
    std::string statusText_[kStatusPanelCount];

    int pendingDigit_ = -1;  // first digit of a two-digit slot number, or -1
    int64_t lastDigitMs_ = 0;
    bool digitPressed_ = false;

    // Menus, start-up, snapshots and files.
public:
    struct StartupOptions {
        std::filesystem::path programDir;   // the executable's folder
        std::filesystem::path settingsDir;  // where varnox.ini and debug.txt live
        std::string executableName;         // its file name decides the language too
        std::string commandLineMixer;       // a mixer named on the command line, or empty
    };

    MainMenu menu;
    QuickSlots quickSlotTable;
    TForm2 form2;
    ActivityLights activity;
    std::filesystem::path settingsFile;
    std::filesystem::path debugLogPath;
    bool dumpBusy = false;

    // The ports, owned by the caller for the whole run.
    void SetPorts(MIDI& in, MIDI& out);

    // Start-up and shutdown (Form1Startup.cpp).
    void FormCreate(const StartupOptions& options);
    WindowLayout FormResize(int clientWidth, int clientHeight, int statusBarHeight, int monitorTitleHeight) const;
    // The page panel got a new size.
    void Panel1Resize(int width, int height);
    void FormClose();
    void FormDestroy();
    void SaveSettings();
    // Every window timer: the activity lights here, the others by TimerFired.
    void WindowTimer(int timer);
    // Input was queued by the input port; runs on the window's thread.
    void MidiInputArrived();
    void RefreshTrayIcon();

    // Menus (Form1Menus.cpp).
    void MenuOpened(std::string_view menuName);
    void MenuClick(MenuCommand command, int index);
    void MixerMainClick();
    void Menu_AlwaysFullScreenClick();
    void Menu_MidiInClick(int entry);
    void Menu_MidiOutClick(int entry);
    void MarkDeviceMenus();
    void Statistics1Click();
    void Menu_DebugClick();
    void Menu_MonitorClick();
    void Menu_ExitClick();
    void Menu_RandomClick();
    void Menu_ZeroClick();
    void Menu_ResetClick();
    void Menu_DumpClick();
    void Menu_PageDumpClick();
    void Menu_Midi_ChannelsClick();
    void Menu_Channel1Click(int channel);
    void Menu_Page1Click(int page);
    void HelpEntryClick(int entry);
    void Menu_WWWClick();
    void Menu_AuthorClick();
    void Menu_AboutClick();

    // Snapshots and quick slots (Form1Snapshots.cpp).
    void SnapshotMainClick();
    void Menu_Load_SnapClick();
    void Menu_Save_SnapClick();
    void Menu_ZapiszClick();
    void RecallQuickSlot(int slot);
    void UpdateQuickSlotCaptions();

    // Mixer files and MIDI files (Form1Files.cpp).
    void Menu_OpenMixerClick();
    void Menu_ReloadClick();
    void Menu_Midi_ExportClick();
    void Menu_Midi_ImportClick();

private:
    class PortSink : public MidiSink {
    public:
        void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) override;
        MIDI* port = nullptr;
    };
    class DebugLogFile : public DebugSink {
    public:
        explicit DebugLogFile(const std::filesystem::path& path) : path_(path) {}
        void WriteDebugLog(std::string_view text) override;

    private:
        const std::filesystem::path& path_;
    };
    class SlotKeys : public QuickSlotKeys {
    public:
        explicit SlotKeys(TForm1& form) : form_(form) {}
        void RecallQuickSlot(int slot) override { form_.RecallQuickSlot(slot); }
        void StoreQuickSlot(int slot) override;
        std::string SlotLabel() const override;

    private:
        TForm1& form_;
    };
    class LightTimers : public ActivityTimerHost {
    public:
        explicit LightTimers(Host& host) : host_(host) {}
        void StartTimer(ActivityTimer timer, int intervalMs) override;
        void StopTimer(ActivityTimer timer) override;

    private:
        Host& host_;
    };

    // Loads MixerPath: hourglass, the loader, page menus, Help menu and identifier warning.
    // A fresh load (start-up, open dialog) sizes the window; a reload keeps it.
    void LoadMixerFile(int startPage, bool fresh);
    void ShowLoadedPage(bool sizeWindow, const std::string& title);
    DumpOutlets Outlets();
    FileDialogRequest DialogRequest(CaptionId title, CaptionId filter, const char* suffix) const;
    void RememberFolder(const std::string& path);
    // A file the user asked for could not be written: say so rather than fail silently.
    void ReportSaveFailure(const std::string& path, const std::string& why);
    void OpenPorts();
    void ChoosePort(MIDI& port, int entry);

    MIDI* portIn_ = nullptr;
    MIDI* portOut_ = nullptr;
    PortSink portSink_;
    DebugLogFile debugLogFile_{debugLogPath};
    SlotKeys slotKeys_{*this};
    LightTimers lightTimers_{host};
    SeededRandom random_{std::random_device{}()};
    std::filesystem::path programDir_;

    // MIDI IN monitor.
private:
    class PadWindow : public PadHost {
    public:
        explicit PadWindow(TForm1& form) : form_(form) {}
        void StartPadTimer(PadTimer timer, int intervalMs) override;
        void StopPadTimer(PadTimer timer) override;
        void RedrawPad() override;
        void BlinkCaret() override;
        void ShowCharCount(std::string_view text) override;
        void SetPadPointer(PadPointer pointer) override;
        void SetClipboardText(std::string_view text) override;
        std::string ClipboardText() override;

    private:
        TForm1& form_;
    };
    class PadKeys : public MonitorPadKeys {
    public:
        explicit PadKeys(TForm1& form) : form_(form) {}
        bool HasFocus() const override { return form_.monitorFocus; }
        void TakeFocusAway() override { form_.SetMonitorFocus(false); }
        void Tab() override { form_.pad.HandleKey(kPadTab); }
        void ModifierState(ShiftState shift) override;
        void EditingKey(int key, ShiftState shift) override;
        void KeyPress(char c) override { form_.pad.KeyPress(c); }

    private:
        TForm1& form_;
    };

    PadWindow padWindow_{*this};
    PadKeys padKeys_{*this};
    NullMonitorScreen nullMonitorScreen_;

public:
    RICHPAD pad{&padWindow_};
    PadCanvas padCanvas;
    MonitorState monitorState;          // counter and time base; the options live in settings
    MonitorScreen* monitorScreen = &nullMonitorScreen_;
    bool monitorFocus = false;          // keys go to the pad
    bool splitterDrag = false;
    int lastDragY = 0;
    int pressedButton = 0;              // header button held down, 1 to 6
    Bitmap monitorButtons;              // BMP_BUTTONS (Image1)
    Bitmap monitorStrip;                // Image2
    // The monitor's clocks: seconds of the incoming messages' clock, and the 1 ms wait of
    // SendMidi. Tests replace them.
    std::function<double()> monitorClock;
    std::function<void()> monitorWaitOneMs;

    // Start-up: the pad's canvas and metrics, the time base, the header; shows the monitor
    // when the settings ask for it.
    void StartMonitor();
    void SetMonitorScreen(MonitorScreen* screen);

    // The header (PanelMonitor) with the splitter drag, and its button strip (Image2).
    void PanelMonitorMouseDown(int X, int Y);
    void PanelMonitorMouseMove(int X, int Y);
    void PanelMonitorMouseUp();
    void Image2MouseDown(int X);
    void Image2MouseMove();
    void Image2MouseUp();

    // The text pad (Panel3, PaintBox2).
    void PaintBox2MouseDown(MouseButton button, int X, int Y);
    void PaintBox2MouseMove(int X, int Y);
    void PaintBox2MouseUp();
    void PaintBox2Paint();
    void Panel3Resize(int width, int height);
    void TimerCursorTimer();
    void TimerScrollTimer();

    // PopupMenuMonitor (at a point of PaintBox2) and its items.
    void PopupMenuMonitor(int X, int Y);
    void Menu_CopyMonitorClick();
    void Menu_SelectMonitorClick();
    void Menu_ClearMonitorClick();
    void Menu_ShowNumbersClick();
    void Menu_ShowTimeClick();
    void Menu_ShowColorClick();

    // PopupMenu2KOPIA (from the SYX button) and its items (Form1MonitorFiles.cpp).
    void PopupMenu2KOPIA();
    void Menu_ImportSysexClick();
    void Menu_ExportSysexClick();
    void Menu_ImportMidiClick();
    void Menu_ExportMidiClick();
    void Menu_ImportTekstClick();
    void Menu_SaveTekstClick();
    void Menu_SendMidiClick();

    // Incoming messages taken from the input port: the input light, and while the monitor
    // is shown one line each; the pad is redrawn once for all of them.
    void ListIncoming(const std::vector<MidiMessage>& messages);

    void DrawMonitorStrip();
    void PaintMonitorHeader();

private:
    void SetMonitorFocus(bool on);
    void ClampMonitorSize();
    void SyncMonitorOptions();
    void ClearHotMarks();
    double MonitorNow() const;
    // The file commands' common steps after the dialog.
    std::string ChooseMonitorFile(bool save, CaptionId title, CaptionId filter, const char* suffix);
    void ListedImport(const std::string& path, const std::function<void(const std::string&)>& list);
    void SaveMonitorFile(const std::string& path, const std::string& bytes);
};

}  // namespace varnox
