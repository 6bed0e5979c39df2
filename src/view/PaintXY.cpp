#include <algorithm>

#include "view/ControlFrame.h"
#include "view/ControlPainting.h"
#include "view/Rounding.h"
#include "view/Transparent.h"

namespace varnox {

void PaintXY(Document& doc, PageView& view, Control& c, Screen* screen) {
    if (!c.xy || !DrawsOnCurrentPage(doc, c)) return;
    const XyLook& p = *c.xy;
    ApplyFixedValues(c, true);

    RestoreFromView(view, c.hitRect);
    RestoreFromView(view, c.textRect);
    RestoreFromView(view, c.text2Rect);

    // The pad picture is panned so that its centre sits at the pad position; the far
    // edges get one more pixel so that the centre stays visible at the top-right corner.
    const int ax = c.x + p.areaX, ay = c.y + p.areaY;
    const int cx = std::clamp(c.value, 0, FullScale), cy = std::clamp(c.value2, 0, FullScale);
    const int px = RoundPixels(static_cast<double>(p.areaWidth) * cx / FullScale);
    const int py = RoundPixels(static_cast<double>(p.areaHeight) * (FullScale - cy) / FullScale);
    const int w = p.areaWidth + (c.value == FullScale ? 1 : 0);
    const int h = p.areaHeight + (c.value2 == 0 ? 1 : 0);
    if (p.vbitmap) {
        const Bitmap& pad = *p.vbitmap;
        DrawTransparentPart(view.frameBuffer, ax, ay, pad, pad.width / 2 - px, pad.height / 2 - py, w, h);
    }
    c.hitRect = Rect{ax, ay, ax + w, ay + h};
    DrawNumbers(view, c);
    FinishControl(doc, view, c, screen);
}

}  // namespace varnox
