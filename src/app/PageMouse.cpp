// The three mouse events of the page surface: press, drag and release of every control
// kind, and the page's own scroll bars.
#include <algorithm>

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

PageScrollState& CurrentPageView(const Document& doc, PageView& view) { return view.pages[CurrentPageIndex(doc)]; }

}  // namespace

void WindowLogic::PageMouseDown(MouseButton, ShiftState shift, int X, int Y) {
    if (monitorPad && monitorPad->HasFocus()) monitorPad->TakeFocusAway();
    ResetPressState();
    if (PressScrollBar(X, Y)) return;
    const bool ctrl = (shift & kCtrl) != 0;
    // The topmost control (the last in the table) that takes the press ends the walk.
    for (int i = doc.itemCount() - 1; i >= 0; --i) {
        Control& c = doc.items[static_cast<size_t>(i)];
        if (IsOnCurrentPage(doc, c) && PressControl(c, i, ctrl, X, Y)) return;
    }
}

void WindowLogic::ResetPressState() {
    for (Control& c : doc.items) {
        const bool wasOpen = c.listOpen != 0;
        c.dragging = 0;
        c.listOpen = 0;
        c.lastDrawnValue = kNothingDrawn;
        if (wasOpen && c.list) Redraw(c);
    }
    circularEngaged = 0;
    PageScrollState& pv = CurrentPageView(doc, view);
    pv.pressed = pv.dragH = pv.dragV = 0;
}

bool WindowLogic::PressScrollBar(int X, int Y) {
    const PageScrollState& pv = CurrentPageView(doc, view);
    if (!pv.hBarShown && !pv.vBarShown) return false;
    const int part = FindScrollPart(pv, X, Y);
    if (part < 0) return false;
    ScrollPartPressed(doc, view, part, X, Y);
    RepaintPage();
    return true;
}

bool WindowLogic::PressControl(Control& c, int index, bool ctrl, int X, int Y) {
    if (c.fader) return PressFader(c, index, ctrl, X, Y);
    if (c.list) return PressList(c, index, ctrl, X, Y);
    if (c.knob) return PressKnob(c, index, ctrl, X, Y);
    if (c.button) return PressButton(c, index, X, Y);
    if (c.xy) return PressXy(c, index, ctrl, X, Y);
    return false;
}

void WindowLogic::RecordPress(Control& c, int X, int Y) {
    c.dragStartX = X;
    c.dragStartY = Y;
}

void WindowLogic::HideCursorWhile(bool hide) {
    if (!hide) return;
    cursorHidden_ = true;
    host.SetCursor(CursorShape::Hidden);
}

bool WindowLogic::PressFader(Control& c, int index, bool ctrl, int X, int Y) {
    // On the thumb or bar the press starts a drag; elsewhere on the track it jumps there.
    const bool onThumb = InsideRect(c.hitRect, X, Y);
    if (!onThumb && !InsideBox(c, X, Y)) return false;
    HideHintBox();
    if (onThumb) RecordPress(c, X, Y);
    c.dragging = 1;
    const bool moved = FaderFromMouse(doc, c, X, Y);
    if (ctrl) {
        ApplyDefaults(doc, doc.currentPage, &c);
        c.dragging = 0;
    }
    if (moved || ctrl) SendChanged(c, index);
    if (onThumb) HideCursorWhile(c.fader->hideMouse != 0);
    return true;
}

bool WindowLogic::PressList(Control& c, int index, bool ctrl, int X, int Y) {
    if (!InsideBox(c, X, Y)) return false;
    HideHintBox();
    host.StopTimer(kTimerShowHint);
    if (ctrl) {
        ApplyDefaults(doc, doc.currentPage, &c);
        SendChanged(c, index);
        return true;
    }
    c.dragging = 1;
    c.listOpen = 1;
    Redraw(c);
    PopupListMenu(c);
    return true;
}

bool WindowLogic::PressKnob(Control& c, int index, bool ctrl, int X, int Y) {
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
    circularEngaged = 0;
    c.dragStartValue = c.value;
    if (ctrl) {
        ApplyDefaults(doc, doc.currentPage, &c);
        c.dragging = 0;
    }
    SendChanged(c, index);
    HideCursorWhile(c.knob->hideMouse && !ctrl);
    return true;
}

bool WindowLogic::PressButton(Control& c, int index, int X, int Y) {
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
    c.value = c.value < 50000 ? FullScale : 0;
    if (b.plane && (col != c.cellCol || row != c.cellRow)) {
        // A new cell always switches on.
        c.cellCol = col;
        c.cellRow = row;
        c.value = FullScale;
        if (c.channelSelector) ChannelSelected(c);
    }
    if (b.oneState) c.value = FullScale;
    if (c.radioGroup != 0) PressGroupButton(c);
    SendChanged(c, index);
    HideCursorWhile(b.hideMouse != 0);
    if (c.seqNumber != 0) RunSeqCommand(doc, c, SeqOutlets());
    return true;
}

void WindowLogic::ChannelSelected(const Control& c) {
    doc.globalChannel = std::clamp(c.cellRow * c.button->planeCols + c.cellCol, 0, 15);
    ApplyChannel(doc, midiOut_, ActiveDebugLog());
    RepaintPage();
}

// The other buttons of the group go off on screen; they are not sent.
void WindowLogic::PressGroupButton(Control& c) {
    c.value = FullScale;
    for (Control& other : doc.items) {
        if (&other == &c || other.radioGroup != c.radioGroup) continue;
        other.value = 0;
        Redraw(other);
    }
}

bool WindowLogic::PressXy(Control& c, int index, bool ctrl, int X, int Y) {
    if (!InsideRect(c.hitRect, X, Y)) return false;
    const bool moved = XyFromMouse(c, c.hitRect, X, Y);
    HideHintBox();
    RecordPress(c, X, Y);
    c.dragging = 1;
    c.dragStartValue = c.value;
    c.dragStartValue2 = c.value2;
    if (ctrl) {
        ApplyDefaults(doc, doc.currentPage, &c);
        c.dragging = 0;
    }
    if (moved || ctrl) SendChanged(c, index);
    HideCursorWhile(c.xy->hideMouse && !ctrl);
    return true;
}

void WindowLogic::PageMouseMove(ShiftState, int X, int Y) {
    ShowMousePosition(X, Y);
    PageScrollState& pv = CurrentPageView(doc, view);
    if (pv.pressed) {
        if (pv.dragH || pv.dragV) {
            ScrollDrag(doc, view, X, Y);
            RepaintPage();
        }
        return;
    }
    if (!AnyDragging()) HoverPass(X, Y);
    if (DragControl(X, Y)) return;
    StatusPass(X, Y);
}

bool WindowLogic::AnyDragging() const {
    for (const Control& c : doc.items)
        if (c.dragging) return true;
    return false;
}

bool WindowLogic::DragControl(int X, int Y) {
    for (int i = doc.itemCount() - 1; i >= 0; --i) {
        Control& c = doc.items[static_cast<size_t>(i)];
        if (!c.dragging) continue;
        if (c.fader) DragFader(c, i, X, Y);
        if (c.knob) DragKnob(c, i, X, Y);
        if (c.xy) DragXy(c, i, X, Y);
        return true;
    }
    return false;
}

void WindowLogic::DragFader(Control& c, int index, int X, int Y) {
    if (!FaderFromMouse(doc, c, X, Y) || c.value == c.lastDrawnValue) return;
    c.lastDrawnValue = c.value;
    SendChanged(c, index);
}

void WindowLogic::DragKnob(Control& c, int index, int X, int Y) {
    if (c.knob->encoder) {
        if (EncoderDrag(c, X, Y)) SendChanged(c, index);
        return;
    }
    if (c.knob->moveMode == 2) {
        bool engaged = circularEngaged != 0;
        CircularKnobDrag(c, X, Y, engaged);
        circularEngaged = engaged ? 1 : 0;
    } else {
        LinearKnobDrag(c, X, Y);
    }
    c.value = ClampToFullScale(c.value);
    QuantizeToStep(c);
    StoreChannelValues(doc, c);
    if (c.value == c.lastDrawnValue) return;
    c.lastDrawnValue = c.value;
    SendChanged(c, index);
}

void WindowLogic::DragXy(Control& c, int index, int X, int Y) {
    const Rect area = PadArea(c);
    if (cursorHidden_) KeepMouseNearPad(c, X, Y);
    if (!XyFromMouse(c, area, X, Y)) return;
    QuantizeToStep(c);
    StoreChannelValues(doc, c);
    if (c.value == c.lastDrawnValue && c.value2 == c.lastDrawnValue2) return;
    c.lastDrawnValue = c.value;
    c.lastDrawnValue2 = c.value2;
    SendChanged(c, index);
}

void WindowLogic::KeepMouseNearPad(const Control& c, int X, int Y) {
    const Rect area = PadArea(c);
    const int kx = std::clamp(X, area.left - kPadMargin, std::max(area.right + kPadMargin, area.left - kPadMargin));
    const int ky = std::clamp(Y, area.top - kPadMargin, std::max(area.bottom + kPadMargin, area.top - kPadMargin));
    if (kx != X || ky != Y) host.SetMousePos(kx, ky);
}

void WindowLogic::PageMouseUp(MouseButton, ShiftState, int, int) {
    for (int i = 0; i < doc.itemCount(); ++i) {
        Control& c = doc.items[static_cast<size_t>(i)];
        if (c.dragging && IsOnCurrentPage(doc, c)) ReleaseControl(c, i);
    }
    for (Control& c : doc.items) c.dragging = 0;
    PageScrollState& pv = CurrentPageView(doc, view);
    if (pv.pressed) {
        ScrollReleased(doc, view);
        RepaintPage();
        pv.pressed = 0;
    }
    if (cursorHidden_) {
        cursorHidden_ = false;
        host.SetCursor(CursorShape::Default);
    }
}

void WindowLogic::ReleaseControl(Control& c, int index) {
    if (c.button) {
        if (c.button->oneState) ReleaseOneState(c, index);
        if (c.gotoPage >= 1 && c.gotoPage <= kPageCount) {
            c.dragging = 0;
            ShowPage(c.gotoPage - 1);
        }
        return;
    }
    if ((c.fader && c.fader->benderMode) || (c.knob && c.knob->benderMode) || (c.xy && c.xy->benderMode))
        SpringBack(c, index);
}

// A one-state button is momentary: on while held.
void WindowLogic::ReleaseOneState(Control& c, int index) {
    c.value = c.hasFixedValue ? c.fixedValue : 0;
    StoreChannelValues(doc, c);
    AssembleControl(doc, c);
    Redraw(c);
    // A single message without a value slot is the press's own message: it is not repeated.
    const bool single = c.messageCount == 1;
    if (!single || c.rangeLo != c.rangeHi || c.rangeLo2 != c.rangeHi2) Send(c);
    ShowStatus(c, index);
}

// Like a pitch bender, the control springs back to its default.
void WindowLogic::SpringBack(Control& c, int index) {
    c.value = c.hasFixedValue ? c.fixedValue : c.defaultValue;
    if (c.xy) c.value2 = c.hasFixedValue2 ? c.fixedValue2 : c.defaultValue2;
    SendChanged(c, index);
}

}  // namespace varnox
