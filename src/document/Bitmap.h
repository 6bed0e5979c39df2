#pragma once
// A picture of the mixer: 32-bit pixels, row by row from the top, in the layout of Qt's
// Format_RGB32 (0xFFRRGGBB). The top byte is ignored, so colours are compared on the low
// 24 bits; magenta 0xFF00FF marks transparent pixels in every picture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnox {

inline constexpr uint32_t kTransparentColour = 0xFF00FF;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, row-major

    Bitmap() = default;
    Bitmap(int w, int h, uint32_t fill = 0xFF000000u)
        : width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    const uint32_t* row(int y) const { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    uint32_t& at(int x, int y) { return row(y)[x]; }
    uint32_t at(int x, int y) const { return row(y)[x]; }
};

// Colour comparison as the pictures use it: the top byte does not count.
inline bool IsTransparentPixel(uint32_t pixel) { return (pixel & 0xFFFFFFu) == kTransparentColour; }

}  // namespace varnox
