#pragma once
// Qt's key and mouse events as the window logic's key codes, modifier flags and mouse buttons.
#include <QKeyEvent>

#include "app/Host.h"

namespace varnox {

ShiftState ShiftOf(Qt::KeyboardModifiers modifiers);

// The key code of a key event, or kKeyNone for keys the logic does not know. Digits keep
// their digit with Shift held, whatever the keyboard layout prints on them.
int KeyCodeOf(const QKeyEvent& event);

// The logic's button for a Qt mouse button; false for buttons the logic does not know.
bool ToMouseButton(Qt::MouseButton qt, MouseButton& button);

}  // namespace varnox
