#pragma once
// Clipping of a copy between two bitmaps, shared by the transparent and the plain copy.
#include <algorithm>
#include <cstdint>

#include "document/Bitmap.h"

namespace varnox {

struct PixelSpan {
    int x = 0, y = 0;    // destination corner
    int sx = 0, sy = 0;  // source corner
    int w = 0, h = 0;    // size; empty when w < 1 or h < 1
    bool empty() const { return w < 1 || h < 1; }
};

// Shifts a copy of w x h from (sx, sy) of src to (x, y) of dest until it lies inside both.
// 64-bit arithmetic: script positions and sizes may be anything.
inline PixelSpan ClipCopy(const Bitmap& dest, int x, int y, const Bitmap& src, int sx, int sy, int w, int h) {
    int64_t dx = x, dy = y, px = sx, py = sy, cw = w, ch = h;
    auto shift = [](int64_t& a, int64_t& b, int64_t& len) {
        // Whichever corner lies before 0 moves both corners by that much.
        int64_t before = std::max<int64_t>({0, -a, -b});
        a += before;
        b += before;
        len -= before;
    };
    shift(dx, px, cw);
    shift(dy, py, ch);
    cw = std::min<int64_t>({cw, static_cast<int64_t>(dest.width) - dx, static_cast<int64_t>(src.width) - px});
    ch = std::min<int64_t>({ch, static_cast<int64_t>(dest.height) - dy, static_cast<int64_t>(src.height) - py});
    if (cw < 1 || ch < 1) return {};
    return {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(px),
            static_cast<int>(py), static_cast<int>(cw), static_cast<int>(ch)};
}

}  // namespace varnox
