#pragma once
// Script colours are COLORREF values (0x00BBGGRR, red in the low byte); our pixels are
// 0xFFRRGGBB.
#include <cstdint>

namespace varnox {

inline uint32_t ColourToPixel(int colorref) {
    const auto c = static_cast<uint32_t>(colorref);
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace varnox
