#pragma once
// The picture of the current page: its size, its background and page switching.
#include "document/Document.h"
#include "view/PageView.h"

namespace varnox {

// Scrollable size of every page, from its window size, its controls and its work area.
// Run when a mixer is opened, not on reload.
void ComputeVirtualSizes(const Document& doc, PageView& view);

// Makes pageBackground large enough for the current page (at most 10000 + 8 each way).
void SizePageBackground(const Document& doc, PageView& view);

// Rebuilds pageBackground and viewBackground for the current page: colour, textures,
// pictures, the static pictures and titles of its controls.
void BuildPageBackground(Document& doc, PageView& view);

// Shows page n: the page becomes current, takes its window size into clientWidth /
// clientHeight (when it asks for one) and is rebuilt at its own scroll position. The window
// then sizes itself to the client size, rebuilds its title and repaints. A page outside
// 0..19 changes nothing.
void SwitchPage(Document& doc, PageView& view, int n);

}  // namespace varnox
