/*
 * Scroll bars of the pad: their layout, hit testing and the scroll positions they drive.
 * LayOutScrollBars decides from the content size which bars show, then fills hitAreas and the bar
 * layouts, sizing each thumb with ThumbOnTrack. HitArea maps a pointer to one of those areas. A
 * click or a drag changes hPos or vPos, and ClampAndApplyScroll keeps them in range and copies
 * them to firstCol and topLine before a redraw. PrepareTextArea sizes the visible grid in cells,
 * which both the clamping and the thumb sizes depend on.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "monitor/TextPad.h"

namespace varnox {

namespace {

// Nearest integer, halves away from zero, clamped to the 32-bit range.
std::int32_t Round32(double x) {
    // Converting NaN to an integer is undefined, so it maps to 0.
    if (std::isnan(x)) return 0;
    const double r = std::round(x);
    // The rounded double is compared before the cast, so an out-of-range value never reaches an
    // undefined conversion.
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The thumb of one bar on a track of length T: its length S, its offset from the track's
// start and the scroll units per pixel of a drag.
struct Thumb {
    int length = 0;
    int offset = 0;
    // This is zero when the thumb fills the track, so a drag then does not scroll.
    float unitsPerPixel = 0;
};

Thumb ThumbOnTrack(int track, std::int32_t visible, std::int32_t range, std::int32_t pos) {
    Thumb t;
    // A zero range gives a thumb as long as the track.
    const double size = range != 0 ? static_cast<double>(track) * visible / range : track;
    t.length = std::min(std::max(Round32(size), kPadMinThumb), track);
    const int free = track - t.length;
    // With everything visible the offset stays 0, and this keeps the divisor range − visible
    // positive.
    if (visible < range) t.offset = Round32(static_cast<double>(free) * pos / (static_cast<double>(range) - visible));
    // A pos beyond its range cannot push the thumb off the track.
    t.offset = std::max(std::min(t.offset, free), 0);
    // Only a thumb shorter than the track leaves a nonzero free length to divide by.
    if (t.length < track) t.unitsPerPixel = static_cast<float>((static_cast<double>(range) - visible) / free);
    return t;
}

}  // namespace

// Returns the lowest-numbered area whose rectangle holds the point, which decides between
// overlapping thumb and track rectangles. It returns -1 when no bar is shown or no area matches.
int TextPad::HitArea(int x, int y) const {
    if (!hBarShown && !vBarShown) return -1;
    for (int area = 0; area < kAreaCount; ++area)
        if (hitAreas[area].Contains(x, y)) return area;
    return -1;
}

// Clamps each position to 0..range − visible. The upper bound is applied first, so a range smaller
// than the view ends at 0. Example: vRange 50, visibleRows 20, vPos 45 becomes 30.
void TextPad::ClampAndApplyScroll() {
    if (hPos > store.hRange - visibleCols) hPos = store.hRange - visibleCols;
    if (vPos > store.vRange - visibleRows) vPos = store.vRange - visibleRows;
    hPos = std::max(hPos, 0);
    vPos = std::max(vPos, 0);
    firstCol = hPos;
    topLine = vPos;
    // topLine is checked against the actual line count as well.
    if (static_cast<std::int64_t>(topLine) + visibleRows > count()) topLine = count() - visibleRows;
    topLine = std::max(topLine, 0);
    host().RedrawPad();
}

// An arrow click steps the position by one and arms the repeat timer. A track click centres the
// view on the clicked point. Thumb and track presses record the press so a following move can
// drag.
void TextPad::ScrollBarClick(int area, int x, int y) {
    pressedArea = area;
    autoScroll = 0;
    switch (area) {
        case kAreaLeft: hPos = Clamp32(static_cast<std::int64_t>(hPos) - 1); break;
        case kAreaUp: vPos = Clamp32(static_cast<std::int64_t>(vPos) - 1); break;
        case kAreaRight: hPos = Clamp32(static_cast<std::int64_t>(hPos) + 1); break;
        case kAreaDown: vPos = Clamp32(static_cast<std::int64_t>(vPos) + 1); break;
        case kAreaHTrack: {
            const PadRect& track = hitAreas[kAreaHTrack];
            const int span = track.right - track.left;
            // Scales the click's offset along the track to the range. Example: track 200 px,
            // hRange 400, a click 50 px in and visibleCols 80 give at 100, so hPos is 60.
            const double at = span > 0 ? static_cast<double>(store.hRange) * (x - track.left) / span : 0;
            hPos = Clamp32(static_cast<std::int64_t>(Round32(at)) - visibleCols / 2);
            break;
        }
        case kAreaVTrack: {
            const PadRect& track = hitAreas[kAreaVTrack];
            const int span = track.bottom - track.top;
            const double at = span > 0 ? static_cast<double>(store.vRange) * (y - track.top) / span : 0;
            vPos = Clamp32(static_cast<std::int64_t>(Round32(at)) - visibleRows / 2);
            break;
        }
        default: break;
    }
    // autoScroll holds the arrow area plus one, so 0 means no repeat.
    if (area >= kAreaLeft && area <= kAreaDown) {
        autoScroll = area + 1;
        EnableScrollTimer();
    }
    if (area >= kAreaHThumb && area <= kAreaVTrack) {
        hPosAtPress = hPos;
        vPosAtPress = vPos;
        pressX = x;
        pressY = y;
        // A track press also starts a drag, so the view then follows the pointer from the centred
        // position.
        hThumbDrag = area == kAreaHThumb || area == kAreaHTrack;
        vThumbDrag = area == kAreaVThumb || area == kAreaVTrack;
    }
    ClampAndApplyScroll();
}

// Adds the pointer's distance from the press, times units per pixel, to the position at the press.
// Rounding errors therefore do not add up over many moves. Example: 0.5 columns per pixel and 30
// px to the right give hPosAtPress + 15.
void TextPad::ThumbDrag(int x, int y) {
    if (hThumbDrag)
        hPos =
            Clamp32(static_cast<std::int64_t>(Round32((static_cast<double>(x) - pressX) * colsPerPixel)) + hPosAtPress);
    if (vThumbDrag)
        vPos =
            Clamp32(static_cast<std::int64_t>(Round32((static_cast<double>(y) - pressY) * rowsPerPixel)) + vPosAtPress);
    ClampAndApplyScroll();
}

// Resets scrolling on an axis whose whole range fits in the view, then counts the cells in the
// client area less room for each shown bar.
void TextPad::PrepareTextArea() {
    if (store.hRange < visibleCols) hPos = firstCol = 0;
    if (store.vRange < visibleRows) vPos = topLine = 0;
    const int width = clientWidth - (vBarShown ? kPadBarReserve : 0);
    const int height = clientHeight - (hBarShown ? kPadBarReserve : 0);
    // At least one cell, so that the caret always has a place.
    visibleCols = std::max(width / charWidth, 1);
    visibleRows = std::max(height / charHeight, 1);
}

// A bar shows only when its content in pixels reaches the client size and its range is nonzero.
// All hit areas are cleared first, so a hidden bar leaves none for HitArea to match.
void TextPad::LayOutScrollBars() {
    contentWidth = Clamp32(std::max<std::int64_t>(static_cast<std::int64_t>(store.widest) * charWidth, 1));
    contentHeight = Clamp32(std::max<std::int64_t>(static_cast<std::int64_t>(count()) * charHeight, 1));
    hBarShown = contentWidth >= clientWidth && store.hRange != 0;
    vBarShown = contentHeight >= clientHeight && store.vRange != 0;
    for (PadRect& area : hitAreas) area = PadRect{};
    hBar = vBar = PadBarLayout{};
    if (!hBarShown && !vBarShown) hPos = vPos = 0;
    if (hBarShown) LayOutHorizontalBar();
    // Both flags are set before either bar is laid out, so each bar can leave the corner to the
    // other.
    if (vBarShown) LayOutVerticalBar();
}

// The track runs between the two arrows. v and w are the thumb's start and end in pixels, and its
// hit area reaches one pixel further on each side.
void TextPad::LayOutHorizontalBar() {
    const int width = clientWidth - (vBarShown ? kPadBarThickness : 0);
    const int height = clientHeight;
    const int top = std::max(height - kPadBarThickness, 0);
    const Thumb t = ThumbOnTrack(width - 2 * kPadArrowLength, visibleCols, store.hRange, hPos);
    const int v = kPadArrowLength + t.offset;
    const int w = v + t.length;
    colsPerPixel = t.unitsPerPixel;
    // (v + w − kPadThumbPart) / 2 centres a part of kPadThumbPart pixels on the thumb, kept no
    // further left than the arrow's end.
    hBar = PadBarLayout{top, width, v, w, std::max(kPadArrowLength, (v + w - kPadThumbPart) / 2)};
    hitAreas[kAreaLeft] = {0, top, kPadArrowLength, height};
    hitAreas[kAreaRight] = {width - kPadArrowLength, top, width, height};
    hitAreas[kAreaHThumb] = {v - 1, top, w + 1, height};
    hitAreas[kAreaHTrack] = {kPadArrowLength, top, width - kPadArrowLength, height};
}

// The same layout along the right edge, running top to bottom.
void TextPad::LayOutVerticalBar() {
    const int width = clientWidth;
    const int height = clientHeight - (hBarShown ? kPadBarThickness : 0);
    const int left = width - kPadBarThickness;
    const Thumb t = ThumbOnTrack(height - 2 * kPadArrowLength, visibleRows, store.vRange, vPos);
    const int v = kPadArrowLength + t.offset;
    const int w = v + t.length;
    rowsPerPixel = t.unitsPerPixel;
    vBar = PadBarLayout{left, height, v, w, std::max(kPadBarThickness, (v + w - kPadThumbPart) / 2)};
    hitAreas[kAreaUp] = {left, 0, width, kPadArrowLength};
    hitAreas[kAreaDown] = {left, height - kPadArrowLength, width, height};
    hitAreas[kAreaVThumb] = {left, v - 1, width, w + 1};
    hitAreas[kAreaVTrack] = {left, kPadArrowLength, width, height - kPadArrowLength};
}

}  // namespace varnox
