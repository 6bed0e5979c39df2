#include "view/ControlFrame.h"
#include "view/ControlPainting.h"
#include "view/Transparent.h"

namespace varnox {
namespace {

void DrawCell(Bitmap& dest, const Control& c, const Bitmap& picture, int col, int row) {
    DrawTransparentPart(dest, c.x + col * c.cellW, c.y + row * c.cellH, picture, col * c.cellW, row * c.cellH, c.cellW,
                        c.cellH);
}

// A plane button's off picture: every cell, the selected one left out while it is on. Only
// whole cells are drawn, so pixels a picture has beyond its grid never show, on or off.
void DrawOffCells(Bitmap& dest, const Control& c, const ButtonLook& b, const Bitmap& picture) {
    // A grid finer than its picture has cells without pixels: nothing to draw, and no
    // reason to walk millions of them.
    if (c.cellW < 1 || c.cellH < 1) return;
    const bool skipSelected = c.value >= kHalfScale;
    for (int row = 0; row < b.planeRows; ++row)
        for (int col = 0; col < b.planeCols; ++col)
            if (!skipSelected || col != c.cellCol || row != c.cellRow) DrawCell(dest, c, picture, col, row);
}

}  // namespace

void PaintButton(Document& doc, PageView& view, Control& c, Screen* screen) {
    if (!c.button || !DrawsOnCurrentPage(doc, c)) return;
    const ButtonLook& b = *c.button;
    Bitmap& fb = view.frameBuffer;
    ApplyFixedValues(c, false);
    const bool plane = b.plane != 0;
    const bool on = c.value >= kHalfScale;

    // Without refreshBackground the pictures go over the previous frame.
    if (b.refreshBackground) RestoreFromView(view, c.hitRect);

    if (b.bitmap) {
        if (plane)
            DrawOffCells(fb, c, b, *b.bitmap);
        else if (!on)
            DrawTransparent(fb, c.x, c.y, *b.bitmap);
    }
    if (b.hoverbitmap) {
        c.hitRect = PictureRect(c.x, c.y, *b.hoverbitmap);
        if (c.hover) {
            if (!plane)
                DrawTransparent(fb, c.x, c.y, *b.hoverbitmap);
            else if (c.hoverCol != c.cellCol || c.hoverRow != c.cellRow || c.value == 0)
                DrawCell(fb, c, *b.hoverbitmap, c.hoverCol, c.hoverRow);
        }
    }
    if (b.vbitmap) {
        c.hitRect = PictureRect(c.x, c.y, *b.vbitmap);
        if (on) {
            if (!plane)
                DrawTransparent(fb, c.x, c.y, *b.vbitmap);
            else if (!b.oneState || c.dragging)
                DrawCell(fb, c, *b.vbitmap, c.cellCol, c.cellRow);
        }
    }
    DrawTitle(view, c);
    DrawNumbers(view, c);
    FinishControl(doc, view, c, screen);
}

}  // namespace varnox
