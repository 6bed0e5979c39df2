#pragma once
// The one pixel copy used for every picture: magenta (0xFF00FF on the low 24 bits) is
// transparent, everything else is copied as it is.
#include "document/Bitmap.h"

namespace varnox {

// Copies the whole picture with its top-left corner at (x, y) of dest.
void DrawTransparent(Bitmap& dest, int x, int y, const Bitmap& picture);

// Copies the w x h rectangle of the picture that starts at (sx, sy) to (x, y) of dest.
// Clipped to both bitmaps: a part that starts outside either one is shifted on both sides
// by the same amount; nothing is drawn when less than one pixel is left.
void DrawTransparentPart(Bitmap& dest, int x, int y, const Bitmap& picture, int sx, int sy, int w, int h);

}  // namespace varnox
