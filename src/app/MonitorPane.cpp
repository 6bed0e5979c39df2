// The MIDI IN monitor panel: switching it on and off, the header with its splitter and
// button strip, focus, the text pad's mouse and timers, the pop-up menu of the pad and the
// listing of incoming messages.
#include <algorithm>

#include "app/MonitorPadButtons.h"
#include "app/WindowLogic.h"
#include "midi/InputListing.h"
#include "midi/MidiClock.h"
#include "monitor/ListMessage.h"

namespace varnox {
namespace {

constexpr int kMinMonitorSize = 20;
// The page keeps at least this much above the monitor.
constexpr int kMonitorPageReserve = 50;
// Left of this x the header is the button strip's; from it on the header drags the splitter.
constexpr int kSplitterFromX = 200;

constexpr MonitorHeaderLook kHeaderFocused{0xFF505050, 0xFFFFFFFF};
constexpr MonitorHeaderLook kHeaderIdle{0xFF303030, 0xFF808080};

enum MonitorMenuItem : int { kCopy, kSelectAll, kClear, kShowNumbers, kShowTime, kShowColor };

}  // namespace

void WindowLogic::StartMonitor() {
    if (!monitorClock) monitorClock = SteadySeconds;
    CreatePadCanvas(padCanvas, ScreenWidth(view), ScreenHeight(view));
    const PadCell cell = MeasurePadCell(padCanvas);
    pad.language = settings.Language;
    pad.InitMetrics(cell.width, cell.height);
    monitorPad = &padKeys_;
    monitorState.timeBase = MonitorNow();
    SyncMonitorOptions();
    monitorButtons = MakeMonitorButtons();
    DrawMonitorStrip();
    PaintMonitorHeader();
    if (settings.MidiMonitor) {
        host.Relayout();
        pad.ShowPad();
    }
}

void WindowLogic::SetMonitorScreen(MonitorScreen* screen) { monitorScreen = screen ? screen : &nullMonitorScreen_; }

double WindowLogic::MonitorNow() const { return monitorClock ? monitorClock() : SteadySeconds(); }

void WindowLogic::SyncMonitorOptions() {
    monitorState.listing.showNumbers = settings.MidiMonitorNumbers != 0;
    monitorState.listing.showTime = settings.MidiMonitorTime != 0;
    monitorState.colourMode = settings.MidiMonitorColor != 0;
}

void WindowLogic::ClampMonitorSize() {
    int clientWidth = 0, clientHeight = 0;
    host.ClientAreaSize(clientWidth, clientHeight);
    int& size = settings.MidiMonitorSize;
    if (size < kMinMonitorSize) size = kMinMonitorSize;
    const int largest = clientHeight - monitorScreen->StatusBarHeight() - kMonitorPageReserve;
    if (size > largest) size = largest;
}

void WindowLogic::ToggleMonitor() {
    ClampMonitorSize();
    pressedButton = kButtonNone;
    DrawMonitorStrip();
    settings.MidiMonitor = settings.MidiMonitor ? 0 : 1;
    if (settings.MidiMonitor) {
        host.Relayout();
        pad.ShowPad();
    } else {
        // Keys return to the mixer with the pad hidden.
        SetMonitorFocus(false);
        pad.HidePad();
        host.Relayout();
    }
}

// --- Header, splitter and focus ---

void WindowLogic::SetMonitorFocus(bool on) {
    monitorFocus = on;
    PaintMonitorHeader();
}

void WindowLogic::PaintMonitorHeader() { monitorScreen->PaintHeader(monitorFocus ? kHeaderFocused : kHeaderIdle); }

void WindowLogic::ClearHotMarks() {
    for (Control& c : doc.items) c.hot = 0;
}

void WindowLogic::MonitorHeaderMouseDown(int, int Y) {
    splitterDrag = true;
    lastDragY = Y;
    SetMonitorFocus(true);
}

void WindowLogic::MonitorHeaderMouseMove(int X, int Y) {
    ClearHotMarks();
    monitorScreen->SetHeaderPointer(X < kSplitterFromX ? HeaderPointer::Arrow : HeaderPointer::Split);
    if (!splitterDrag) return;
    // Dragging up makes the monitor taller.
    settings.MidiMonitorSize -= Y - lastDragY;
    lastDragY = Y;
}

void WindowLogic::MonitorHeaderMouseUp() {
    ClampMonitorSize();
    splitterDrag = false;
    host.Relayout();
}

void WindowLogic::DrawMonitorStrip() {
    DrawButtonStrip(monitorButtons, monitorStrip,
                    StripLook{pressedButton, settings.MidiMonitorNumbers != 0, settings.MidiMonitorTime != 0,
                              settings.MidiMonitorColor != 0});
    monitorScreen->PresentStrip(monitorStrip);
}

void WindowLogic::MonitorButtonsMouseDown(int X) {
    pressedButton = MonitorButtonAt(X);
    DrawMonitorStrip();
}

void WindowLogic::MonitorButtonsMouseMove() { monitorScreen->SetHeaderPointer(HeaderPointer::Arrow); }

void WindowLogic::MonitorButtonsMouseUp() {
    // The pressed button acts wherever the mouse was released.
    switch (pressedButton) {
        case kButtonClose: ToggleMonitor(); break;
        case kButtonClear: ClearPad(); break;
        case kButtonNumbers: ToggleLineNumbers(); break;
        case kButtonTime: ToggleTimeColumn(); break;
        case kButtonColor: ToggleColours(); break;
        case kButtonSyx: ShowFileMenu(); break;
        default: break;
    }
    pressedButton = kButtonNone;
    DrawMonitorStrip();
}

// --- The text pad ---

void WindowLogic::PadMouseDown(MouseButton button, int X, int Y) {
    SetMonitorFocus(true);
    if (button != MouseButton::Left) {
        ShowPadMenu(X, Y);
        return;
    }
    monitorScreen->TakeKeyboardFocus();
    pad.blinkEnabled = true;
    pad.MouseDown(X, Y);
}

void WindowLogic::PadMouseMove(int X, int Y) {
    ClearHotMarks();
    pad.MouseMove(X, Y);
}

void WindowLogic::PadMouseUp() { pad.MouseUp(); }

void WindowLogic::PaintPad() {
    if (!pad.shown) return;
    DrawPad(pad, padCanvas, monitorState.colourMode);
    monitorScreen->PresentPad(padCanvas.backBuffer);
}

void WindowLogic::PadAreaResized(int width, int height) {
    pad.Resize(width, height);
    PaintPad();
}

void WindowLogic::CaretBlinkElapsed() { pad.CaretTick(); }

void WindowLogic::PadScrollElapsed() { pad.PadScrollElapsed(); }

// --- ShowPadMenu ---

void WindowLogic::ShowPadMenu(int X, int Y) {
    const int language = settings.Language;
    const auto item = [language](CaptionId id, const char* shortcut, bool checked) {
        PopupItem p;
        p.caption = std::string(Caption(id, language));
        if (*shortcut) p.caption += std::string("\t") + shortcut;
        p.checked = checked;
        return p;
    };
    // Check marks from the options each time the menu opens.
    const std::vector<PopupItem> items = {
        item(CaptionId::Menu_CopyMonitor, "Ctrl+C", false),
        item(CaptionId::Menu_SelectMonitor, "Ctrl+A", false),
        item(CaptionId::Menu_ClearMonitor, "", false),
        item(CaptionId::Menu_ShowNumbers, "", settings.MidiMonitorNumbers != 0),
        item(CaptionId::Menu_ShowTime, "", settings.MidiMonitorTime != 0),
        item(CaptionId::Menu_ShowColor, "", settings.MidiMonitorColor != 0),
    };
    switch (monitorScreen->PopupMenu(items, MonitorMenuPlace::PadPoint, X, Y)) {
        case kCopy: CopyPadSelection(); break;
        case kSelectAll: SelectWholePad(); break;
        case kClear: ClearPad(); break;
        case kShowNumbers: ToggleLineNumbers(); break;
        case kShowTime: ToggleTimeColumn(); break;
        case kShowColor: ToggleColours(); break;
        default: break;
    }
}

void WindowLogic::CopyPadSelection() { pad.CopySelection(); }

void WindowLogic::SelectWholePad() { pad.SelectAll(); }

void WindowLogic::ClearPad() {
    ClearMonitor(pad, monitorState, MonitorNow());
    DrawMonitorStrip();
}

// The number and time options apply to lines listed from now on.
void WindowLogic::ToggleLineNumbers() {
    settings.MidiMonitorNumbers = settings.MidiMonitorNumbers ? 0 : 1;
    SyncMonitorOptions();
    DrawMonitorStrip();
}

void WindowLogic::ToggleTimeColumn() {
    settings.MidiMonitorTime = settings.MidiMonitorTime ? 0 : 1;
    SyncMonitorOptions();
    DrawMonitorStrip();
}

void WindowLogic::ToggleColours() {
    settings.MidiMonitorColor = settings.MidiMonitorColor ? 0 : 1;
    SyncMonitorOptions();
    DrawMonitorStrip();
    PaintPad();
}

// --- Incoming MIDI ---

void WindowLogic::ListIncoming(const std::vector<MidiMessage>& messages) {
    bool listed = false;
    for (const MidiMessage& message : messages) {
        const InputListing input = ClassifyInput(message.bytes);
        if (input.lightsActivity) activity.Incoming();
        if (!input.listed || !pad.shown) continue;
        const std::span<const std::uint8_t> bytes =
            input.isLong
                ? std::span<const std::uint8_t>(message.bytes)
                : std::span<const std::uint8_t>(input.shortBytes.data(), static_cast<size_t>(input.shortCount));
        ListMessage(pad.store, monitorState.listing, bytes, MonitorTime(monitorState, message.seconds));
        listed = true;
    }
    // One redraw for everything taken from the queue, however much arrived at once.
    if (listed) pad.ShowLastLine();
}

// --- The pad's window and keys ---

void WindowLogic::PadWindow::StartPadTimer(PadTimer timer, int intervalMs) {
    form_.host.StartTimer(timer == PadTimer::Cursor ? kTimerCaretBlink : kTimerPadScroll, intervalMs);
}

void WindowLogic::PadWindow::StopPadTimer(PadTimer timer) {
    form_.host.StopTimer(timer == PadTimer::Cursor ? kTimerCaretBlink : kTimerPadScroll);
}

void WindowLogic::PadWindow::RedrawPad() { form_.PaintPad(); }

void WindowLogic::PadWindow::BlinkCaret() {
    if (!form_.pad.shown) return;
    DrawCaret(form_.pad, form_.padCanvas.backBuffer);
    form_.monitorScreen->PresentPad(form_.padCanvas.backBuffer);
}

void WindowLogic::PadWindow::ShowCharCount(std::string_view text) { form_.monitorScreen->ShowCharCount(text); }

void WindowLogic::PadWindow::SetPadPointer(PadPointer pointer) { form_.monitorScreen->SetPadPointer(pointer); }

void WindowLogic::PadWindow::SetClipboardText(std::string_view text) { form_.host.SetClipboardText(text); }

std::string WindowLogic::PadWindow::ClipboardText() { return form_.host.ClipboardText(); }

void WindowLogic::PadKeys::ModifierState(ShiftState shift) {
    form_.pad.shiftDown = (shift & kShift) != 0;
    form_.pad.ctrlDown = (shift & kCtrl) != 0;
    form_.pad.altDown = (shift & kAlt) != 0;
}

void WindowLogic::PadKeys::EditingKey(int key, ShiftState shift) {
    form_.pad.KeyDown(key, (shift & kShift) != 0, (shift & kCtrl) != 0, (shift & kAlt) != 0);
}

}  // namespace varnox
