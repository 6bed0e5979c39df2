/*
 * Paints a list control: it restores the box and earlier areas, then shows the open or hover
 * picture and the current entry's text, and finishes the control.
 */
#include "view/ControlFrame.h"
#include "view/ControlPainting.h"
#include "view/NumberText.h"
#include "view/TextBlock.h"
#include "view/TextRenderer.h"
#include "view/Transparent.h"

namespace varnox {
namespace {

// A 0..127 slot is raised to 0..128 by assembly; full scale would show the hidden 128.
constexpr int kListTopOf127 = 99219;

}  // namespace

void PaintList(Document& doc, PageView& view, Control& c, Screen* screen) {
    if (!c.list || !DrawsOnCurrentPage(doc, c)) return;
    const ListLook& l = *c.list;
    ApplyFixedValues(c, false);
    // The substitution is written into c.value, so it stays on the control after painting.
    if (c.rangeLo == 0 && c.rangeHi == 128 && c.value == FullScale) c.value = kListTopOf127;

    RestoreFromView(view, Rect{c.x, c.y, c.x + c.w, c.y + c.h});
    if (l.vbitmap) RestoreFromView(view, c.hitRect);
    RestoreFromView(view, c.textRect);

    // An open list shows vbitmap and a hovered one hoverbitmap. With neither, no picture is drawn
    // and hitRect keeps its last value.
    const Bitmap* shown = c.listOpen ? l.vbitmap.get() : c.hover ? l.hoverbitmap.get() : nullptr;
    if (shown) {
        DrawTransparent(view.frameBuffer, c.x, c.y, *shown);
        c.hitRect = PictureRect(c.x, c.y, *shown);
    }
    if (l.vtext) {
        // A selecting list shows the selected index's text; otherwise the last slot value is shown
        // relative to rangeLo.
        const NumberLabel label =
            c.selectList ? IndexText(c.selected, c.table) : NumberText(c.lastSlotValue, c.rangeLo, c.table);
        DrawTextBlock(*view.text, view.frameBuffer, c, *l.vtext, label.text(), c.textRect);
    }
    FinishControl(doc, view, c, screen);
}

}  // namespace varnox
