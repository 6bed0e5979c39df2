#pragma once
// Qt's key events as the window logic's key codes and modifier flags.
#include <QKeyEvent>

#include "app/Host.h"

namespace varnox {

ShiftState ShiftOf(Qt::KeyboardModifiers modifiers);

// The key code of a key event, or kKeyNone for keys the logic does not know. Digits keep
// their digit with Shift held, whatever the keyboard layout prints on them.
int KeyCodeOf(const QKeyEvent& event);

}  // namespace varnox
