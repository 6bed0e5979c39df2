#pragma once
// Value arithmetic in MidiPort units, on the ranges of the last assembly.
#include "document/Document.h"

namespace varnox {

// Snaps `value` (and `value2`) to the control's `step`; nothing when step <= 0.
void QuantizeToStep(Control& item);

// Moves `value` / `value2` by `delta` MIDI units of the last assembled X / Y range.
void StepValueBy(Control& item, int delta);
void StepValue2By(Control& item, int delta);

}  // namespace varnox
