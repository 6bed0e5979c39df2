/*
 * Tests the bitmap copy helpers. DrawTransparent and DrawTransparentPart skip magenta and clip
 * both the source part and the destination; CopyPixels copies every pixel, magenta included;
 * TileBitmap repeats a tile from the destination's corner. Destinations are prefilled with a known
 * colour, so any pixel written outside the expected region shows up.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "view/BitmapCopy.h"
#include "view/Transparent.h"

namespace varnox::test {
namespace {

TEST(DrawTransparent, SkipsExactlyMagentaOnTheLow24Bits) {
    Bitmap dest(4, 1, kWhite);
    Bitmap picture(4, 1);
    picture.at(0, 0) = 0xFFFF00FF;  // magenta
    picture.at(1, 0) = 0x00FF00FF;  // magenta, top byte differs: still transparent
    // Only an exact match on the low 24 bits is skipped; one step off in any channel is drawn.
    picture.at(2, 0) = 0xFFFE00FF;  // one step off magenta: drawn
    picture.at(3, 0) = 0xFFFF01FF;
    DrawTransparent(dest, 0, 0, picture);
    EXPECT_EQ(dest.at(0, 0), kWhite);
    EXPECT_EQ(dest.at(1, 0), kWhite);
    EXPECT_EQ(dest.at(2, 0), 0xFFFE00FFu);
    EXPECT_EQ(dest.at(3, 0), 0xFFFF01FFu);
}

struct ClipCase {
    const char* name;
    // Destination corner, source corner and part size passed to DrawTransparentPart.
    int x, y, sx, sy, w, h;
    // expected: destination corner, source corner of the first copied pixel, copied size
    int ex, ey, esx, esy, ew, eh;
};

class DrawTransparentPartClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(DrawTransparentPartClip, CopiesExactlyTheOverlap) {
    const ClipCase& c = GetParam();
    Bitmap dest(10, 8, 0xFF111111);
    auto picture = Numbered(6, 5);
    DrawTransparentPart(dest, c.x, c.y, *picture, c.sx, c.sy, c.w, c.h);
    int copied = 0;
    for (int y = 0; y < dest.height; ++y)
        for (int x = 0; x < dest.width; ++x) {
            const bool inside = x >= c.ex && x < c.ex + c.ew && y >= c.ey && y < c.ey + c.eh;
            if (inside) {
                // Inside the expected rectangle each pixel must come from the matching source
                // pixel; everything else must keep the fill.
                EXPECT_EQ(dest.at(x, y), NumberedPixel(c.esx + x - c.ex, c.esy + y - c.ey)) << x << "," << y;
                ++copied;
            } else {
                EXPECT_EQ(dest.at(x, y), 0xFF111111u) << x << "," << y;
            }
        }
    EXPECT_EQ(copied, c.ew * c.eh);
}

// Worked clips: x = -2 drops two source columns (source 2, width 4); a source corner of (-2, -1)
// shifts the destination to (5, 4) and shrinks the part to 2 x 2; 7 + 6 past a width of 10 leaves
// 3 columns; far_outside must not overflow.
INSTANTIATE_TEST_SUITE_P(Cases, DrawTransparentPartClip,
                         ::testing::Values(ClipCase{"inside", 2, 1, 1, 1, 3, 2, 2, 1, 1, 1, 3, 2},
                                           ClipCase{"left_of_dest", -2, 0, 0, 0, 6, 5, 0, 0, 2, 0, 4, 5},
                                           ClipCase{"above_dest", 0, -3, 1, 0, 2, 5, 0, 0, 1, 3, 2, 2},
                                           ClipCase{"past_right_and_bottom", 7, 6, 0, 0, 6, 5, 7, 6, 0, 0, 3, 2},
                                           ClipCase{"part_larger_than_picture", 0, 0, 4, 3, 10, 10, 0, 0, 4, 3, 2, 2},
                                           ClipCase{"source_before_picture", 3, 3, -2, -1, 4, 3, 5, 4, 0, 0, 2, 2},
                                           ClipCase{"nothing_left", -6, 0, 0, 0, 6, 5, 0, 0, 0, 0, 0, 0},
                                           ClipCase{"zero_width", 1, 1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0},
                                           ClipCase{"far_outside", 2000000000, 5, 0, 0, 2000000000, 5, 0, 0, 0, 0, 0,
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawTransparent, EmptyPictureOrDestinationDrawsNothing) {
    Bitmap dest(3, 3, kWhite), empty;
    DrawTransparent(dest, 0, 0, empty);
    EXPECT_EQ(CountColour(dest, 0, 0, 3, 3, kWhite), 9);
    Bitmap none;
    // An empty destination stays empty; drawing creates no pixels.
    DrawTransparent(none, 0, 0, *Solid(2, 2, kRed));
    EXPECT_TRUE(none.pixels.empty());
}

TEST(CopyPixels, CopiesMagentaToo) {
    Bitmap dest(2, 1, kWhite);
    CopyPixels(dest, 0, 0, *Solid(2, 1, kMagenta), 0, 0, 2, 1);
    EXPECT_EQ(dest.at(1, 0), kMagenta);
}

TEST(TileBitmap, CoversTheWholeBitmapFromTheCorner) {
    Bitmap dest(5, 3, kWhite);
    auto tile = Numbered(2, 2);
    TileBitmap(dest, *tile);
    // Each destination pixel takes the tile pixel at its coordinates modulo the tile size.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(dest.at(x, y), NumberedPixel(x % 2, y % 2));
}

}  // namespace
}  // namespace varnox::test
