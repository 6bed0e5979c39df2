/*
 * Rounds half away from zero, saturates at 2147483647 and -2147483647, and maps NaN to 0; for
 * example, 2.5 gives 3 and -2.5 gives -3.
 */
#include "base/RoundValue.h"

namespace varnox {

int RoundValue(float x) {
    if (x > -0.5f && x < 0.5f) return 0;
    if (x <= -2147483648.0f) return -2147483647;
    if (x >= 2147483648.0f) return 2147483647;
    if (x != x) return 0;  // NaN fails every comparison above
    const int t = static_cast<int>(x);
    const float f = x - static_cast<float>(t);
    if (f >= 0.5f) return t + 1;
    if (f <= -0.5f) return t - 1;
    return t;
}

}  // namespace varnox
