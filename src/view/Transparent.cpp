/*
 * Copies a picture, or a clipped part of it, onto a destination bitmap pixel by pixel. ClipCopy
 * returns the rows and columns left on both bitmaps, and an empty span draws nothing.
 */
#include "view/Transparent.h"

#include "view/PixelRect.h"

namespace varnox {

void DrawTransparent(Bitmap& dest, int x, int y, const Bitmap& picture) {
    DrawTransparentPart(dest, x, y, picture, 0, 0, picture.width, picture.height);
}

void DrawTransparentPart(Bitmap& dest, int x, int y, const Bitmap& picture, int sx, int sy, int w, int h) {
    const PixelSpan span = ClipCopy(dest, x, y, picture, sx, sy, w, h);
    if (span.empty()) return;
    for (int row = 0; row < span.h; ++row) {
        const uint32_t* from = picture.row(span.sy + row) + span.sx;
        uint32_t* to = dest.row(span.y + row) + span.x;
        for (int col = 0; col < span.w; ++col) {
            const uint32_t pixel = from[col];
            // Only the low 24 bits are compared, so the top byte never stops a pixel from being
            // transparent.
            if ((pixel & 0xFFFFFFu) != kTransparentColour) to[col] = pixel;
        }
    }
}

}  // namespace varnox
