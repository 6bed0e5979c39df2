/*
 * Tests whether a point falls on a transparent pixel of a button's off bitmap.
 */
#include "engine/InteractionHit.h"

namespace varnox {

bool OnTransparentPixel(const Control& c, int X, int Y) {
    // Only a button that has a bitmap and lacks transparentclick can ignore clicks on transparent
    // pixels.
    if (!c.button || c.button->transparentClick || !c.button->bitmap) return false;
    const Bitmap& off = *c.button->bitmap;
    const int px = X - c.hitRect.left, py = Y - c.hitRect.top;
    if (px < 0 || py < 0 || px >= off.width || py >= off.height) return false;
    return IsTransparentPixel(off.at(px, py));
}

}  // namespace varnox
