#pragma once
// Where the mouse lands: a control's box, a recorded rectangle, a button's transparent pixels.
#include "document/Document.h"

namespace varnox {

// 0 <= X - x < w and 0 <= Y - y < h, compared unsigned as the window does.
inline bool InsideBox(const Control& c, int X, int Y) {
    return static_cast<unsigned>(X - c.x) < static_cast<unsigned>(c.w) &&
           static_cast<unsigned>(Y - c.y) < static_cast<unsigned>(c.h);
}

inline bool InsideRect(const Rect& r, int X, int Y) {
    return static_cast<unsigned>(X - r.left) < static_cast<unsigned>(r.right - r.left) &&
           static_cast<unsigned>(Y - r.top) < static_cast<unsigned>(r.bottom - r.top);
}

// The point, taken relative to hitRect, lies on a magenta pixel of the button's off picture
// and the button does not take clicks there (no `transparentclick`). Points outside the
// picture are never transparent.
bool OnTransparentPixel(const Control& button, int X, int Y);

}  // namespace varnox
