#pragma once
// The MIDI IN monitor pane: the header with its splitter and button strip, the text pad with
// its pop-up menu, the pad's file and send commands, and the listing of incoming messages.
// Its options live in the settings, which belong to WindowLogic.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Captions.h"
#include "app/Host.h"
#include "app/MonitorPadScreen.h"
#include "app/WindowParts.h"
#include "engine/PacedSend.h"
#include "midi/MidiMessage.h"
#include "monitor/MonitorCommands.h"
#include "monitor/TextPad.h"
#include "view/PadDrawing.h"

namespace varnox {

// While incoming messages are listed, the pad is drawn at most once per frame of this length.
inline constexpr int kPadFrameMs = 16;

class WindowLogic;
struct Settings;

class MonitorPane {
public:
    explicit MonitorPane(WindowLogic& window);
    MonitorPane(const MonitorPane&) = delete;
    MonitorPane& operator=(const MonitorPane&) = delete;

    // Start-up: the pad's canvas and metrics, the time base, the header; shows the monitor
    // when the settings ask for it.
    void StartMonitor();
    // The header and the pad's texts follow a new language.
    void LanguageChanged();
    void SetMonitorScreen(MonitorScreen* screen);
    // The keys the page hands over while the pad has the focus.
    MonitorPadKeys& padKeys() { return padKeys_; }

    // The monitor's clock: seconds of the incoming messages' clock. Tests replace it.
    void SetClock(std::function<double()> clock) { monitorClock_ = std::move(clock); }

    TextPad& pad() { return pad_; }
    const TextPad& pad() const { return pad_; }
    // Counter and time base; the options live in the settings.
    const MonitorState& state() const { return monitorState_; }
    bool HasFocus() const { return monitorFocus_; }       // keys go to the pad
    int pressedButton() const { return pressedButton_; }  // header button held down, 1 to 6

    void ToggleMonitor();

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
    // The frame begun by a listing is over: lines listed during it are drawn now.
    void PadFrameElapsed();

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
    class PadWindow : public PadHost {
    public:
        explicit PadWindow(MonitorPane& pane) : pane_(pane) {}
        void StartPadTimer(PadTimer timer, int intervalMs) override;
        void StopPadTimer(PadTimer timer) override;
        void RedrawPad() override;
        void BlinkCaret() override;
        void ShowCharCount(std::string_view text) override;
        void SetPadPointer(PadPointer pointer) override;
        void SetClipboardText(std::string_view text) override;
        std::string ClipboardText() override;

    private:
        MonitorPane& pane_;
    };
    class PadKeys : public MonitorPadKeys {
    public:
        explicit PadKeys(MonitorPane& pane) : pane_(pane) {}
        bool HasFocus() const override { return pane_.monitorFocus_; }
        void TakeFocusAway() override { pane_.SetMonitorFocus(false); }
        void Tab() override { pane_.pad_.HandleKey(kPadTab); }
        void ModifierState(ShiftState shift) override;
        void EditingKey(int key, ShiftState shift) override;
        void KeyPress(char c) override { pane_.pad_.KeyPress(c); }

    private:
        MonitorPane& pane_;
    };

    void SetMonitorFocus(bool on);
    void ClampMonitorSize();
    void SyncMonitorOptions();
    void ClearHotMarks();
    double MonitorNow() const;
    // The file commands' common steps after the dialog.
    std::string ChooseMonitorFile(bool save, CaptionId title, CaptionId filter, const char* suffix);
    void ListedImport(const std::string& path, const std::function<void(const std::string&)>& list);
    void SaveMonitorFile(const std::string& path, const std::string& bytes);

    WindowLogic& window_;
    Host& host_;
    Settings& settings_;

    PadWindow padWindow_{*this};
    PadKeys padKeys_{*this};
    NullMonitorScreen nullMonitorScreen_;

    TextPad pad_{&padWindow_};
    PadCanvas padCanvas_;
    MonitorState monitorState_;
    MonitorScreen* monitorScreen_ = &nullMonitorScreen_;
    bool monitorFocus_ = false;
    bool splitterDrag_ = false;
    int lastDragY_ = 0;
    int pressedButton_ = 0;
    Bitmap monitorButtons_;  // the buttons picture
    Bitmap monitorStrip_;    // the strip as shown
    std::function<double()> monitorClock_;
    const PacedMessages* padSend_ = nullptr;  // the pad's Send while it runs
    bool listing_ = false;                    // incoming lines are being listed: redraws wait for the frame
    bool frameOpen_ = false;                  // the pad was drawn for a listing less than a frame ago
    bool drawAtFrameEnd_ = false;             // lines were listed since that drawing
};

}  // namespace varnox
