#pragma once
// Plain (opaque) pixel work on our bitmaps: rectangle copies, fills and tiling.
#include <cstdint>

#include "document/Bitmap.h"
#include "document/Document.h"

namespace varnox {

// Copies w x h pixels from (sx, sy) of src to (x, y) of dest, clipped to both.
void CopyPixels(Bitmap& dest, int x, int y, const Bitmap& src, int sx, int sy, int w, int h);

// Copies the rectangle r of src to the same place in dest (restoring a control's area).
void RestoreRect(Bitmap& dest, const Bitmap& src, const Rect& r);

// Fills the rectangle (left, top)..(right, bottom), right and bottom excluded, clipped.
void FillPixels(Bitmap& dest, int left, int top, int right, int bottom, uint32_t pixel);

// Covers all of dest with copies of the tile from (0, 0) in steps of its size.
void TileBitmap(Bitmap& dest, const Bitmap& tile);

}  // namespace varnox
