/*
 * Snaps and steps control positions (0..FullScale) by turning them into MIDI units over the
 * control's range, rounding there and turning the result back, clamped to the scale.
 * QuantizeToStep works on both axes; StepValueBy and StepValue2By each move one axis and keep a
 * list control off the hidden top value.
 */
#include "engine/Stepping.h"

#include "base/RoundValue.h"
#include "engine/ClampPosition.h"

namespace varnox {
namespace {

// With FullScale at 100000, range 0..127, step 10, value 40000: m = round(50.8) = 51, q =
// round(5.1) = 5, result = round(100000 x 50 / 127) = 39370.
int QuantizedPosition(int value, int rangeLo, int rangeHi, int step) {
    const long double d = static_cast<long double>(rangeHi) - rangeLo;
    int result;
    if (rangeLo >= 0) {
        const int m = RoundScaled(value * d / FullScale);
        const int q = RoundScaled(static_cast<long double>(m) / step);
        result = RoundScaled(FullScale * (static_cast<long double>(q) * step) / d);
    } else {
        // A range around zero is quantised around the middle of the scale.
        const int m = RoundScaled((value - 50000) * d / FullScale);
        const int q = RoundScaled(static_cast<long double>(m) / step);
        result = RoundScaled(FullScale * (static_cast<long double>(q) * step) / d) + 50000;
    }
    return ClampToFullScale(result);
}

int SteppedPosition(int value, int rangeLo, int rangeHi, int delta) {
    const long double d = static_cast<long double>(rangeHi) - rangeLo;
    // Range 0..127, value 39370, delta 1: m = round(49.99...) = 50, then 51 x 100000 / 127 rounds
    // to 40157.
    const int m = RoundScaled(d * value / FullScale);
    return ClampToFullScale(RoundScaled((static_cast<long double>(m) + delta) * FullScale / d));
}

// A list on a 0..127 slot (0..128 after the raise) never selects the hidden 128.
int AvoidHiddenTop(int value, int rangeLo, int rangeHi) {
    if (rangeLo != 0 || rangeHi != 128) return value;
    // The position of 127 on the 0..128 scale, 99218.75 before rounding.
    if (RoundScaled(128.0L * value / FullScale) == 128) return RoundValue(100000.0f * 127.0f * 0.0078125f);
    return value;
}

}  // namespace

void QuantizeToStep(Control& item) {
    // A step of zero or less leaves both values as they are.
    if (item.step <= 0) return;
    // An empty range is left alone, which also keeps d from being zero in the division.
    if (item.rangeLo != item.rangeHi) item.value = QuantizedPosition(item.value, item.rangeLo, item.rangeHi, item.step);
    if (item.rangeLo2 != item.rangeHi2) {
        item.value2 = QuantizedPosition(item.value2, item.rangeLo2, item.rangeHi2, item.step);
    }
}

void StepValueBy(Control& item, int delta) {
    if (item.rangeLo == item.rangeHi) return;
    item.value = SteppedPosition(item.value, item.rangeLo, item.rangeHi, delta);
    // Only list controls are kept off the top value.
    if (item.list) item.value = AvoidHiddenTop(item.value, item.rangeLo, item.rangeHi);
}

void StepValue2By(Control& item, int delta) {
    if (item.rangeLo2 == item.rangeHi2) return;
    item.value2 = SteppedPosition(item.value2, item.rangeLo2, item.rangeHi2, delta);
    if (item.list) item.value2 = AvoidHiddenTop(item.value2, item.rangeLo2, item.rangeHi2);
}

}  // namespace varnox
