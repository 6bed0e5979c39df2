#pragma once
// The one rounding rule of the program: every scaled value becomes an integer through here.
// Defined here so that assembly, which rounds once per value slot, can have it inline.
namespace varnox {

// Rounds half away from zero; saturates at 2147483647 and -2147483647. NaN gives 0.
inline int RoundValue(float x) {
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

// A scaled value computed in extended precision, stored as a 32-bit float, then rounded:
// the exact sequence every scaled value of the program follows.
inline int RoundScaled(long double x) { return RoundValue(static_cast<float>(x)); }

}  // namespace varnox
