/*
 * Draws the text pad's two scroll bars from the program-drawn pictures. DrawPadScrollBars first
 * has the pad lay out both bars. For each shown bar a BarPainter tiles the track, lays the thumb
 * over it and puts the arrows on the ends, using hover pictures for a pressed part. Where both
 * bars show, the corner square gets the button face. The vertical bar uses the transposed
 * pictures, so "along" becomes y there.
 */
#include <algorithm>

#include "view/BitmapCopy.h"
#include "view/PadDrawing.h"

namespace varnox {

namespace {

constexpr int kTrackStart = kPadArrowLength;
constexpr int kTrackPicture = kPadScrollPictureWidth - 2 * kPadArrowLength;  // 160
constexpr int kRightArrow = kPadScrollPictureWidth - kPadArrowLength;        // 176

// One bar's drawing, with "along" the bar's direction and "cross" its thickness.
class BarPainter {
public:
    BarPainter(Bitmap& dest, const PadBarLayout& bar, bool horizontal, const Bitmap& scroll, const Bitmap& hover,
               const Bitmap& move)
        : dest_(dest), bar_(bar), horizontal_(horizontal), scroll_(scroll), hover_(hover), move_(move) {}

    // Copies length pixels of the picture from partAt (along) to at.
    void Put(const Bitmap& picture, int partAt, int at, int length) {
        if (length <= 0) return;
        // Horizontal bars copy columns of the picture at row cross; vertical bars copy rows at
        // column cross.
        if (horizontal_)
            CopyPixels(dest_, at, bar_.cross, picture, partAt, 0, length, kPadPictureHeight);
        else
            CopyPixels(dest_, bar_.cross, at, picture, 0, partAt, kPadPictureHeight, length);
    }

    void Track(int from, bool pressed) {
        // The 160-pixel track picture is tiled and the last tile is cut. For a 400-pixel bar
        // starting at 16, tiles go at 16, 176 and 336 with lengths 160, 160 and 64. The arrows
        // drawn later cover the ends.
        for (int at = from; at < bar_.length; at += kTrackPicture) {
            const int length = std::min(kTrackPicture, bar_.length - at);
            Put(scroll_, kTrackStart, at, length);
            if (pressed) Put(hover_, kTrackStart, at, length);
        }
    }

    void Thumb() {
        const int m = kPadThumbPart;
        const int v = bar_.thumbStart, w = bar_.thumbEnd;
        // The thumb's span is filled with part 1 in pieces. The caps then go one pixel outside
        // each end, at v - 1 and ending at w + 1, and the grip goes at the pad's grip offset.
        for (int at = v; at < w; at += m) Put(move_, m, at, std::min(m, w - at));
        Put(move_, 0, v - 1, m);
        Put(move_, 3 * m, w - m + 1, m);
        Put(move_, 2 * m, bar_.grip, m);
    }

    void Arrows(bool firstPressed, bool secondPressed) {
        // Arrows come after the track so they cover any track tile that reaches the bar's ends.
        Put(firstPressed ? hover_ : scroll_, 0, 0, kPadArrowLength);
        Put(secondPressed ? hover_ : scroll_, kRightArrow, bar_.length - kPadArrowLength, kPadArrowLength);
    }

private:
    Bitmap& dest_;
    const PadBarLayout& bar_;
    bool horizontal_;
    const Bitmap& scroll_;
    const Bitmap& hover_;
    const Bitmap& move_;
};

bool Pressed(const TextPad& pad, int area) { return pad.barPressed && pad.pressedArea == area; }

}  // namespace

void DrawPadScrollBars(TextPad& pad, PadCanvas& canvas) {
    pad.LayOutScrollBars();
    const PadScrollPictures& p = canvas.pictures;
    if (pad.hBarShown) {
        BarPainter bar(canvas.backBuffer, pad.hBar, true, p.scroll, p.hover, p.move);
        bar.Track(kTrackStart, Pressed(pad, kAreaHTrack));
        bar.Thumb();
        bar.Arrows(Pressed(pad, kAreaLeft), Pressed(pad, kAreaRight));
    }
    if (pad.vBarShown) {
        BarPainter bar(canvas.backBuffer, pad.vBar, false, p.scrollV, p.hoverV, p.moveV);
        bar.Track(0, Pressed(pad, kAreaVTrack));
        bar.Thumb();
        bar.Arrows(Pressed(pad, kAreaUp), Pressed(pad, kAreaDown));
    }
    if (pad.hBarShown && pad.vBarShown)
        FillPixels(canvas.backBuffer, pad.clientWidth - kPadBarThickness, pad.clientHeight - kPadBarThickness,
                   pad.clientWidth, pad.clientHeight, canvas.buttonFace);
}

}  // namespace varnox
