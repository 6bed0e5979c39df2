#pragma once
// The page's own scroll bars, for pages larger than the window. Positions are fractions
// 0..1 of the page's virtual size; the drawn position of every control follows them.
#include <algorithm>

#include "document/Document.h"
#include "view/PageView.h"

namespace varnox {

// The scroll element whose pictures draw the bars (one serves every page), or null: then
// no page scrolls.
const ScrollBarLook* ScrollElement(const Document& doc);

// The lengths of the bar's start and end as the bars use them. No end longer than the
// largest page can ever be seen, so whatever number a script gives is kept within that
// and the track and thumb arithmetic stays inside the int range.
inline int BarEndLength(int length) { return std::clamp(length, -kPageBackgroundLimit, kPageBackgroundLimit); }

// Which bars the client size needs, their thumb sizes and track lengths; keeps the
// positions inside the track and applies them when they moved.
void UpdateScrollState(Document& doc, PageView& view);

// Moves the controls of the current page and re-cuts viewBackground to the positions.
void ApplyScrollOffset(Document& doc, PageView& view);

// Draws the bars into frameBuffer and records the hit areas of their parts.
void DrawScrollBars(const Document& doc, PageView& view);

// The first part (in index order) of a shown bar whose area holds (x, y) strictly inside
// it, or -1.
int FindScrollPart(const PageScrollState& pv, int x, int y);

// A press on part at (x, y): records the press and moves or starts dragging. The caller
// repaints the page afterwards.
void ScrollPartPressed(Document& doc, PageView& view, int part, int x, int y);

// The mouse moved while a bar part is held; the caller repaints.
void ScrollDrag(Document& doc, PageView& view, int x, int y);

// The mouse was released: nothing is held or dragged any more; the caller repaints.
void ScrollReleased(const Document& doc, PageView& view);

}  // namespace varnox
