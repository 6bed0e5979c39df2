/*
 * Makes page n current, takes that page's window size when it has one, and rebuilds the
 * background. The scroll offset is applied last, so it cuts the new background.
 */
#include "view/PageComposition.h"
#include "view/PageScroll.h"

namespace varnox {

void SwitchPage(Document& doc, PageView& view, int n) {
    // Out-of-range page numbers leave everything unchanged.
    if (n < 0 || n >= kPageCount) return;
    doc.currentPage = n;
    const Page& page = doc.pages[static_cast<size_t>(n)];
    // A window width of 0 keeps the current client size.
    if (page.windowWidth != 0) {
        view.clientWidth = page.windowWidth;
        view.clientHeight = page.windowHeight;
    }
    BuildPageBackground(doc, view);
    ApplyScrollOffset(doc, view);
}

}  // namespace varnox
