/*
 * Builds the picture of the current page. SizePageBackground grows pageBackground to cover the
 * screen, the page's window size and its virtual size. BuildPageBackground resets controls to
 * their base positions and fills with the page colour. It then tiles the page's backdrop textures
 * and draws its backdrop bitmaps, followed by the static pictures and titles of its controls.
 * Finally it copies the top-left screen-sized area into viewBackground.
 */
#include <algorithm>

#include "view/BitmapCopy.h"
#include "view/Colour.h"
#include "view/ControlParts.h"
#include "view/CurrentPage.h"
#include "view/PageComposition.h"
#include "view/TextBlock.h"
#include "view/TextRenderer.h"
#include "view/Transparent.h"

namespace varnox {

void SizePageBackground(const Document& doc, PageView& view) {
    const Page& page = doc.pages[CurrentPageIndex(doc)];
    const PageScrollState& pv = view.pages[CurrentPageIndex(doc)];
    const int screenW = ScreenWidth(view), screenH = ScreenHeight(view);
    // 64-bit: sizes from a script may be anything up to the int range.
    int64_t w = screenW, h = screenH;
    bool changed = false;
    auto raise = [&changed](int64_t& size, int64_t need) {
        // raise only grows a size and records that it changed.
        if (size < need) size = need, changed = true;
    };
    raise(w, page.windowWidth);
    raise(h, page.windowHeight);
    raise(w, int64_t{pv.virtualWidth} + 10);
    raise(h, int64_t{pv.virtualHeight} + 10);
    // A virtual size that fits the screen brings the size back to the screen, even if the window
    // asked for more. For example, with screen 1024, window 1200 and virtual 800, w is raised to
    // 1200, then 810 < 1024 sets it back to 1024.
    if (w != screenW && int64_t{pv.virtualWidth} + 10 < screenW) w = screenW, changed = true;
    if (h != screenH && int64_t{pv.virtualHeight} + 10 < screenH) h = screenH, changed = true;

    // Each side is capped at kPageBackgroundLimit, plus 8 pixels.
    const int width = static_cast<int>(std::min<int64_t>(w, kPageBackgroundLimit)) + 8;
    const int height = static_cast<int>(std::min<int64_t>(h, kPageBackgroundLimit)) + 8;
    const bool missing = view.pageBackground.empty();
    // The bitmap is remade only when a size changed or none exists, and then only if its
    // dimensions differ.
    if (!(changed || missing)) return;
    if (view.pageBackground.width == width && view.pageBackground.height == height) return;
    view.text->Release(view.pageBackground);
    view.pageBackground = Bitmap(width, height);
}

namespace {

void ResetControlPositions(Document& doc) {
    for (Control& c : doc.items) {
        c.x = c.baseX;
        c.y = c.baseY;
        c.hitRect = c.titleRect = c.textRect = c.text2Rect = Rect{};
    }
}

int PageFillColour(const Document& doc) {
    int colour = doc.pageColour;
    // For the current page, the last backdrop with a colour wins over the document colour.
    for (const Backdrop& b : doc.backs)
        if (b.page == doc.currentPage && b.hasColour) colour = b.colour;
    return colour;
}

void DrawBackgroundElements(const Document& doc, Bitmap& page) {
    for (const Backdrop& b : doc.backs) {
        if (b.page != doc.currentPage) continue;
        // In each backdrop the texture is tiled first and the bitmap is drawn over it; backdrops
        // draw in list order.
        if (b.texture) TileBitmap(page, *b.texture);
        if (b.bitmap) DrawTransparent(page, b.x, b.y, *b.bitmap);
    }
}

void DrawStaticParts(Document& doc, PageView& view) {
    for (Control& c : doc.items) {
        if (!IsOnCurrentPage(doc, c)) continue;
        if (const Bitmap* picture = StaticPicture(c)) DrawTransparent(view.pageBackground, c.x, c.y, *picture);
        if (const TextStyle* style = TitleStyle(c))
            DrawTextBlock(*view.text, view.pageBackground, c, *style, c.title, c.titleRect);
    }
}

}  // namespace

void BuildPageBackground(Document& doc, PageView& view) {
    SizePageBackground(doc, view);
    ResetControlPositions(doc);
    Bitmap& page = view.pageBackground;
    FillPixels(page, 0, 0, page.width, page.height, ColourToPixel(PageFillColour(doc)));
    DrawBackgroundElements(doc, page);
    DrawStaticParts(doc, view);
    CopyPixels(view.viewBackground, 0, 0, page, 0, 0, ScreenWidth(view), ScreenHeight(view));
}

}  // namespace varnox
