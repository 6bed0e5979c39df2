/*
 * Dispatches painting by control kind and builds whole frames. A full frame updates the scroll
 * state, copies the visible background, paints every control of the current page, and draws the
 * bars on top. Only then is it presented once.
 */
#include "view/BitmapCopy.h"
#include "view/ControlPainting.h"
#include "view/CurrentPage.h"
#include "view/PageScroll.h"

namespace varnox {

void PaintControl(Document& doc, PageView& view, Control& control, Screen* screen) {
    switch (KindOf(control)) {
        case ControlKind::Fader: PaintFader(doc, view, control, screen); break;
        case ControlKind::Knob: PaintKnob(doc, view, control, screen); break;
        case ControlKind::Button: PaintButton(doc, view, control, screen); break;
        case ControlKind::Xy: PaintXY(doc, view, control, screen); break;
        case ControlKind::List: PaintList(doc, view, control, screen); break;
        case ControlKind::Label: PaintLabel(doc, view, control, screen); break;
        case ControlKind::None: break;
    }
}

void RedrawControl(Document& doc, PageView& view, Control& control, Screen* screen) {
    // The control is painted without a screen so that the frame is presented only once, below.
    // That happens even when the control is on another page.
    if (IsOnCurrentPage(doc, control)) PaintControl(doc, view, control, nullptr);
    if (screen) screen->Present(view.frameBuffer);
}

void PaintPage(Document& doc, PageView& view, Screen* screen) {
    // The scroll state comes first, because moving positions re-cuts viewBackground, which the
    // next line copies.
    UpdateScrollState(doc, view);
    CopyPixels(view.frameBuffer, 0, 0, view.viewBackground, 0, 0, view.clientWidth, view.clientHeight);
    for (Control& c : doc.items)
        if (IsOnCurrentPage(doc, c)) PaintControl(doc, view, c, nullptr);
    // The bars go last so that they lie over the controls and their hit areas match this frame.
    DrawScrollBars(doc, view);
    if (screen) screen->Present(view.frameBuffer);
}

}  // namespace varnox
