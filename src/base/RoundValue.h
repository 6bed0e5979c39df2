#pragma once
// The one rounding rule of the program: every scaled value becomes an integer through here.
namespace varnox {

// Rounds half away from zero; saturates at 2147483647 and -2147483647. NaN gives 0.
int RoundValue(float x);

// A scaled value computed in extended precision, stored as a 32-bit float, then rounded:
// the exact sequence every scaled value of the program follows.
inline int RoundScaled(long double x) { return RoundValue(static_cast<float>(x)); }

}  // namespace varnox
