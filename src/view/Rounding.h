#pragma once
// Scaled positions become pixels by rounding half away from zero, saturating at
// +-2147483647: the same rule the values follow everywhere else.
#include <cmath>

namespace varnox {

inline int RoundPixels(double v) {
    if (std::isnan(v)) return 0;
    const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483647.0) return -2147483647;
    return static_cast<int>(r);
}

}  // namespace varnox
