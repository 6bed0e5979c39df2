#pragma once
// The pictures of the text pad's scroll bars, drawn by the program itself with the part
// layout the bars are cut from:
//   scroll, hover (192 x 17): left arrow in columns 0-15, track in 16-175, right arrow in
//     176-191; hover is the pressed look of the same parts.
//   move (80 x 17): the thumb in four parts of 20 columns: start cap, filling, grip, end cap.
// The vertical bar uses copies turned about the diagonal (17 wide).
#include "document/Bitmap.h"
#include "document/ControlSizes.h"  // Transposed: pixel (x, y) goes to (y, x)

namespace varnox {

inline constexpr int kPadScrollPictureWidth = 192;
inline constexpr int kPadMovePictureWidth = 80;
inline constexpr int kPadPictureHeight = 17;

struct PadScrollPictures {
    Bitmap scroll, hover, move;     // still, under the mouse, being dragged
    Bitmap scrollV, hoverV, moveV;  // the same, transposed for the vertical bar
};

PadScrollPictures MakePadScrollPictures();

}  // namespace varnox
