/*
 * Builds the view with its text rasteriser and (re)creates or clears its bitmaps and per-page
 * scroll states. CreatePageView makes the renderer let go of each bitmap before that bitmap is
 * replaced.
 */
#include "view/PageView.h"

#include "view/TextRenderer.h"

namespace varnox {

PageView::PageView() : text(std::make_unique<TextRenderer>()) {}
PageView::~PageView() = default;

void CreatePageView(PageView& view, int screenWidth, int screenHeight) {
    view.text->Release(view.pageBackground);
    view.text->Release(view.viewBackground);
    view.text->Release(view.frameBuffer);
    view.viewBackground = Bitmap(screenWidth, screenHeight);
    view.frameBuffer = Bitmap(screenWidth, screenHeight);
    view.pageBackground = Bitmap(screenWidth + 8, screenHeight + 8);
}

void ClearPageViews(PageView& view) { view.pages.fill(PageScrollState{}); }

}  // namespace varnox
