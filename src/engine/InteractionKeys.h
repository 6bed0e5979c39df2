#pragma once
// Value keys: Page Up / Down, the arrows and the keypad + and - move the control under the
// mouse in MIDI steps. Key codes are the window's virtual keys (app/Host.h KeyCode).
#include "document/Document.h"

namespace varnox {

enum class ValueKey { None, PageUp, PageDown, Up, Down, Right, Left, Plus, Minus };

// The value key of a virtual key code, or None.
ValueKey ValueKeyOf(int keyCode);

// Moves the control by the key as its kind does. False when the kind does not react
// (buttons, labels, an empty range): nothing is then sent.
bool MoveByValueKey(Control& control, ValueKey key);

}  // namespace varnox
