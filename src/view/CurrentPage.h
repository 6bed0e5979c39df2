#pragma once
// Which controls a page shows: its own, and on a page that some navigation button jumps to,
// every navigation button as well. Mouse, keys, drawing and the page actions all use this.
#include "document/Document.h"

namespace varnox {

bool IsShownOnPage(const Document& doc, const Control& control, int page);

// The controls of the current page.
inline bool IsOnCurrentPage(const Document& doc, const Control& control) {
    return IsShownOnPage(doc, control, doc.currentPage);
}

}  // namespace varnox

namespace varnox {

// The current page as an index into the page tables (kept inside them whatever it holds).
inline size_t CurrentPageIndex(const Document& doc) {
    return static_cast<size_t>(doc.currentPage < 0             ? 0
                               : doc.currentPage >= kPageCount ? kPageCount - 1
                                                               : doc.currentPage);
}

}  // namespace varnox
