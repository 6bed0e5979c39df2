#pragma once
// Sizes taken from the loaded pictures at the end of loading.
#include "document/Document.h"

namespace varnox {

// Every control's `w`, `h` from its definition's pictures; knob frames and centring, fader
// travel, button cells. Then `baseX`, `baseY` of controls and background elements.
void SizeControls(Document& doc);

// Bar length and thickness of each scroll definition, the transposed copies of its pictures
// for the vertical bar, and the lengths of the bar's ends and middle.
void SizeScrollBars(Document& doc);

// A copy whose pixel (a, b) is the source's pixel (b, a).
Bitmap Transposed(const Bitmap& source);

}  // namespace varnox
