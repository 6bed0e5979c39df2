/*
 * Turns Qt key events into the logic's key codes and modifier flags, and Qt mouse buttons into the
 * logic's buttons. The digit keys are resolved from the native scan code under X11, then from Qt's
 * key, then, with Shift held, from the shifted US digit row. This keeps a digit its number on
 * layouts that print other characters on that row. Other keys are mapped one by one, and any key
 * not listed becomes kKeyNone.
 */
#include "app/qt/KeyTranslation.h"

#include <QGuiApplication>
#include <QString>

namespace varnox {
namespace {

// X11 key codes of the digit row 1..9, 0 on PC keyboards.
constexpr quint32 kX11DigitRowFirst = 10;
// Scan codes 10 through 19 are the digit keys 1..9 followed by 0.
constexpr quint32 kX11DigitRowLast = 19;

// The shifted digit row of a US layout, for events without a native key code.
int ShiftedDigit(int qtKey) {
    static const QString shifted = QStringLiteral(")!@#$%^&*(");
    // The position in the string is the digit: ')' at 0 gives 0 and '!' at 1 gives 1. Any other
    // character gives -1.
    const int at = shifted.indexOf(QChar(qtKey));
    return at;
}

}  // namespace

// Only Shift, Ctrl and Alt are carried over; other modifiers, the keypad flag among them, are
// dropped.
ShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
    ShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= kShift;
    if (modifiers & Qt::ControlModifier) shift |= kCtrl;
    if (modifiers & Qt::AltModifier) shift |= kAlt;
    return shift;
}

int KeyCodeOf(const QKeyEvent& event) {
    const int key = event.key();
    const quint32 scan = event.nativeScanCode();
    // Checked before Qt's key, because the layout decides event.key() while the scan code is
    // fixed. Example: scan 10 gives (10 - 10 + 1) % 10 = 1, so kKey0 + 1; scan 19 gives 10 % 10 =
    // 0, so kKey0.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && scan >= kX11DigitRowFirst &&
        scan <= kX11DigitRowLast)
        return kKey0 + static_cast<int>((scan - kX11DigitRowFirst + 1) % 10);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return kKey0 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    // The lookup only runs for ASCII keys with Shift held, so a plain punctuation key is never
    // read as a digit.
    if (key < 0x80 && (event.modifiers() & Qt::ShiftModifier)) {
        const int digit = ShiftedDigit(key);
        if (digit >= 0) return kKey0 + digit;
    }
    // Plus and minus count only on the keypad; on the main keyboard they return kKeyNone.
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Space: return kKeySpace;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_PageUp: return kKeyPageUp;
        case Qt::Key_PageDown: return kKeyPageDown;
        case Qt::Key_End: return kKeyEnd;
        case Qt::Key_Home: return kKeyHome;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        case Qt::Key_Insert: return kKeyInsert;
        case Qt::Key_Delete: return kKeyDelete;
        case Qt::Key_Plus: return keypad ? kKeyAdd : kKeyNone;
        case Qt::Key_Minus: return keypad ? kKeySubtract : kKeyNone;
        default: return kKeyNone;
    }
}

// For buttons other than these three, button is left unchanged and false is returned.
bool ToMouseButton(Qt::MouseButton qt, MouseButton& button) {
    switch (qt) {
        case Qt::LeftButton: button = MouseButton::Left; return true;
        case Qt::RightButton: button = MouseButton::Right; return true;
        case Qt::MiddleButton: button = MouseButton::Middle; return true;
        default: return false;
    }
}

}  // namespace varnox
