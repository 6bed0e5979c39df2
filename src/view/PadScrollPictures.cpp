/*
 * Paints the scroll-bar pictures with FillPixels alone. MakeScroll paints left arrow, track and
 * right arrow into one 192 x 17 picture, once still and once pressed. MakeMove paints the four
 * 20-column thumb parts. MakePadScrollPictures builds the horizontal set and transposes each
 * picture for the vertical bar.
 */
#include "view/PadScrollPictures.h"

#include "view/BitmapCopy.h"

namespace varnox {

namespace {

constexpr uint32_t kFace = 0xFFD4D0C8;
constexpr uint32_t kLight = 0xFFFFFFFF;
constexpr uint32_t kShadow = 0xFF808080;
constexpr uint32_t kDark = 0xFF404040;
constexpr uint32_t kGlyph = 0xFF000000;
constexpr uint32_t kTrack = 0xFFE4E2DC;
constexpr uint32_t kTrackPressed = 0xFF606060;
constexpr uint32_t kPressedFace = 0xFFB8B4AC;

constexpr int kArrow = 16;
constexpr int kH = kPadPictureHeight;

// A raised (or, pressed, sunken) button face with a triangle pointing left or right.
void DrawArrowButton(Bitmap& b, int left, bool pointsLeft, bool pressed) {
    FillPixels(b, left, 0, left + kArrow, kH, pressed ? kPressedFace : kFace);
    // The bevel is light top-left and dark bottom-right. Pressing swaps them so the button looks
    // sunken, and shifts the glyph one pixel right and down.
    const uint32_t topLeft = pressed ? kDark : kLight;
    const uint32_t bottomRight = pressed ? kLight : kDark;
    FillPixels(b, left, 0, left + kArrow, 1, topLeft);
    FillPixels(b, left, 0, left + 1, kH, topLeft);
    FillPixels(b, left, kH - 1, left + kArrow, kH, bottomRight);
    FillPixels(b, left + kArrow - 1, 0, left + kArrow, kH, bottomRight);
    const int shift = pressed ? 1 : 0;
    const int centreY = kH / 2 + shift;
    // Column i of the triangle is 2i + 1 pixels tall. Pointing left, columns 6..9 get heights 1,
    // 3, 5 and 7; pointing right, the same heights fall on columns 9..6.
    for (int i = 0; i < 4; ++i) {
        // The tip is the shortest column.
        const int x = left + shift + (pointsLeft ? 6 + i : 9 - i);
        FillPixels(b, x, centreY - i, x + 1, centreY + i + 1, kGlyph);
    }
}

void DrawTrack(Bitmap& b, bool pressed) {
    const int left = kArrow, right = kPadScrollPictureWidth - kArrow;
    FillPixels(b, left, 0, right, kH, pressed ? kTrackPressed : kTrack);
    FillPixels(b, left, 0, right, 1, kShadow);
    FillPixels(b, left, kH - 1, right, kH, kShadow);
}

Bitmap MakeScroll(bool pressed) {
    Bitmap b(kPadScrollPictureWidth, kH, kFace);
    DrawArrowButton(b, 0, true, pressed);
    DrawTrack(b, pressed);
    DrawArrowButton(b, kPadScrollPictureWidth - kArrow, false, pressed);
    return b;
}

Bitmap MakeMove() {
    // m is 20: start cap, filling, grip and end cap each take 20 columns.
    constexpr int m = kPadMovePictureWidth / 4;
    Bitmap b(kPadMovePictureWidth, kH, kFace);
    // Later fills overwrite earlier ones, so the outline is drawn over the top and bottom edge
    // lines.
    FillPixels(b, 0, 1, kPadMovePictureWidth, 2, kLight);
    FillPixels(b, 0, kH - 2, kPadMovePictureWidth, kH - 1, kShadow);
    FillPixels(b, 0, 0, kPadMovePictureWidth, 1, kDark);
    FillPixels(b, 0, kH - 1, kPadMovePictureWidth, kH, kDark);
    // Start cap: its outline is its first column; end cap: its last.
    FillPixels(b, 0, 0, 1, kH, kDark);
    FillPixels(b, 1, 1, 2, kH - 1, kLight);
    // With m 20, the end cap's shadow is column 78 and its dark outline column 79.
    FillPixels(b, 4 * m - 2, 1, 4 * m - 1, kH - 1, kShadow);
    FillPixels(b, 4 * m - 1, 0, 4 * m, kH, kDark);
    // Grip: three ridges in the middle of part 2.
    for (int ridge = 0; ridge < 3; ++ridge) {
        // The ridges start at columns 46, 49 and 52. Each is a light column then a shadow column,
        // over rows 5..11.
        const int x = 2 * m + 6 + 3 * ridge;
        FillPixels(b, x, 5, x + 1, kH - 5, kLight);
        FillPixels(b, x + 1, 5, x + 2, kH - 5, kShadow);
    }
    return b;
}

}  // namespace

PadScrollPictures MakePadScrollPictures() {
    PadScrollPictures p;
    p.scroll = MakeScroll(false);
    p.hover = MakeScroll(true);
    p.move = MakeMove();
    p.scrollV = Transposed(p.scroll);
    p.hoverV = Transposed(p.hover);
    p.moveV = Transposed(p.move);
    return p;
}

}  // namespace varnox
