/*
 * Decides whether a control shows on a page: on its own page, and for navigation buttons on every
 * page marked as a jump target.
 */
#include "view/CurrentPage.h"

namespace varnox {

bool IsShownOnPage(const Document& doc, const Control& control, int page) {
    if (control.page == page) return true;
    // Pages outside 0..kPageCount-1 return false before the pages table is indexed.
    if (control.gotoPage <= 0 || page < 0 || page >= kPageCount) return false;
    return doc.pages[static_cast<size_t>(page)].isJumpTarget != 0;
}

}  // namespace varnox
