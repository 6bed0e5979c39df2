/*
 * ApplyStretch walks each definition table and, for every definition whose factors are not both
 * exactly 1.0, resizes its pictures and scales its pixel offsets by the same factors. Pictures go
 * through Stretch to StretchPicture and then Resample, which alone allocates and samples. Knob
 * strips go through StretchStrip, which works out the size frame by frame before the same
 * Resample.
 */
#include "document/Stretch.h"

#include <algorithm>
#include <cstdint>

#include "base/RoundValue.h"

namespace varnox {
namespace {

// A stretched picture larger than this is refused (the picture keeps its size): a script
// with an absurd factor must not exhaust memory.
constexpr int64_t kMaxSide = 32768;
constexpr int64_t kMaxPixels = int64_t{1} << 26;

void Resample(Bitmap& picture, int64_t width, int64_t height) {
    // A factor that rounds a side to zero or below still yields a one-pixel side.
    width = std::max<int64_t>(width, 1);
    height = std::max<int64_t>(height, 1);
    if (picture.empty()) return;
    // Limits are tested before any allocation, and a refused size leaves the picture as it was; a
    // side above kMaxSide short-circuits the test, so the product cannot overflow.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) return;
    if (width == picture.width && height == picture.height) return;
    Bitmap scaled(static_cast<int>(width), static_cast<int>(height));
    for (int y = 0; y < scaled.height; ++y) {
        // Each target row takes source row y * height / target height, rounded down, so sy stays
        // below picture.height: doubling 10 rows to 20 maps row 5 to row 2.
        const int sy = static_cast<int>(static_cast<int64_t>(y) * picture.height / height);
        const uint32_t* source = picture.row(sy);
        uint32_t* target = scaled.row(y);
        for (int x = 0; x < scaled.width; ++x) target[x] = source[static_cast<int64_t>(x) * picture.width / width];
    }
    picture = std::move(scaled);
}

void Stretch(Picture& picture, float fx, float fy) {
    if (picture) StretchPicture(*picture, fx, fy);
}

// The product is formed in long double before RoundScaled, so 10 with factor 1.5 becomes 15.
int Scaled(int value, float factor) { return RoundScaled(static_cast<long double>(value) * factor); }

// The comparison is exact, so any factor that is not exactly 1.0 stretches.
bool Stretched(float fx, float fy) { return fx != 1.0f || fy != 1.0f; }

}  // namespace

void StretchPicture(Bitmap& picture, float fx, float fy) {
    Resample(picture, RoundScaled(static_cast<long double>(picture.width) * fx),
             RoundScaled(static_cast<long double>(picture.height) * fy));
}

void StretchStrip(Bitmap& picture, float fx, float fy, int frames) {
    if (frames <= 1) {
        StretchPicture(picture, fx, fy);
        return;
    }
    const int width = picture.width, height = picture.height;
    int64_t w = width, h = height;
    // A strip wider than tall is horizontal. When its height equals the frame width, both sides
    // use fx and the frames stay square: 10 frames of 32 at fx 1.5 become 480 by 48.
    if (height < width) {
        const int frame = width / frames;
        if (height == frame) {
            h = RoundScaled(static_cast<long double>(fx) * frame);
            w = frames * h;
        } else {
            // The frame width is rounded once and then multiplied, so every frame gets the same
            // whole width.
            w = frames * static_cast<int64_t>(RoundScaled(static_cast<long double>(fx) * frame));
            h = RoundScaled(static_cast<long double>(fy) * height);
        }
    } else if (width < height) {
        const int frame = height / frames;
        if (width == frame) {
            w = RoundScaled(static_cast<long double>(fy) * frame);
            h = frames * w;
        } else {
            h = frames * static_cast<int64_t>(RoundScaled(static_cast<long double>(fy) * frame));
            w = RoundScaled(static_cast<long double>(fx) * width);
        }
    }
    Resample(picture, w, h);
}

void ApplyStretch(Document& doc) {
    for (ScrollBarLook& d : doc.scrollDefs) {
        if (!Stretched(d.stretchX, d.stretchY)) continue;
        for (Picture* p : {&d.bitmap, &d.vbitmap, &d.hoverbitmap}) Stretch(*p, d.stretchX, d.stretchY);
    }
    for (FaderLook& d : doc.faderDefs) {
        if (!Stretched(d.stretchX, d.stretchY)) continue;
        for (Picture* p : {&d.bitmap, &d.vbitmap, &d.barbitmap, &d.hoverbitmap}) Stretch(*p, d.stretchX, d.stretchY);
        d.vbitmapX = Scaled(d.vbitmapX, d.stretchX);
        d.barX = Scaled(d.barX, d.stretchX);
        d.vbitmapY = Scaled(d.vbitmapY, d.stretchY);
        d.barY = Scaled(d.barY, d.stretchY);
        // travel follows stretchX when orientation is 1, stretchY otherwise.
        d.travel = Scaled(d.travel, d.orientation == 1 ? d.stretchX : d.stretchY);
    }
    for (ListLook& d : doc.listDefs) {
        if (!Stretched(d.stretchX, d.stretchY)) continue;
        for (Picture* p : {&d.bitmap, &d.vbitmap, &d.hoverbitmap}) Stretch(*p, d.stretchX, d.stretchY);
    }
    for (KnobLook& d : doc.knobDefs) {
        if (!Stretched(d.stretchX, d.stretchY)) continue;
        // Only the knob's frame strip is stretched.
        if (d.vbitmap) StretchStrip(*d.vbitmap, d.stretchX, d.stretchY, d.frames);
    }
    for (ButtonLook& d : doc.buttonDefs) {
        if (!Stretched(d.stretchX, d.stretchY)) continue;
        for (Picture* p : {&d.bitmap, &d.vbitmap, &d.hoverbitmap}) Stretch(*p, d.stretchX, d.stretchY);
        if (d.text) {
            d.text->x = Scaled(d.text->x, d.stretchX);
            d.text->y = Scaled(d.text->y, d.stretchY);
        }
    }
    for (XyLook& d : doc.xyDefs) {
        if (!Stretched(d.stretchX, d.stretchY)) continue;
        for (Picture* p : {&d.bitmap, &d.vbitmap}) Stretch(*p, d.stretchX, d.stretchY);
        d.vbitmapX = Scaled(d.vbitmapX, d.stretchX);
        d.areaX = Scaled(d.areaX, d.stretchX);
        d.areaWidth = Scaled(d.areaWidth, d.stretchX);
        d.vbitmapY = Scaled(d.vbitmapY, d.stretchY);
        d.areaY = Scaled(d.areaY, d.stretchY);
        d.areaHeight = Scaled(d.areaHeight, d.stretchY);
    }
}

}  // namespace varnox
