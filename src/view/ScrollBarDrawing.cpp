#include <algorithm>

#include "view/CurrentPage.h"
#include "view/PageScroll.h"
#include "view/Rounding.h"
#include "view/Transparent.h"

namespace varnox {
namespace {

// One bar, described along its length: "along" is x for the horizontal bar and y for the
// vertical one, "across" the other axis. The vertical bar uses the transposed pictures, so
// the same steps draw both.
struct BarAxis {
    bool horizontal;
    const Bitmap* bar;
    const Bitmap* thumb;
    const Bitmap* highlight;
    int across;        // position of the bar across its length (its top, or its left edge)
    int length;        // W: where the bar ends along its length
    int clientAcross;  // CH or CW: the far edge across
    int trackLen;
    float pos, thumbLen;
    int startPart, endPart, thumbPart, trackPart;
};

// Draws the picture's part from `from` of `len` along the bar at `at`.
void DrawAlong(Bitmap& dest, const BarAxis& axis, const Bitmap& picture, int at, int from, int len) {
    if (axis.horizontal)
        DrawTransparentPart(dest, at, axis.across, picture, from, 0, len, picture.height);
    else
        DrawTransparentPart(dest, axis.across, at, picture, 0, from, picture.width, len);
}

int LengthOf(const BarAxis& axis, const Bitmap& picture) { return axis.horizontal ? picture.width : picture.height; }

Rect PartRect(const BarAxis& axis, int from, int to) {
    return axis.horizontal ? Rect{from, axis.across, to, axis.clientAcross}
                           : Rect{axis.across, from, axis.clientAcross, to};
}

void DrawBar(Bitmap& dest, const ScrollBarLook& s, PageScrollState& pv, const BarAxis& axis) {
    const int a = BarEndLength(s.startLen), b = BarEndLength(s.endLen), m = std::max(1, s.middleLen);
    const int barLen = LengthOf(axis, *axis.bar);
    const int w = axis.length;
    const bool held = pv.pressed != 0;

    // Track: the picture from its start end onwards, repeated every middle length.
    for (int at = a; at < w; at += m) DrawAlong(dest, axis, *axis.bar, at, a, barLen - a);
    if (axis.highlight && held && pv.pressedPart == axis.trackPart)
        for (int at = a; at < w; at += m)
            DrawAlong(dest, axis, *axis.highlight, at, a, LengthOf(axis, *axis.highlight) - a);

    // Thumb: never shorter than 22 pixels and never outside the track.
    const int thumbSize = RoundPixels(static_cast<double>(axis.trackLen) * axis.thumbLen);
    int start = RoundPixels(static_cast<double>(axis.trackLen) * axis.pos) + a;
    int end = start + thumbSize;
    if (start < a) start = a, end = start + thumbSize;
    if (end > w - b) end = w - b, start = end - thumbSize;
    if (end < start + kMinThumbLength) {
        end = start + kMinThumbLength;
        const int excess = end - (w - b);
        if (excess > 0) start -= excess, end -= excess;
    }
    const int q = LengthOf(axis, *axis.thumb) / 4;  // start end, middle, grip, end end
    if (q >= 1) {
        for (int at = start; at < end; at += q) DrawAlong(dest, axis, *axis.thumb, at, q, std::min(q, end - at));
        DrawAlong(dest, axis, *axis.thumb, start - 1, 0, q);
        DrawAlong(dest, axis, *axis.thumb, end - q + 1, 3 * q, q);
        DrawAlong(dest, axis, *axis.thumb, std::max(a, (start + end - q) / 2), 2 * q, q);
    }

    // The two ends, with their pressed look over them.
    DrawAlong(dest, axis, *axis.bar, 0, 0, a);
    DrawAlong(dest, axis, *axis.bar, w - b, barLen - b, b);
    if (axis.highlight && held && pv.pressedPart == axis.startPart) DrawAlong(dest, axis, *axis.highlight, 0, 0, a);
    if (axis.highlight && held && pv.pressedPart == axis.endPart)
        DrawAlong(dest, axis, *axis.highlight, w - b, LengthOf(axis, *axis.highlight) - b, b);

    pv.partRects[static_cast<size_t>(axis.startPart)] = PartRect(axis, 0, a);
    pv.partRects[static_cast<size_t>(axis.endPart)] = PartRect(axis, w - b, w);
    pv.partRects[static_cast<size_t>(axis.thumbPart)] = PartRect(axis, start - 1, end + 1);
    pv.partRects[static_cast<size_t>(axis.trackPart)] = PartRect(axis, a, w - b);
}

}  // namespace

void DrawScrollBars(const Document& doc, PageView& view) {
    PageScrollState& pv = view.pages[CurrentPageIndex(doc)];
    const ScrollBarLook* s = ScrollElement(doc);
    // Parts of a bar that is not shown catch no clicks.
    pv.partRects.fill(Rect{});
    if (!s) return;
    const int cw = view.clientWidth, ch = view.clientHeight, t = s->barThickness;
    if (pv.hBarShown) {
        const BarAxis axis{true,
                           s->bitmap.get(),
                           s->vbitmap.get(),
                           s->hoverbitmap.get(),
                           std::max(0, ch - t),
                           pv.vBarShown ? cw - t : cw,
                           ch,
                           pv.hTrackLen,
                           pv.hPos,
                           pv.hThumb,
                           kPartLeftEnd,
                           kPartRightEnd,
                           kPartHThumb,
                           kPartHTrack};
        DrawBar(view.frameBuffer, *s, pv, axis);
    }
    if (pv.vBarShown) {
        const BarAxis axis{false,
                           s->bitmapTurned.get(),
                           s->vbitmapTurned.get(),
                           s->hoverTurned.get(),
                           std::max(0, cw - t),
                           pv.hBarShown ? ch - t : ch,
                           cw,
                           pv.vTrackLen,
                           pv.vPos,
                           pv.vThumb,
                           kPartTopEnd,
                           kPartBottomEnd,
                           kPartVThumb,
                           kPartVTrack};
        DrawBar(view.frameBuffer, *s, pv, axis);
    }
}

}  // namespace varnox
