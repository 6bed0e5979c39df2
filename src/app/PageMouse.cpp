// The three mouse events of the page surface: press, drag and release of every control
// kind, and the page's own scroll bars.
#include <algorithm>

#include "app/PageInteraction.h"
#include "app/WindowLogic.h"
#include "base/RoundValue.h"
#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/ClampPosition.h"
#include "engine/Defaults.h"
#include "engine/InteractionDrag.h"
#include "engine/InteractionHit.h"
#include "engine/SendControl.h"
#include "engine/Stepping.h"
#include "view/CurrentPage.h"
#include "view/PageScroll.h"

namespace varnox {
namespace {

// Every press marks the last sent value as unknown, so the first movement always sends.
constexpr int kNothingDrawn = 99999999;
// The mouse may leave a pad with a hidden cursor by this many pixels.
constexpr int kPadMargin = 5;

// The scroll state of the page on show; press, move and release each look it up afresh.
PageScrollState& CurrentPageView(const Document& doc, PageView& view) { return view.pages[CurrentPageIndex(doc)]; }

}  // namespace

// Focus leaves the MIDI text pane first so later keys reach the page; the scroll bars then see the
// press before any control does.
void PageInteraction::PageMouseDown(MouseButton, ShiftState shift, int X, int Y) {
    if (monitorPad_ && monitorPad_->HasFocus()) monitorPad_->TakeFocusAway();
    ResetPressState();
    if (PressScrollBar(X, Y)) return;
    const bool ctrl = (shift & kCtrl) != 0;
    // The topmost control (the last in the table) that takes the press ends the walk.
    for (int i = doc_.itemCount() - 1; i >= 0; --i) {
        Control& c = doc_.items[static_cast<size_t>(i)];
        // A false from PressControl, on a miss or a transparent button pixel, lets the walk go on
        // to the controls beneath.
        if (IsOnCurrentPage(doc_, c) && PressControl(c, i, ctrl, X, Y)) return;
    }
}

// Clears every control of the document, not only those of the current page; only lists that were
// open are redrawn, to show them closed.
void PageInteraction::ResetPressState() {
    for (Control& c : doc_.items) {
        const bool wasOpen = c.listOpen != 0;
        c.dragging = 0;
        c.listOpen = 0;
        c.lastDrawnValue = kNothingDrawn;
        if (wasOpen && c.list) Redraw(c);
    }
    circularEngaged_ = 0;
    PageScrollState& pv = CurrentPageView(doc_, view_);
    pv.pressed = pv.dragH = pv.dragV = 0;
}

bool PageInteraction::PressScrollBar(int X, int Y) {
    const PageScrollState& pv = CurrentPageView(doc_, view_);
    if (!pv.hBarShown && !pv.vBarShown) return false;
    const int part = FindScrollPart(pv, X, Y);
    // A negative part from FindScrollPart means no part of a bar is under the point.
    if (part < 0) return false;
    ScrollPartPressed(doc_, view_, part, X, Y);
    window_.RepaintPage();
    return true;
}

// The first look present decides, in the order fader, list, knob, button, XY; a control with none
// of them takes no press.
bool PageInteraction::PressControl(Control& c, int index, bool ctrl, int X, int Y) {
    if (c.fader) return PressFader(c, index, ctrl, X, Y);
    if (c.list) return PressList(c, index, ctrl, X, Y);
    if (c.knob) return PressKnob(c, index, ctrl, X, Y);
    if (c.button) return PressButton(c, index, X, Y);
    if (c.xy) return PressXy(c, index, ctrl, X, Y);
    return false;
}

void PageInteraction::RecordPress(Control& c, int X, int Y) {
    c.dragStartX = X;
    c.dragStartY = Y;
}

// cursorHidden_ is read by PageMouseUp to show the cursor again and by DragXy to keep the mouse
// near its pad.
void PageInteraction::HideCursorWhile(bool hide) {
    if (!hide) return;
    cursorHidden_ = true;
    host_.SetCursor(CursorShape::Hidden);
}

bool PageInteraction::PressFader(Control& c, int index, bool ctrl, int X, int Y) {
    // On the thumb or bar the press starts a drag; elsewhere on the track it jumps there.
    const bool onThumb = InsideRect(c.hitRect, X, Y);
    if (!onThumb && !InsideBox(c, X, Y)) return false;
    HideHintBox();
    if (onThumb) RecordPress(c, X, Y);
    c.dragging = 1;
    const bool moved = FaderFromMouse(doc_, c, X, Y);
    // With Ctrl, ApplyDefaults runs after the mouse move and the drag ends at once, so the control
    // is sent even when the mouse left it unchanged.
    if (ctrl) {
        ApplyDefaults(doc_, doc_.currentPage, &c);
        c.dragging = 0;
    }
    if (moved || ctrl) SendChanged(c, index);
    if (onThumb) HideCursorWhile(c.fader->hideMouse != 0);
    return true;
}

bool PageInteraction::PressList(Control& c, int index, bool ctrl, int X, int Y) {
    if (!InsideBox(c, X, Y)) return false;
    HideHintBox();
    host_.StopTimer(kTimerShowHint);
    if (ctrl) {
        ApplyDefaults(doc_, doc_.currentPage, &c);
        SendChanged(c, index);
        return true;
    }
    c.dragging = 1;
    c.listOpen = 1;
    Redraw(c);
    // PopupListMenu returns only after the menu has closed, by which time dragging and listOpen
    // have been cleared again.
    PopupListMenu(c);
    return true;
}

bool PageInteraction::PressKnob(Control& c, int index, bool ctrl, int X, int Y) {
    if (!InsideRect(c.hitRect, X, Y)) return false;
    // An encoder is taken only at its current mark.
    if (c.knob->encoder) {
        if (!GrabEncoder(c, X, Y)) return false;
    } else {
        c.knobGrabAngle = 0.0f;
        c.knobAngle = 180.0f;
    }
    HideHintBox();
    RecordPress(c, X, Y);
    c.dragging = 1;
    circularEngaged_ = 0;
    c.dragStartValue = c.value;
    if (ctrl) {
        ApplyDefaults(doc_, doc_.currentPage, &c);
        c.dragging = 0;
    }
    // Unlike a fader or an XY, a knob is sent on every press, whether it moved or not.
    SendChanged(c, index);
    HideCursorWhile(c.knob->hideMouse && !ctrl);
    return true;
}

bool PageInteraction::PressButton(Control& c, int index, int X, int Y) {
    if (!InsideRect(c.hitRect, X, Y) || OnTransparentPixel(c, X, Y)) return false;
    const ButtonLook& b = *c.button;
    int col = 0, row = 0;
    if (b.plane) {
        PlaneCellAt(c, X, Y, col, row);
        c.pressCol = col;
        c.pressRow = row;
    }
    HideHintBox();
    RecordPress(c, X, Y);
    c.dragging = 1;
    // A value below 50000 becomes FullScale and any other becomes 0; the steps below may still
    // force it on.
    c.value = c.value < 50000 ? FullScale : 0;
    // Pressing the stored cell again toggles it; a different cell always switches on, and only
    // then does a channel selector change the channel.
    if (b.plane && (col != c.cellCol || row != c.cellRow)) {
        // A new cell always switches on.
        c.cellCol = col;
        c.cellRow = row;
        c.value = FullScale;
        if (c.channelSelector) ChannelSelected(c);
    }
    if (b.oneState) c.value = FullScale;
    // A pressed group member is forced on, so pressing a lit member leaves it lit.
    if (c.radioGroup != 0) PressGroupButton(c);
    SendChanged(c, index);
    HideCursorWhile(b.hideMouse != 0);
    if (c.seqNumber != 0) RunSeqCommand(doc_, c, window_.SeqOutlets());
    return true;
}

void PageInteraction::ChannelSelected(const Control& c) {
    // The cell's row-major index, clamped: with 8 columns, row 1 col 2 gives channel 10, while row
    // 3 col 3 gives 27, clamped to 15.
    doc_.globalChannel = std::clamp(c.cellRow * c.button->planeCols + c.cellCol, 0, 15);
    ApplyChannel(doc_, &window_.midiOut(), window_.ActiveDebugLog());
    window_.RepaintPage();
}

// The other buttons of the group go off on screen; they are not sent.
void PageInteraction::PressGroupButton(Control& c) {
    c.value = FullScale;
    // Members are found on every page of the document.
    for (Control& other : doc_.items) {
        if (&other == &c || other.radioGroup != c.radioGroup) continue;
        other.value = 0;
        Redraw(other);
    }
}

bool PageInteraction::PressXy(Control& c, int index, bool ctrl, int X, int Y) {
    if (!InsideRect(c.hitRect, X, Y)) return false;
    const bool moved = XyFromMouse(c, c.hitRect, X, Y);
    HideHintBox();
    RecordPress(c, X, Y);
    c.dragging = 1;
    // The start values are taken after the press has already moved the pad to the point.
    c.dragStartValue = c.value;
    c.dragStartValue2 = c.value2;
    if (ctrl) {
        ApplyDefaults(doc_, doc_.currentPage, &c);
        c.dragging = 0;
    }
    if (moved || ctrl) SendChanged(c, index);
    HideCursorWhile(c.xy->hideMouse && !ctrl);
    return true;
}

void PageInteraction::PageMouseMove(ShiftState, int X, int Y) {
    ShowMousePosition(X, Y);
    PageScrollState& pv = CurrentPageView(doc_, view_);
    // While a scroll bar is held, moves only drag the bar and never reach the controls.
    if (pv.pressed) {
        if (pv.dragH || pv.dragV) {
            ScrollDrag(doc_, view_, X, Y);
            window_.RepaintPage();
        }
        return;
    }
    if (!AnyDragging()) HoverPass(X, Y);
    if (DragControl(X, Y)) return;
    StatusPass(X, Y);
}

bool PageInteraction::AnyDragging() const {
    for (const Control& c : doc_.items)
        if (c.dragging) return true;
    return false;
}

// Only the topmost dragging control takes the move; a held button or list has no drag handler but
// still returns true, so StatusPass does not run while it is held.
bool PageInteraction::DragControl(int X, int Y) {
    for (int i = doc_.itemCount() - 1; i >= 0; --i) {
        Control& c = doc_.items[static_cast<size_t>(i)];
        if (!c.dragging) continue;
        if (c.fader) DragFader(c, i, X, Y);
        if (c.knob) DragKnob(c, i, X, Y);
        if (c.xy) DragXy(c, i, X, Y);
        return true;
    }
    return false;
}

void PageInteraction::DragFader(Control& c, int index, int X, int Y) {
    if (!FaderFromMouse(doc_, c, X, Y) || c.value == c.lastDrawnValue) return;
    c.lastDrawnValue = c.value;
    SendChanged(c, index);
}

void PageInteraction::DragKnob(Control& c, int index, int X, int Y) {
    // An encoder skips the lastDrawnValue check; moveMode 2 is circular, and any other mode is
    // linear.
    if (c.knob->encoder) {
        if (EncoderDrag(c, X, Y)) SendChanged(c, index);
        return;
    }
    if (c.knob->moveMode == 2) {
        // circularEngaged_ is an int, so the engagement goes through a bool and is kept for the
        // next move.
        bool engaged = circularEngaged_ != 0;
        CircularKnobDrag(c, X, Y, engaged);
        circularEngaged_ = engaged ? 1 : 0;
    } else {
        LinearKnobDrag(c, X, Y);
    }
    // Clamped and stepped before the comparison, so a move that rounds back to the same step sends
    // nothing, though the channel values are still stored.
    c.value = ClampToFullScale(c.value);
    QuantizeToStep(c);
    StoreChannelValues(doc_, c);
    if (c.value == c.lastDrawnValue) return;
    c.lastDrawnValue = c.value;
    SendChanged(c, index);
}

void PageInteraction::DragXy(Control& c, int index, int X, int Y) {
    // A drag maps over PadArea, not over the hit rectangle the press used.
    const Rect area = PadArea(c);
    if (cursorHidden_) KeepMouseNearPad(c, X, Y);
    if (!XyFromMouse(c, area, X, Y)) return;
    QuantizeToStep(c);
    StoreChannelValues(doc_, c);
    if (c.value == c.lastDrawnValue && c.value2 == c.lastDrawnValue2) return;
    c.lastDrawnValue = c.value;
    c.lastDrawnValue2 = c.value2;
    SendChanged(c, index);
}

void PageInteraction::KeepMouseNearPad(const Control& c, int X, int Y) {
    const Rect area = PadArea(c);
    // The max keeps the upper bound at or above the lower one, as std::clamp requires, for an
    // inverted area; with left 100 and right 300, X 320 becomes 305.
    const int kx = std::clamp(X, area.left - kPadMargin, std::max(area.right + kPadMargin, area.left - kPadMargin));
    const int ky = std::clamp(Y, area.top - kPadMargin, std::max(area.bottom + kPadMargin, area.top - kPadMargin));
    if (kx != X || ky != Y) host_.SetMousePos(kx, ky);
}

void PageInteraction::PageMouseUp(MouseButton, ShiftState, int, int) {
    // Release acts on dragging controls of the current page, in table order, before the marks are
    // cleared everywhere.
    for (int i = 0; i < doc_.itemCount(); ++i) {
        Control& c = doc_.items[static_cast<size_t>(i)];
        if (c.dragging && IsOnCurrentPage(doc_, c)) ReleaseControl(c, i);
    }
    for (Control& c : doc_.items) c.dragging = 0;
    PageScrollState& pv = CurrentPageView(doc_, view_);
    if (pv.pressed) {
        ScrollReleased(doc_, view_);
        window_.RepaintPage();
        pv.pressed = 0;
    }
    if (cursorHidden_) {
        cursorHidden_ = false;
        host_.SetCursor(CursorShape::Default);
    }
}

void PageInteraction::ReleaseControl(Control& c, int index) {
    if (c.button) {
        if (c.button->oneState) ReleaseOneState(c, index);
        // gotoPage counts from 1, so gotoPage 3 shows page index 2; values outside 1..kPageCount
        // jump nowhere.
        if (c.gotoPage >= 1 && c.gotoPage <= kPageCount) {
            c.dragging = 0;
            window_.ShowPage(c.gotoPage - 1);
        }
        return;
    }
    if ((c.fader && c.fader->benderMode) || (c.knob && c.knob->benderMode) || (c.xy && c.xy->benderMode))
        SpringBack(c, index);
}

// A one-state button is momentary: on while held.
void PageInteraction::ReleaseOneState(Control& c, int index) {
    c.value = c.hasFixedValue ? c.fixedValue : 0;
    StoreChannelValues(doc_, c);
    AssembleControl(doc_, c);
    Redraw(c);
    // A single message without a value slot is the press's own message: it is not repeated.
    const bool single = c.messageCount == 1;
    // For example, one message with range 0..0 in both slots sends nothing here, while one message
    // with range 0..127 sends the released value.
    if (!single || c.rangeLo != c.rangeHi || c.rangeLo2 != c.rangeHi2) Send(c);
    ShowStatus(c, index);
}

// Like a pitch bender, the control springs back to its default.
void PageInteraction::SpringBack(Control& c, int index) {
    // A fixed value wins over the default, for the XY's second value too.
    c.value = c.hasFixedValue ? c.fixedValue : c.defaultValue;
    if (c.xy) c.value2 = c.hasFixedValue2 ? c.fixedValue2 : c.defaultValue2;
    SendChanged(c, index);
}

}  // namespace varnox
