#include <algorithm>

#include "view/ControlFrame.h"
#include "view/ControlPainting.h"
#include "view/Rounding.h"
#include "view/Transparent.h"

namespace varnox {
namespace {

Rect Union(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The bar shows as much of its picture as the value: from the bottom when vertical, from
// the left when horizontal.
Rect DrawFaderBar(Bitmap& dest, const Control& c, const FaderLook& f, const Bitmap& bar) {
    const int bx = c.x + f.barX, by = c.y + f.barY;
    const int bw = bar.width, bh = bar.height;
    if (f.orientation == 0) {
        const int shown = std::clamp(RoundPixels(static_cast<double>(c.value) * bh / FullScale), 0, bh);
        DrawTransparentPart(dest, bx, by + bh - shown, bar, 0, bh - shown, bw, shown);
    } else {
        const int shown = std::clamp(RoundPixels(static_cast<double>(c.value) * bw / FullScale), 0, bw);
        DrawTransparentPart(dest, bx, by, bar, 0, 0, shown, bh);
    }
    return Rect{bx, by, bx + bw, by + bh};
}

// The thumb is centred on its origin at full scale and one travel lower (or, horizontal,
// one travel to the left) at 0.
Rect DrawFaderThumb(Bitmap& dest, const Control& c, const FaderLook& f, const Bitmap& thumb) {
    int tx = c.x + f.vbitmapX - thumb.width / 2;
    int ty = c.y + f.vbitmapY - thumb.height / 2;
    if (f.orientation == 0)
        ty += RoundPixels(static_cast<double>(f.travel) * (FullScale - c.value) / FullScale);
    else
        tx += RoundPixels(static_cast<double>(f.travel) * c.value / FullScale);
    DrawTransparent(dest, tx, ty, thumb);
    return PictureRect(tx, ty, thumb);
}

}  // namespace

void PaintFader(Document& doc, PageView& view, Control& c, Screen* screen) {
    if (!c.fader || !DrawsOnCurrentPage(doc, c)) return;
    const FaderLook& f = *c.fader;
    ApplyFixedValues(c, false);

    // Everything the last drawing may have left outside the box goes back too, also while
    // the hover look is on (a thumb or a number may reach past the box).
    RestoreFromView(view, Rect{c.x, c.y, c.x + c.w, c.y + c.h});
    if (f.vbitmap || f.barbitmap) RestoreFromView(view, c.hitRect);
    if (f.vtext) RestoreFromView(view, c.textRect);
    if (f.vtext2) RestoreFromView(view, c.text2Rect);
    if (c.hover && f.hoverbitmap) DrawTransparent(view.frameBuffer, c.x, c.y, *f.hoverbitmap);

    if (f.barbitmap) c.hitRect = DrawFaderBar(view.frameBuffer, c, f, *f.barbitmap);
    if (f.vbitmap) {
        const Rect thumb = DrawFaderThumb(view.frameBuffer, c, f, *f.vbitmap);
        c.hitRect = f.barbitmap ? Union(thumb, c.hitRect) : thumb;
    }
    DrawTitle(view, c);
    DrawNumbers(view, c);
    FinishControl(doc, view, c, screen);
}

}  // namespace varnox
