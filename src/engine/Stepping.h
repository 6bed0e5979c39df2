#pragma once
// Value arithmetic in MIDI units, on the ranges of the last assembly.
#include "document/Document.h"

namespace varnox {

// Snaps `value` (and `value2`) to the control's `step`; nothing when step <= 0.
void QuantizeToStep(ITEM& item);

// Moves `value` / `value2` by `delta` MIDI units of the last assembled X / Y range.
void StepValueBy(ITEM& item, int delta);
void StepValue2By(ITEM& item, int delta);

}  // namespace varnox
