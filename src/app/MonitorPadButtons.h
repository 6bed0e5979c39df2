#pragma once
// The monitor header's button strip: the buttons picture, drawn by the program itself
// (three rows of 14 pixels: greyed, normal or on, pressed; magenta around the buttons), and
// the strip as shown, composed from it for the pressed button and the three options.
#include "document/Bitmap.h"

namespace varnox {

inline constexpr int kMonitorButtonsWidth = 250;
inline constexpr int kMonitorButtonsHeight = 42;
inline constexpr int kMonitorButtonRow = 14;
// Wide enough for the SYX button, so that all six buttons show and can be clicked.
inline constexpr int kMonitorStripWidth = 201;
inline constexpr int kMonitorStripHeight = 13;

enum MonitorButton : int {
    kButtonNone = 0,
    kButtonClose = 1,
    kButtonClear = 2,
    kButtonNumbers = 3,
    kButtonTime = 4,
    kButtonColor = 5,
    kButtonSyx = 6,
};

// Picture columns of each button, first and last (index 1..6).
struct ButtonColumns {
    int first, last;
};
inline constexpr ButtonColumns kMonitorButtonColumns[7] = {{0, -1},   {0, 13},    {16, 41},  {54, 71},
                                                           {74, 106}, {109, 149}, {163, 199}};

Bitmap MakeMonitorButtons();

// The button under x of the strip: 1 up to 14, 2 up to 42, 3 up to 72, 4 up to 107, 5 up to
// 150, 6 up to 200, otherwise 0.
int MonitorButtonAt(int x);

struct StripLook {
    int pressed = kButtonNone;
    bool numbers = false, time = false, colour = false;
};

// Row 0 everywhere, then X, CLR and SYX from the pressed row while pressed (else the normal
// row), NR, TIME and COLOR from the normal row while pressed or on (else greyed).
void DrawButtonStrip(const Bitmap& buttons, Bitmap& strip, const StripLook& look);

}  // namespace varnox
