/*
 * Copies and fills rectangles of 32-bit pixels in Bitmaps. CopyPixels clips through ClipCopy and
 * moves row by row; RestoreRect and TileBitmap are built on top of it, and FillPixels clips on its
 * own.
 */
#include "view/BitmapCopy.h"

#include <algorithm>
#include <cstring>

#include "view/PixelRect.h"

namespace varnox {

void CopyPixels(Bitmap& dest, int x, int y, const Bitmap& src, int sx, int sy, int w, int h) {
    const PixelSpan span = ClipCopy(dest, x, y, src, sx, sy, w, h);
    if (span.empty()) return;
    const size_t bytes = static_cast<size_t>(span.w) * sizeof(uint32_t);
    for (int row = 0; row < span.h; ++row)
        std::memmove(dest.row(span.y + row) + span.x, src.row(span.sy + row) + span.sx, bytes);
}

void RestoreRect(Bitmap& dest, const Bitmap& src, const Rect& r) {
    // Size is computed wide against overflow and capped at 2^30; CopyPixels clips the rest, and an
    // empty or inverted rectangle copies nothing.
    const int64_t w = static_cast<int64_t>(r.right) - r.left;
    const int64_t h = static_cast<int64_t>(r.bottom) - r.top;
    if (w < 1 || h < 1) return;
    CopyPixels(dest, r.left, r.top, src, r.left, r.top, static_cast<int>(std::min<int64_t>(w, 1 << 30)),
               static_cast<int>(std::min<int64_t>(h, 1 << 30)));
}

void FillPixels(Bitmap& dest, int left, int top, int right, int bottom, uint32_t pixel) {
    // For example, filling (-5, 0)..(10, 4) on an 8-pixel-wide bitmap fills columns 0..7.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, dest.width);
    bottom = std::min(bottom, dest.height);
    if (right <= left || bottom <= top) return;
    for (int row = top; row < bottom; ++row) std::fill(dest.row(row) + left, dest.row(row) + right, pixel);
}

void TileBitmap(Bitmap& dest, const Bitmap& tile) {
    if (tile.empty()) return;
    // The last tiles in each row and column are cut off by the clipping in CopyPixels.
    for (int y = 0; y < dest.height; y += tile.height)
        for (int x = 0; x < dest.width; x += tile.width) CopyPixels(dest, x, y, tile, 0, 0, tile.width, tile.height);
}

}  // namespace varnox
