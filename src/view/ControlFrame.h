#pragma once
// Steps every control drawing routine shares.
#include "document/Document.h"
#include "view/PageView.h"

namespace varnox {

inline constexpr int kHalfScale = FullScale / 2;

// Buttons draw wherever the page shows them (navigation buttons too); the other kinds only
// on their own page.
bool DrawsOnCurrentPage(const Document& doc, const Control& control);

// A fixed position wins over the stored one (value2 too, for XY pads).
void ApplyFixedValues(Control& control, bool bothAxes);

// Puts the page background back over r in frameBuffer.
void RestoreFromView(PageView& view, const Rect& r);

// Draws the title with the control's title style into titleRect.
void DrawTitle(PageView& view, Control& control);

// Draws the two number displays (outputs of the last and second-to-last value slots).
void DrawNumbers(PageView& view, Control& control);

// Scroll bars and presenting (with a screen), then the sequencer tempo.
void FinishControl(Document& doc, PageView& view, const Control& control, Screen* screen);

// (left, top) and the picture's size as a rectangle.
inline Rect PictureRect(int left, int top, const Bitmap& picture) {
    return Rect{left, top, left + picture.width, top + picture.height};
}

}  // namespace varnox
