/*
 * Maps virtual key codes to value keys and moves a control by its kind. Each key gives a direction
 * and a count: 10 for the page keys, 1 otherwise. Faders and knobs step by count times step, and
 * XY pads move one axis or both. Lists either move their selection or step like faders, with the
 * vertical keys reversed. An encoder mark is shifted along with the value where the kind calls for
 * it.
 */
#include "engine/InteractionKeys.h"

#include <algorithm>

#include "base/RoundValue.h"
#include "engine/ClampPosition.h"
#include "engine/Stepping.h"

namespace varnox {
namespace {

// Virtual key codes (the same numbers as app/Host.h).
constexpr int kVkPageUp = 0x21, kVkPageDown = 0x22, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28,
              kVkAdd = 0x6B, kVkSubtract = 0x6D;

int Direction(ValueKey key) {
    switch (key) {
        case ValueKey::PageUp:
        case ValueKey::Up:
        case ValueKey::Right:
        // PageUp, Up, Right and Plus increase; every other key, Left and Minus included,
        // decreases.
        case ValueKey::Plus: return 1;
        default: return -1;
    }
}

// The page keys move ten steps; every other key moves one.
int Count(ValueKey key) { return key == ValueKey::PageUp || key == ValueKey::PageDown ? 10 : 1; }

// Lists show their lower values on top, so Up, Down, Page Up and Page Down turn round.
bool ReversedOnList(ValueKey key) {
    return key == ValueKey::PageUp || key == ValueKey::PageDown || key == ValueKey::Up || key == ValueKey::Down;
}

bool RangeEmpty(const Control& c) { return c.rangeLo == c.rangeHi; }

// Both positions move together, so no turn is left pending between them. Wrapping is left to
// GrabEncoder's normalisation.
void MoveEncoderMark(Control& c, int direction) {
    c.encoderPos += direction;
    c.encoderPrevPos = c.encoderPos;
}

bool MoveFader(Control& c, int direction, int n) {
    if (RangeEmpty(c)) return false;
    // With a step, the fader moves n whole steps. Without one, it moves n units, and its mark
    // shifts by one for each key press, not by n.
    if (c.step > 0) {
        StepValueBy(c, direction * n * c.step);
    } else {
        StepValueBy(c, direction * n);
        MoveEncoderMark(c, direction);
    }
    return true;
}

bool MoveKnob(Control& c, int direction, int n) {
    if (RangeEmpty(c)) return false;
    StepValueBy(c, direction * n * (c.step > 0 ? c.step : 1));
    // The mark moves only for encoders and for knobs without a step, and always by one frame.
    if (c.step <= 0 || c.knob->encoder) MoveEncoderMark(c, direction);
    return true;
}

bool MoveSelectList(Control& c, int direction, int n) {
    // selected stays within 0..messageCount-1; with no messages, it stays at 0.
    const int last = std::max(c.messageCount - 1, 0);
    c.selected = std::clamp(c.selected + direction * n, 0, last);
    return true;
}

bool MoveXy(Control& c, ValueKey key) {
    const int n = c.step > 0 ? c.step : 1;
    switch (key) {
        case ValueKey::Right: StepValueBy(c, n); break;
        case ValueKey::Left: StepValueBy(c, -n); break;
        case ValueKey::Up: StepValue2By(c, n); break;
        case ValueKey::Down: StepValue2By(c, -n); break;
        case ValueKey::Plus:
        case ValueKey::PageUp:
            // Plus and PageUp move both axes up together, by n or by 10n. Minus and PageDown reach
            // the default branch and move both axes down.
            StepValueBy(c, n * Count(key));
            StepValue2By(c, n * Count(key));
            break;
        default:
            StepValueBy(c, -n * Count(key));
            StepValue2By(c, -n * Count(key));
            break;
    }
    // Clamping and then quantising keeps both axes on the step grid and inside the range.
    c.value = ClampToFullScale(c.value);
    c.value2 = ClampToFullScale(c.value2);
    QuantizeToStep(c);
    return true;
}

}  // namespace

ValueKey ValueKeyOf(int keyCode) {
    switch (keyCode) {
        case kVkPageUp: return ValueKey::PageUp;
        case kVkPageDown: return ValueKey::PageDown;
        case kVkUp: return ValueKey::Up;
        case kVkDown: return ValueKey::Down;
        case kVkRight: return ValueKey::Right;
        case kVkLeft: return ValueKey::Left;
        case kVkAdd: return ValueKey::Plus;
        case kVkSubtract: return ValueKey::Minus;
        default: return ValueKey::None;
    }
}

bool MoveByValueKey(Control& c, ValueKey key) {
    if (key == ValueKey::None) return false;
    int direction = Direction(key);
    const int n = Count(key);
    if (c.fader) return MoveFader(c, direction, n);
    if (c.knob) return MoveKnob(c, direction, n);
    if (c.xy) return MoveXy(c, key);
    if (c.list) {
        // On a list, Up lowers the value and Down raises it.
        if (ReversedOnList(key)) direction = -direction;
        if (c.selectList) return MoveSelectList(c, direction, n);
        return MoveFader(c, direction, n);
    }
    // Buttons, labels and other kinds do not react.
    return false;
}

}  // namespace varnox
