/*
 * For every page, the scrollable size starts at the window size less one (at least 1) and grows to
 * the far edge of each control shown on that page. A positive work width replaces both the width
 * and the height.
 */
#include <algorithm>

#include "view/CurrentPage.h"
#include "view/PageComposition.h"

namespace varnox {

void ComputeVirtualSizes(const Document& doc, PageView& view) {
    for (int p = 0; p < kPageCount; ++p) {
        const Page& page = doc.pages[static_cast<size_t>(p)];
        PageScrollState& pv = view.pages[static_cast<size_t>(p)];
        pv.virtualWidth = std::max(1, page.windowWidth - 1);
        pv.virtualHeight = std::max(1, page.windowHeight - 1);
        for (const Control& c : doc.items) {
            if (!IsShownOnPage(doc, c, p)) continue;
            // Example: on a 600-wide window, a control at baseX 500 with w 120 makes the width
            // 620.
            pv.virtualWidth = std::max(pv.virtualWidth, c.baseX + c.w);
            pv.virtualHeight = std::max(pv.virtualHeight, c.baseY + c.h);
        }
        if (page.workWidth > 0) {
            pv.virtualWidth = page.workWidth;
            pv.virtualHeight = page.workHeight;
        }
    }
}

}  // namespace varnox
