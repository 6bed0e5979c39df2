/*
 * Gives each control its width and height from its pictures, and turns the scroll-bar pictures on
 * their side. SizeControls sizes each control by kind, then records its position as baseX/baseY,
 * and does the same for backdrops. Knobs are shifted from their centre to their top-left corner
 * before that, so their base is the corner. SizeScrollBars transposes each present scroll-bar
 * picture and derives the middle length from the bar length and the two end lengths.
 */
#include "document/ControlSizes.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace varnox {
namespace {

// Each present picture overwrites the size: the last one present counts.
void TakeSizes(Control& item, std::initializer_list<const Picture*> pictures) {
    for (const Picture* picture : pictures) {
        // With pictures {hover, v, bitmap}, a present bitmap wins over v, so each list runs from
        // least to most preferred.
        if (*picture && !(*picture)->empty()) {
            item.w = (*picture)->width;
            item.h = (*picture)->height;
        }
    }
}

void SizeFader(Control& item, FaderLook& d) {
    TakeSizes(item, {&d.barbitmap, &d.vbitmap, &d.hoverbitmap, &d.bitmap});
    // A travel given by the script is kept. Otherwise it is the width for orientation 1 and the
    // height for any other orientation.
    if (d.travel == 0) d.travel = d.orientation == 1 ? item.w : item.h;
}

// A knob's script position is its centre; its strip holds `frames` frames side by side
// (or one above the other).
void SizeKnob(Control& item, KnobLook& d) {
    TakeSizes(item, {&d.vbitmap});
    const int frames = std::max(d.frames, 1);
    // A 400 x 40 strip with 10 frames gives 40 x 40 frames; a square picture is not divided.
    if (item.h < item.w)
        item.w /= frames;
    else if (item.w < item.h)
        item.h /= frames;
    d.frameWidth = item.w;
    d.frameHeight = item.h;
    // This moves the position from the centre to the top-left corner: a 40 x 40 knob at 100,100
    // lands at 80,80.
    item.x -= item.w / 2;
    item.y -= item.h / 2;
}

void SizeButton(Control& item, ButtonLook& d) {
    TakeSizes(item, {&d.hoverbitmap, &d.vbitmap, &d.bitmap});
    item.cellW = item.w;
    item.cellH = item.h;
    if (d.plane) {
        // Grid counts of zero or below become 1, which also keeps the divisions from being by
        // zero.
        d.planeCols = std::max(d.planeCols, 1);
        d.planeRows = std::max(d.planeRows, 1);
        item.cellW = item.w / d.planeCols;
        item.cellH = item.h / d.planeRows;
    }
}

void SizeControl(Control& item) {
    // A control without pictures, or of no kind handled here, stays 1 x 1.
    item.w = item.h = 1;
    if (item.fader)
        SizeFader(item, *item.fader);
    else if (item.list)
        TakeSizes(item, {&item.list->hoverbitmap, &item.list->vbitmap, &item.list->bitmap});
    else if (item.knob)
        SizeKnob(item, *item.knob);
    else if (item.button)
        SizeButton(item, *item.button);
    else if (item.xy)
        TakeSizes(item, {&item.xy->vbitmap, &item.xy->bitmap});
}

void TurnPicture(ScrollBarLook& d, const Picture& picture, Picture& turned) {
    if (!picture || picture->empty()) return;
    // Length and thickness come from the unturned picture. Each present picture overwrites them,
    // so the last one passed in, bitmap, counts.
    d.barLength = picture->width;
    d.barThickness = picture->height;
    turned = std::make_unique<Bitmap>(Transposed(*picture));
}

}  // namespace

Bitmap Transposed(const Bitmap& source) {
    Bitmap turned(source.height, source.width);
    for (int b = 0; b < turned.height; ++b) {
        uint32_t* row = turned.row(b);
        // Row b of the result holds column b of the source, so a 3 x 2 picture becomes 2 x 3.
        for (int a = 0; a < turned.width; ++a) row[a] = source.at(b, a);
    }
    return turned;
}

void SizeControls(Document& doc) {
    for (Control& item : doc.items) {
        SizeControl(item);
        item.baseX = item.x;
        item.baseY = item.y;
    }
    for (Backdrop& back : doc.backs) {
        back.baseX = back.x;
        back.baseY = back.y;
    }
}

void SizeScrollBars(Document& doc) {
    for (ScrollBarLook& d : doc.scrollDefs) {
        TurnPicture(d, d.hoverbitmap, d.hoverTurned);
        TurnPicture(d, d.vbitmap, d.vbitmapTurned);
        TurnPicture(d, d.bitmap, d.bitmapTurned);
        // An endLen of 0 makes the end as long as the start.
        if (d.endLen == 0) d.endLen = d.startLen;
        // The end lengths come straight from the script: take the difference wide so that
        // huge ones give the shortest middle instead of overflowing.
        const long long middle = static_cast<long long>(d.barLength) - d.startLen - d.endLen;
        // A 100-long bar with ends of 30 and 30 gives a middle of 40; ends adding up to 100 or
        // more give 1.
        d.middleLen = static_cast<int>(std::clamp<long long>(middle, 1, INT_MAX));
    }
}

}  // namespace varnox
