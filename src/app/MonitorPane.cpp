// The MIDI IN monitor panel: switching it on and off, the header with its splitter and
// button strip, focus, the text pad's mouse and timers, the pop-up menu of the pad and the
// listing of incoming messages.
#include <algorithm>

#include "app/MonitorPadButtons.h"
#include "app/MonitorPane.h"
#include "app/WindowLogic.h"
#include "midi/InputListing.h"
#include "midi/MidiClock.h"
#include "monitor/LineKind.h"
#include "monitor/ListMessage.h"

namespace varnox {
namespace {

// ClampMonitorSize applies this minimum before the upper limit. When the client area is short, the
// upper limit wins and the size can fall below this.
constexpr int kMinMonitorSize = 20;
// The page keeps at least this much above the monitor.
constexpr int kMonitorPageReserve = 50;
// Left of this x the header is the button strip's; from it on the header drags the splitter.
constexpr int kSplitterFromX = 200;

constexpr MonitorHeaderLook kHeaderFocused{0xFF505050, 0xFFFFFFFF};
constexpr MonitorHeaderLook kHeaderIdle{0xFF303030, 0xFF808080};

// Positions of the items built in ShowPadMenu. PopupMenu's -1 for no choice falls to the default
// case.
enum MonitorMenuItem : int { kCopy, kSelectAll, kClear, kShowNumbers, kShowTime, kShowColor };

}  // namespace

// Keeps references to the window's host and settings, so the window must outlive the pane.
MonitorPane::MonitorPane(WindowLogic& window) : window_(window), host_(window.host()), settings_(window.settings()) {}

void MonitorPane::LanguageChanged() {
    pad_.language = settings_.Language;
    PaintMonitorHeader();
}

// Order matters here. The clock is set before MonitorNow is read for the time base, and the pad
// canvas exists before its cell is measured and the pad metrics are set. The buttons picture is
// made before the strip is composed from it. Relayout and ShowPad run only when the monitor
// setting is on.
void MonitorPane::StartMonitor() {
    if (!monitorClock_) monitorClock_ = SteadySeconds;
    CreatePadCanvas(padCanvas_, ScreenWidth(window_.view()), ScreenHeight(window_.view()));
    const PadCell cell = MeasurePadCell(padCanvas_);
    pad_.language = settings_.Language;
    pad_.InitMetrics(cell.width, cell.height);
    window_.page().SetMonitorPadKeys(&padKeys_);
    monitorState_.timeBase = MonitorNow();
    SyncMonitorOptions();
    monitorButtons_ = MakeMonitorButtons();
    DrawMonitorStrip();
    PaintMonitorHeader();
    if (settings_.MidiMonitor) {
        host_.Relayout();
        pad_.ShowPad();
    }
}

// A null screen falls back to the built-in NullMonitorScreen, so passing null never leaves the
// pane without a screen to call.
void MonitorPane::SetMonitorScreen(MonitorScreen* screen) { monitorScreen_ = screen ? screen : &nullMonitorScreen_; }

double MonitorPane::MonitorNow() const { return monitorClock_ ? monitorClock_() : SteadySeconds(); }

void MonitorPane::SyncMonitorOptions() {
    monitorState_.listing.showNumbers = settings_.MidiMonitorNumbers != 0;
    monitorState_.listing.showTime = settings_.MidiMonitorTime != 0;
    monitorState_.colourMode = settings_.MidiMonitorColor != 0;
}

// Example: with a client height of 600 and a status bar of 20, the largest size is 600 - 20 - 50 =
// 530. A stored 700 becomes 530 and a stored 5 becomes 20.
void MonitorPane::ClampMonitorSize() {
    int clientWidth = 0, clientHeight = 0;
    host_.ClientAreaSize(clientWidth, clientHeight);
    int& size = settings_.MidiMonitorSize;
    if (size < kMinMonitorSize) size = kMinMonitorSize;
    const int largest = clientHeight - monitorScreen_->StatusBarHeight() - kMonitorPageReserve;
    if (size > largest) size = largest;
}

// The size is clamped before toggling so that a monitor shown again fits the current client area.
// The strip is also redrawn with no button pressed.
void MonitorPane::ToggleMonitor() {
    ClampMonitorSize();
    pressedButton_ = kButtonNone;
    DrawMonitorStrip();
    settings_.MidiMonitor = settings_.MidiMonitor ? 0 : 1;
    if (settings_.MidiMonitor) {
        host_.Relayout();
        pad_.ShowPad();
    } else {
        // Keys return to the mixer with the pad hidden.
        SetMonitorFocus(false);
        pad_.HidePad();
        host_.Relayout();
    }
}

// --- Header, splitter and focus ---

void MonitorPane::SetMonitorFocus(bool on) {
    monitorFocus_ = on;
    PaintMonitorHeader();
}

void MonitorPane::PaintMonitorHeader() { monitorScreen_->PaintHeader(monitorFocus_ ? kHeaderFocused : kHeaderIdle); }

void MonitorPane::ClearHotMarks() {
    for (Control& c : window_.doc().items) c.hot = 0;
}

void MonitorPane::MonitorHeaderMouseDown(int, int Y) {
    // A press anywhere on the header starts a splitter drag and gives the monitor focus; X is not
    // used.
    splitterDrag_ = true;
    lastDragY_ = Y;
    SetMonitorFocus(true);
}

void MonitorPane::MonitorHeaderMouseMove(int X, int Y) {
    ClearHotMarks();
    monitorScreen_->SetHeaderPointer(X < kSplitterFromX ? HeaderPointer::Arrow : HeaderPointer::Split);
    if (!splitterDrag_) return;
    // Dragging up makes the monitor taller.
    settings_.MidiMonitorSize -= Y - lastDragY_;
    // Example: a last y of 100 and a new y of 90 make the monitor 10 taller. The size is not
    // limited until the release.
    lastDragY_ = Y;
}

void MonitorPane::MonitorHeaderMouseUp() {
    // Only the release clamps and relays out, so the size is checked once per drag.
    ClampMonitorSize();
    splitterDrag_ = false;
    host_.Relayout();
}

void MonitorPane::DrawMonitorStrip() {
    DrawButtonStrip(monitorButtons_, monitorStrip_,
                    StripLook{pressedButton_, settings_.MidiMonitorNumbers != 0, settings_.MidiMonitorTime != 0,
                              settings_.MidiMonitorColor != 0});
    monitorScreen_->PresentStrip(monitorStrip_);
}

void MonitorPane::MonitorButtonsMouseDown(int X) {
    // A press only marks the button and draws it pressed; the action waits for the release.
    pressedButton_ = MonitorButtonAt(X);
    DrawMonitorStrip();
}

void MonitorPane::MonitorButtonsMouseMove() { monitorScreen_->SetHeaderPointer(HeaderPointer::Arrow); }

void MonitorPane::MonitorButtonsMouseUp() {
    // The pressed button acts wherever the mouse was released.
    switch (pressedButton_) {
        case kButtonClose: ToggleMonitor(); break;
        case kButtonClear: ClearPad(); break;
        case kButtonNumbers: ToggleLineNumbers(); break;
        case kButtonTime: ToggleTimeColumn(); break;
        case kButtonColor: ToggleColours(); break;
        case kButtonSyx: ShowFileMenu(); break;
        default: break;
    }
    pressedButton_ = kButtonNone;
    DrawMonitorStrip();
}

// --- The text pad ---

void MonitorPane::PadMouseDown(MouseButton button, int X, int Y) {
    SetMonitorFocus(true);
    // Any button but the left opens the pop-up menu at the click point, without taking keyboard
    // focus.
    if (button != MouseButton::Left) {
        ShowPadMenu(X, Y);
        return;
    }
    monitorScreen_->TakeKeyboardFocus();
    pad_.blinkEnabled = true;
    pad_.MouseDown(X, Y);
}

void MonitorPane::PadMouseMove(int X, int Y) {
    ClearHotMarks();
    pad_.MouseMove(X, Y);
}

void MonitorPane::PadMouseUp() { pad_.MouseUp(); }

void MonitorPane::PaintPad() {
    drawAtFrameEnd_ = false;  // what this draws is current
    // The flag is cleared before this check, so a deferred redraw is dropped, not kept, while the
    // pad is hidden.
    if (!pad_.shown) return;
    DrawPad(pad_, padCanvas_, monitorState_.colourMode);
    monitorScreen_->PresentPad(padCanvas_.backBuffer);
}

void MonitorPane::PadAreaResized(int width, int height) {
    pad_.Resize(width, height);
    PaintPad();
}

void MonitorPane::CaretBlinkElapsed() { pad_.CaretTick(); }

void MonitorPane::PadScrollElapsed() { pad_.PadScrollElapsed(); }

// If listing deferred a redraw during the frame, it is painted now and the timer keeps running for
// another frame. After a frame with nothing deferred, the frame closes and the timer stops, so the
// next listing paints at once.
void MonitorPane::PadFrameElapsed() {
    if (drawAtFrameEnd_) {
        PaintPad();  // and the next frame begins
        return;
    }
    frameOpen_ = false;
    host_.StopTimer(kTimerPadFrame);
}

// --- ShowPadMenu ---

void MonitorPane::ShowPadMenu(int X, int Y) {
    const int language = settings_.Language;
    const auto item = [language](CaptionId id, const char* shortcut, bool checked) {
        PopupItem p;
        p.caption = std::string(Caption(id, language));
        // The shortcut follows the caption after a tab; an empty shortcut adds nothing.
        if (*shortcut) p.caption += std::string("\t") + shortcut;
        p.checked = checked;
        return p;
    };
    // Check marks from the options each time the menu opens.
    const std::vector<PopupItem> items = {
        item(CaptionId::Menu_CopyMonitor, "Ctrl+C", false),
        item(CaptionId::Menu_SelectMonitor, "Ctrl+A", false),
        item(CaptionId::Menu_ClearMonitor, "", false),
        item(CaptionId::Menu_ShowNumbers, "", settings_.MidiMonitorNumbers != 0),
        item(CaptionId::Menu_ShowTime, "", settings_.MidiMonitorTime != 0),
        item(CaptionId::Menu_ShowColor, "", settings_.MidiMonitorColor != 0),
    };
    switch (monitorScreen_->PopupMenu(items, MonitorMenuPlace::PadPoint, X, Y)) {
        case kCopy: CopyPadSelection(); break;
        case kSelectAll: SelectWholePad(); break;
        case kClear: ClearPad(); break;
        case kShowNumbers: ToggleLineNumbers(); break;
        case kShowTime: ToggleTimeColumn(); break;
        case kShowColor: ToggleColours(); break;
        default: break;
    }
}

void MonitorPane::CopyPadSelection() { pad_.CopySelection(); }

void MonitorPane::SelectWholePad() { pad_.SelectAll(); }

void MonitorPane::ClearPad() {
    // Clearing the pad ends its Send; a running dump goes on.
    if (padSend_) window_.pacedSend().Stop();
    ClearMonitor(pad_, monitorState_, MonitorNow());
    DrawMonitorStrip();
}

// The number and time options apply to lines listed from now on.
void MonitorPane::ToggleLineNumbers() {
    settings_.MidiMonitorNumbers = settings_.MidiMonitorNumbers ? 0 : 1;
    // Only the listing options change here. The pad is not repainted, since lines already listed
    // keep their form.
    SyncMonitorOptions();
    DrawMonitorStrip();
}

void MonitorPane::ToggleTimeColumn() {
    settings_.MidiMonitorTime = settings_.MidiMonitorTime ? 0 : 1;
    SyncMonitorOptions();
    DrawMonitorStrip();
}

void MonitorPane::ToggleColours() {
    settings_.MidiMonitorColor = settings_.MidiMonitorColor ? 0 : 1;
    SyncMonitorOptions();
    DrawMonitorStrip();
    // Colour mode affects how every line is drawn, so unlike the other two options this one
    // repaints the pad.
    PaintPad();
}

// --- Incoming MIDI ---

void MonitorPane::ListIncoming(const std::vector<MidiMessage>& messages) {
    bool listed = false;
    for (const MidiMessage& message : messages) {
        // Messages lost because the input queue was full are said where they were lost.
        if (message.dropped > 0 && pad_.shown) {
            // The dropped-count line goes in before the message that arrived after the loss.
            pad_.store.AddLine(DroppedLine(message.dropped), kKindNone);
            listed = true;
        }
        const InputListing input = ClassifyInput(message.bytes);
        // The activity light runs whether or not the pad is shown. Listing needs both a listed
        // kind and a shown pad.
        if (input.lightsActivity) window_.activity().Incoming();
        if (!input.listed || !pad_.shown) continue;
        // Long messages are listed from their own bytes; short ones from the first shortCount
        // bytes that ClassifyInput extracted.
        const std::span<const std::uint8_t> bytes =
            input.isLong
                ? std::span<const std::uint8_t>(message.bytes)
                : std::span<const std::uint8_t>(input.shortBytes.data(), static_cast<size_t>(input.shortCount));
        ListMessage(pad_.store, monitorState_.listing, bytes, MonitorTime(monitorState_, message.seconds));
        listed = true;
    }
    // One redraw for everything taken from the queue, however much arrived at once; under a
    // flood of small batches, at most one per frame.
    if (!listed) return;
    // listing_ is set only around ShowLastLine. This lets RedrawPad, if reached through the pad
    // window, tell a listing redraw from any other and hold it to one per frame.
    listing_ = true;
    pad_.ShowLastLine();
    listing_ = false;
}

// --- The pad's window and keys ---

void MonitorPane::PadWindow::StartPadTimer(PadTimer timer, int intervalMs) {
    // The pad's two timers map onto the host's caret-blink and scroll timers.
    pane_.host_.StartTimer(timer == PadTimer::Cursor ? kTimerCaretBlink : kTimerPadScroll, intervalMs);
}

void MonitorPane::PadWindow::StopPadTimer(PadTimer timer) {
    pane_.host_.StopTimer(timer == PadTimer::Cursor ? kTimerCaretBlink : kTimerPadScroll);
}

void MonitorPane::PadWindow::RedrawPad() {
    // Redraws not caused by listing paint at once.
    if (!pane_.listing_) {
        pane_.PaintPad();
        return;
    }
    // During an open frame the redraw is only marked, and PadFrameElapsed paints it at the frame's
    // end.
    if (pane_.frameOpen_) {
        pane_.drawAtFrameEnd_ = true;
        return;
    }
    // The first listing after a quiet frame shows at once, and opens a frame.
    pane_.PaintPad();
    pane_.frameOpen_ = true;
    pane_.host_.StartTimer(kTimerPadFrame, kPadFrameMs);
}

void MonitorPane::PadWindow::BlinkCaret() {
    // The caret is drawn into the back buffer and the whole buffer is presented again; nothing
    // happens while the pad is hidden.
    if (!pane_.pad_.shown) return;
    DrawCaret(pane_.pad_, pane_.padCanvas_.backBuffer);
    pane_.monitorScreen_->PresentPad(pane_.padCanvas_.backBuffer);
}

void MonitorPane::PadWindow::ShowCharCount(std::string_view text) { pane_.monitorScreen_->ShowCharCount(text); }

void MonitorPane::PadWindow::SetPadPointer(PadPointer pointer) { pane_.monitorScreen_->SetPadPointer(pointer); }

void MonitorPane::PadWindow::SetClipboardText(std::string_view text) { pane_.host_.SetClipboardText(text); }

std::string MonitorPane::PadWindow::ClipboardText() { return pane_.host_.ClipboardText(); }

void MonitorPane::PadKeys::ModifierState(ShiftState shift) {
    // Each modifier flag is taken from its own bit of the shift state.
    pane_.pad_.shiftDown = (shift & kShift) != 0;
    pane_.pad_.ctrlDown = (shift & kCtrl) != 0;
    pane_.pad_.altDown = (shift & kAlt) != 0;
}

void MonitorPane::PadKeys::EditingKey(int key, ShiftState shift) {
    pane_.pad_.KeyDown(key, (shift & kShift) != 0, (shift & kCtrl) != 0, (shift & kAlt) != 0);
}

}  // namespace varnox
