#pragma once
// Where a position lands on a value slot.
#include "base/RoundValue.h"
#include "document/Document.h"

namespace varnox {

// The value a slot from `lo` to `hi` takes at `position` (0..FullScale):
// position * (hi - lo) / FullScale + lo, through RoundScaled.
//
// Computed in double, which gives what extended precision gives and is much faster. The exact
// sum is an integer over 100000; double misses it by less than 2^-35 for any int16 bounds and
// any int position, far less than its distance to any float rounding midpoint it is not on
// (at least 2^-25 / 100000 of its size), and to any .5 it is not on (1 / 100000). So the
// float, and the rounded value, are the same.
inline int ScaleToSlot(int position, int lo, int hi) {
    const double span = static_cast<double>(hi) - lo;
    return RoundScaled(static_cast<double>(position) * span / FullScale + lo);
}

}  // namespace varnox
