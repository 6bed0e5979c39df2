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
#include "app/Host.h"
#include "app/Menus.h"
#include "app/MonitorPadScreen.h"
#include "app/QuickSlots.h"
#include "app/Settings.h"
#include "app/SnapshotNamePrompt.h"
#include "app/WindowLayout.h"
#include "app/WindowParts.h"
#include "document/Document.h"
#include "engine/BulkRandom.h"
#include "engine/MidiSink.h"
#include "engine/Sequencer.h"
#include "midi/Activity.h"
#include "midi/MidiMessage.h"
#include "monitor/MonitorCommands.h"
#include "monitor/TextPad.h"
#include "snapshot/Dump.h"
#include "view/PadDrawing.h"
#include "view/PageView.h"

namespace varnox {

class MidiPort;

inline constexpr int kHintShowMs = 400;
inline constexpr int kDigitEntryMs = 2000;

class WindowLogic {
public:
    // The page view's bitmaps are made for a screen of the given size.
    WindowLogic(Host& host, int screenWidth, int screenHeight);
    WindowLogic(const WindowLogic&) = delete;
    WindowLogic& operator=(const WindowLogic&) = delete;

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
    Control* popupListItem = nullptr;
    uint8_t cursorOverNav = 0;
    uint8_t cursorOverNavShown = 0;
    std::string hintText;       // the hint on show or waiting to show, "&" doubled
    std::string snapshotLabel;  // shown after " : " in the window title

    // Mouse on the page surface.
    void PageMouseDown(MouseButton button, ShiftState shift, int X, int Y);
    void PageMouseMove(ShiftState shift, int X, int Y);
    void PageMouseUp(MouseButton button, ShiftState shift, int X, int Y);

    // The list popup menu and its item handler (idx: the chosen item's index in the menu).
    void PopupListMenu(Control& list);
    void ListItemChosen(int idx);

    // Keys and wheel. ShortcutKey returns whether the key was handled; KeyDown clears
    // the key it uses.
    bool ShortcutKey(int key);
    void WheelUp(ShiftState shift);
    void WheelDown(ShiftState shift);
    void KeyDown(int& key, ShiftState shift);
    void KeyPress(char c);

    // Status bar and hint box.
    void ShowStatus(const Control& control, int index);
    void ShowControlHint(int X, int Y, std::string_view text);
    void HintDelayElapsed();
    void HintTimeElapsed();
    void HintTextMouseMove();
    void HintFrameMouseMove();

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

    // The hint box's visibility as last set.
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
        explicit SeqDisplay(WindowLogic& form) : form_(form) {}
        void ShowSeqPosition(int seq, int x, std::string_view text) override;
        void RedrawControl(Control& control) override;
        void PresentFrame() override;

    private:
        WindowLogic& form_;
    };

    DebugSink* ActiveDebugLog() const { return settings.Debug ? debugLog_ : nullptr; }

    // Every value change: channel slot, assembly, sending, drawing, status.
    void SendChanged(Control& control, int index);
    void Send(Control& control);
    void Redraw(Control& control);
    void HideHintBox();

    // Mouse, by step and kind (PageMouse.cpp).
    void ResetPressState();
    bool PressScrollBar(int X, int Y);
    bool PressControl(Control& c, int index, bool ctrl, int X, int Y);
    bool PressFader(Control& c, int index, bool ctrl, int X, int Y);
    bool PressList(Control& c, int index, bool ctrl, int X, int Y);
    bool PressKnob(Control& c, int index, bool ctrl, int X, int Y);
    bool PressButton(Control& c, int index, int X, int Y);
    bool PressXy(Control& c, int index, bool ctrl, int X, int Y);
    void PressGroupButton(Control& c);
    void ChannelSelected(const Control& c);
    void RecordPress(Control& c, int X, int Y);
    void HideCursorWhile(bool hide);
    bool DragControl(int X, int Y);
    void DragFader(Control& c, int index, int X, int Y);
    void DragKnob(Control& c, int index, int X, int Y);
    void DragXy(Control& c, int index, int X, int Y);
    void KeepMouseNearPad(const Control& c, int X, int Y);
    void ReleaseControl(Control& c, int index);
    void ReleaseOneState(Control& c, int index);
    void SpringBack(Control& c, int index);
    bool AnyDragging() const;

    // Hover and status (PageHover.cpp).
    void ShowMousePosition(int X, int Y);
    void HoverPass(int X, int Y);
    void MarkHover(Control& c, int X, int Y);
    void StatusPass(int X, int Y);
    void ClearStatus();

    // Keys (PageKeys.cpp).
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
    SnapshotNamePrompt namePrompt;
    ActivityLights activity;
    std::filesystem::path settingsFile;
    std::filesystem::path debugLogPath;
    bool dumpBusy = false;

    // The ports, owned by the caller for the whole run.
    void SetPorts(MidiPort& in, MidiPort& out);

    // Start-up and shutdown (Startup.cpp).
    void Start(const StartupOptions& options);
    WindowLayout ComputeLayout(int clientWidth, int clientHeight, int statusBarHeight, int monitorTitleHeight) const;
    // The page panel got a new size.
    void PageAreaResized(int width, int height);
    void WindowClosing();
    void WindowDestroyed();
    void SaveSettings();
    // Every window timer: the activity lights here, the others by TimerFired.
    void WindowTimer(int timer);
    // Input was queued by the input port; runs on the window's thread.
    void MidiInputArrived();
    void RefreshTrayIcon();

    // Menus (MenuCommands.cpp).
    void MenuOpened(std::string_view menuName);
    void MenuClick(MenuCommand command, int index);
    void MixerMenuOpened();
    void ToggleAlwaysFullScreen();
    void ChooseMidiIn(int entry);
    void ChooseMidiOut(int entry);
    void MarkDeviceMenus();
    void ShowStatistics();
    void ToggleDebug();
    void ToggleMonitor();
    void ExitProgram();
    void RandomizePage();
    void ZeroPage();
    void ResetPage();
    void SendTotalDump();
    void SendPageDump();
    void ChannelMenuOpened();
    void ChooseChannel(int channel);
    void GoToPage(int page);
    void OpenHelpEntry(int entry);
    void OpenWebPage();
    void OpenAuthorPage();
    void ShowAbout();

    // Snapshots and quick slots (SnapshotCommands.cpp).
    void SnapshotMenuOpened();
    void LoadSnapshot();
    void SaveSnapshot();
    void StoreCurrentSlot();
    void RecallQuickSlot(int slot);
    void UpdateQuickSlotCaptions();

    // Mixer files and MIDI files (FileCommands.cpp).
    void OpenMixerFile();
    void ReloadMixer();
    void ExportMidiFile();
    void ImportMidiFile();

private:
    class PortSink : public MidiSink {
    public:
        void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) override;
        MidiPort* port = nullptr;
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
        explicit SlotKeys(WindowLogic& form) : form_(form) {}
        void RecallQuickSlot(int slot) override { form_.RecallQuickSlot(slot); }
        void StoreQuickSlot(int slot) override;
        std::string SlotLabel() const override;

    private:
        WindowLogic& form_;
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
    void ChoosePort(MidiPort& port, int entry);

    MidiPort* portIn_ = nullptr;
    MidiPort* portOut_ = nullptr;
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
        explicit PadWindow(WindowLogic& form) : form_(form) {}
        void StartPadTimer(PadTimer timer, int intervalMs) override;
        void StopPadTimer(PadTimer timer) override;
        void RedrawPad() override;
        void BlinkCaret() override;
        void ShowCharCount(std::string_view text) override;
        void SetPadPointer(PadPointer pointer) override;
        void SetClipboardText(std::string_view text) override;
        std::string ClipboardText() override;

    private:
        WindowLogic& form_;
    };
    class PadKeys : public MonitorPadKeys {
    public:
        explicit PadKeys(WindowLogic& form) : form_(form) {}
        bool HasFocus() const override { return form_.monitorFocus; }
        void TakeFocusAway() override { form_.SetMonitorFocus(false); }
        void Tab() override { form_.pad.HandleKey(kPadTab); }
        void ModifierState(ShiftState shift) override;
        void EditingKey(int key, ShiftState shift) override;
        void KeyPress(char c) override { form_.pad.KeyPress(c); }

    private:
        WindowLogic& form_;
    };

    PadWindow padWindow_{*this};
    PadKeys padKeys_{*this};
    NullMonitorScreen nullMonitorScreen_;

public:
    TextPad pad{&padWindow_};
    PadCanvas padCanvas;
    MonitorState monitorState;  // counter and time base; the options live in settings
    MonitorScreen* monitorScreen = &nullMonitorScreen_;
    bool monitorFocus = false;  // keys go to the pad
    bool splitterDrag = false;
    int lastDragY = 0;
    int pressedButton = 0;  // header button held down, 1 to 6
    Bitmap monitorButtons;  // the buttons picture
    Bitmap monitorStrip;    // the strip as shown
    // The monitor's clocks: seconds of the incoming messages' clock, and the 1 ms wait of
    // SendMidi. Tests replace them.
    std::function<double()> monitorClock;
    std::function<void()> monitorWaitOneMs;

    // Start-up: the pad's canvas and metrics, the time base, the header; shows the monitor
    // when the settings ask for it.
    void StartMonitor();
    void SetMonitorScreen(MonitorScreen* screen);

    // The header with the splitter drag, and its button strip.
    void MonitorHeaderMouseDown(int X, int Y);
    void MonitorHeaderMouseMove(int X, int Y);
    void MonitorHeaderMouseUp();
    void MonitorButtonsMouseDown(int X);
    void MonitorButtonsMouseMove();
    void MonitorButtonsMouseUp();

    // The text pad and its panel.
    void PadMouseDown(MouseButton button, int X, int Y);
    void PadMouseMove(int X, int Y);
    void PadMouseUp();
    void PaintPad();
    void PadAreaResized(int width, int height);
    void CaretBlinkElapsed();
    void PadScrollElapsed();

    // ShowPadMenu (at a point of the pad) and its items.
    void ShowPadMenu(int X, int Y);
    void CopyPadSelection();
    void SelectWholePad();
    void ClearPad();
    void ToggleLineNumbers();
    void ToggleTimeColumn();
    void ToggleColours();

    // ShowFileMenu (from the SYX button) and its items (MonitorPaneFiles.cpp).
    void ShowFileMenu();
    void ImportSysexToPad();
    void ExportPadSysex();
    void ImportMidiToPad();
    void ExportPadMidi();
    void ImportTextToPad();
    void SavePadText();
    void SendPad();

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
