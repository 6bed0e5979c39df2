/*
 * Scrolls the current page inside the window. Positions hPos/vPos and the thumb sizes are
 * fractions of the page's virtual size. UpdateScrollState decides which bars show and sizes their
 * thumbs. Press, drag and release move the positions, and LimitPosition keeps them in range.
 * Whenever a position differs from prevH/prevV, ApplyScrollOffset moves the page's controls and
 * copies the viewed part of pageBackground into viewBackground. Every call works on the state at
 * the current page index, so each page keeps its own position.
 */
#include "view/PageScroll.h"

#include <algorithm>

#include "view/BitmapCopy.h"
#include "view/CurrentPage.h"
#include "view/Rounding.h"

namespace varnox {

const ScrollBarLook* ScrollElement(const Document& doc) {
    // The first look that has all four bitmaps is used.
    for (const ScrollBarLook& s : doc.scrollDefs)
        if (s.bitmap && s.vbitmap && s.bitmapTurned && s.vbitmapTurned) return &s;
    return nullptr;
}

namespace {

PageScrollState& CurrentView(const Document& doc, PageView& view) { return view.pages[CurrentPageIndex(doc)]; }

// 0 <= pos and pos + thumb <= 1 (a thumb longer than the track leaves pos at 0).
float LimitPosition(float pos, float thumb) {
    if (pos + thumb > 1.0f) pos = 1.0f - thumb;
    // pos != pos catches NaN. The zero check runs after the upper limit, so a thumb of 1.2 first
    // gives -0.2 and then 0.
    if (pos < 0.0f || pos != pos) pos = 0.0f;
    return pos;
}

void LimitAndApply(Document& doc, PageView& view) {
    PageScrollState& pv = CurrentView(doc, view);
    pv.hPos = LimitPosition(pv.hPos, pv.hThumb);
    pv.vPos = LimitPosition(pv.vPos, pv.vThumb);
    if (pv.hPos != pv.prevH || pv.vPos != pv.prevV) ApplyScrollOffset(doc, view);
}

}  // namespace

void UpdateScrollState(Document& doc, PageView& view) {
    PageScrollState& pv = CurrentView(doc, view);
    const ScrollBarLook* scroll = ScrollElement(doc);
    const int cw = view.clientWidth, ch = view.clientHeight;
    // Virtual sizes of at least 1 keep the thumb division off zero.
    pv.virtualWidth = std::max(pv.virtualWidth, 1);
    pv.virtualHeight = std::max(pv.virtualHeight, 1);
    if (!scroll) {
        pv.hBarShown = pv.vBarShown = 0;
        pv.hPos = pv.vPos = 0;
    } else {
        // A bar shows when the client size is at most the virtual size, equal included.
        pv.hBarShown = cw <= pv.virtualWidth;
        pv.vBarShown = ch <= pv.virtualHeight;
        if (!pv.hBarShown && !pv.vBarShown) pv.hPos = pv.vPos = 0;
        if (pv.virtualWidth < cw) pv.hPos = 0;
        if (pv.virtualHeight < ch) pv.vPos = 0;
        const int t = scroll->barThickness, a = BarEndLength(scroll->startLen), b = BarEndLength(scroll->endLen);
        if (pv.hBarShown) {
            // A shown vertical bar takes the corner from the horizontal one, and the ends come off
            // the track. For example, cw 800, thickness 17 and 16-pixel ends give v 783 and track
            // 751; with virtual width 2000 the thumb is 0.39.
            const int v = cw - (pv.vBarShown ? t : 0);
            pv.hTrackLen = v - a - b;
            pv.hThumb = static_cast<float>(v) / static_cast<float>(pv.virtualWidth);
            pv.hPos = LimitPosition(pv.hPos, pv.hThumb);
        }
        if (pv.vBarShown) {
            const int v = ch - (pv.hBarShown ? t : 0);
            pv.vTrackLen = v - a - b;
            pv.vThumb = static_cast<float>(v) / static_cast<float>(pv.virtualHeight);
            pv.vPos = LimitPosition(pv.vPos, pv.vThumb);
        }
    }
    if (pv.hPos != pv.prevH || pv.vPos != pv.prevV) ApplyScrollOffset(doc, view);
}

void ApplyScrollOffset(Document& doc, PageView& view) {
    PageScrollState& pv = CurrentView(doc, view);
    pv.prevH = pv.hPos;
    pv.prevV = pv.vPos;
    // With virtual width 2000 and hPos 0.25, controls move 500 pixels left and the copy starts at
    // x 500.
    const int offX = RoundPixels(static_cast<double>(pv.virtualWidth) * pv.hPos);
    const int offY = RoundPixels(static_cast<double>(pv.virtualHeight) * pv.vPos);
    for (Control& c : doc.items) {
        if (!IsOnCurrentPage(doc, c)) continue;
        c.x = c.baseX - offX;
        c.y = c.baseY - offY;
        c.hitRect = c.titleRect = c.textRect = c.text2Rect = Rect{};
    }
    CopyPixels(view.viewBackground, 0, 0, view.pageBackground, offX, offY, ScreenWidth(view), ScreenHeight(view));
}

int FindScrollPart(const PageScrollState& pv, int x, int y) {
    for (int part = 0; part < kScrollPartCount; ++part) {
        // Even parts belong to the horizontal bar and odd parts to the vertical one; parts of a
        // hidden bar are skipped.
        const bool horizontal = part % 2 == 0;
        if (!(horizontal ? pv.hBarShown : pv.vBarShown)) continue;
        const Rect& r = pv.partRects[static_cast<size_t>(part)];
        // Bounds are strict, so a click on a part's edge misses it.
        if (r.left < x && x < r.right && r.top < y && y < r.bottom) return part;
    }
    return -1;
}

void ScrollPartPressed(Document& doc, PageView& view, int part, int x, int y) {
    PageScrollState& pv = CurrentView(doc, view);
    pv.pressed = 1;
    pv.pressedPart = part;
    pv.pressX = x;
    pv.pressY = y;
    auto startDrag = [&](bool horizontal) {
        pv.startH = pv.hPos;
        pv.startV = pv.vPos;
        (horizontal ? pv.dragH : pv.dragV) = 1;
    };
    // The index is clamped only for this read; an unknown part still falls to default.
    const Rect& r = pv.partRects[static_cast<size_t>(std::clamp(part, 0, kScrollPartCount - 1))];
    switch (part) {
        // The end parts move by one thumb, a whole view.
        case kPartLeftEnd: pv.hPos -= pv.hThumb; break;
        case kPartTopEnd: pv.vPos -= pv.vThumb; break;
        case kPartRightEnd: pv.hPos += pv.hThumb; break;
        case kPartBottomEnd: pv.vPos += pv.vThumb; break;
        case kPartHThumb: startDrag(true); break;
        case kPartVThumb: startDrag(false); break;
        case kPartHTrack:
            if (r.right > r.left)
                pv.hPos = static_cast<float>(x - r.left) / static_cast<float>(r.right - r.left) - pv.hThumb * 0.5f;
            startDrag(true);
            break;
        case kPartVTrack:
            if (r.bottom > r.top)
                pv.vPos = static_cast<float>(y - r.top) / static_cast<float>(r.bottom - r.top) - pv.vThumb * 0.5f;
            startDrag(false);
            break;
        default: pv.pressed = 0; return;
    }
    LimitAndApply(doc, view);
}

void ScrollDrag(Document& doc, PageView& view, int x, int y) {
    PageScrollState& pv = CurrentView(doc, view);
    if (!pv.pressed) return;
    if (pv.dragH && pv.hTrackLen > 0)
        pv.hPos = static_cast<float>(x - pv.pressX) / static_cast<float>(pv.hTrackLen) + pv.startH;
    if (pv.dragV && pv.vTrackLen > 0)
        pv.vPos = static_cast<float>(y - pv.pressY) / static_cast<float>(pv.vTrackLen) + pv.startV;
    LimitAndApply(doc, view);
}

void ScrollReleased(const Document& doc, PageView& view) {
    PageScrollState& pv = view.pages[CurrentPageIndex(doc)];
    // Release ends the press and both drags; the position stays where it was.
    pv.pressed = pv.dragH = pv.dragV = 0;
}

}  // namespace varnox
