/*
 * Tests DrawTextBlock and FontCache. DrawTextBlock draws a control's text in a TextStyle into the
 * frame buffer and records the block it covered in an output rectangle; FontCache turns a style's
 * size into a font. TextFixture places a 40 x 30 control at (100, 80) on a white frame buffer.
 * Tests compare red pixels inside the recorded rectangle with red pixels anywhere, which proves
 * nothing was drawn outside it.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "view/FontCache.h"
#include "view/TextBlock.h"
#include "view/TextRenderer.h"

namespace varnox::test {
namespace {

constexpr int kLine = 11;  // cell height of the default 8-point size

struct TextFixture : ::testing::Test {
    PageFixture f;
    Control* control = nullptr;
    TextStyle style;
    Rect rect;
    void SetUp() override {
        control = &f.AddItem(100, 80, 40, 30);
        style.colour = 0x0000FF;  // red as COLORREF
        f.view.frameBuffer.pixels.assign(f.view.frameBuffer.pixels.size(), kWhite);
    }
    void Draw(std::string_view text) { DrawTextBlock(*f.view.text, f.view.frameBuffer, *control, style, text, rect); }
    int Red(const Rect& r) const { return CountColour(f.view.frameBuffer, r.left, r.top, r.right, r.bottom, kRed); }
    int RedEverywhere() const { return Red(Rect{0, 0, f.view.frameBuffer.width, f.view.frameBuffer.height}); }
};

TEST_F(TextFixture, DrawsInsideTheRecordedBlockInTheStyleColour) {
    style.x = 3;
    style.y = -12;
    Draw("Gain");
    // The left edge is 100 + 3 and the top is 80 - 12 = 68, one line tall.
    EXPECT_EQ(rect.left, 103);
    EXPECT_EQ(rect.top, 68);
    EXPECT_EQ(rect.bottom, 68 + kLine);
    EXPECT_GT(rect.right, 104);
    EXPECT_GT(Red(rect), 0);
    EXPECT_EQ(Red(rect), RedEverywhere());
}

TEST_F(TextFixture, SplitsAtTheFirstThreeBars) {
    Draw("Gain|Left");
    EXPECT_EQ(rect.bottom - rect.top, 2 * kLine);
    Draw("a||b");  // empty lines are skipped
    EXPECT_EQ(rect.bottom - rect.top, 2 * kLine);
    // Only the first three bars split, so five parts make four lines.
    Draw("1|2|3|4|5");  // the fifth stays on the fourth line
    EXPECT_EQ(rect.bottom - rect.top, 4 * kLine);
}

TEST_F(TextFixture, EmptyTextDrawsNothing) {
    style.box = 1;
    Draw("");
    // Even with a box, empty text gives a zero-height block, and every pixel stays white.
    EXPECT_EQ(rect.bottom, rect.top);
    EXPECT_EQ(RedEverywhere(), 0);
    EXPECT_EQ(CountColour(f.view.frameBuffer, 0, 0, 320, 240, kWhite), 320 * 240);
}

TEST_F(TextFixture, BoxFillsTheBlock) {
    style.box = 1;
    style.boxColour = 0x00FF00;  // green
    style.hasFixedWidth = 1;
    style.fixedWidth = 30;
    Draw("7");
    EXPECT_EQ(rect.right - rect.left, 31);  // fixed width, then one more pixel
    const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
    // The box fills every pixel of the block that the text does not cover, and nothing outside it.
    EXPECT_EQ(CountColour(f.view.frameBuffer, rect.left, rect.top, rect.right, rect.bottom, kGreen) + Red(rect), area);
    EXPECT_GT(Red(rect), 0);
    EXPECT_EQ(CountColour(f.view.frameBuffer, 0, 0, 320, 240, kGreen) + RedEverywhere(), area);
}

// Placement by alignment for a fixed-width block of 20 pixels (21 with the extra pixel)
// and one line, style offset (2, 3), control at (100, 80) size 40 x 30.
struct AlignCase {
    const char* name;
    // Alignment codes as used in the cases: 0 at the offset, 1 left of, 2 right of, 3 above, 4
    // below, 5 in the middle of the control.
    int align;
    uint8_t center;
    int left, top;
};

class TextAlign : public TextFixture, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, PlacesTheBlock) {
    const AlignCase& c = GetParam();
    style.x = 2;
    style.y = 3;
    style.align = c.align;
    style.center = c.center;
    style.hasFixedWidth = 1;
    style.fixedWidth = 20;
    Draw("12");
    EXPECT_EQ(rect.left, c.left);
    EXPECT_EQ(rect.top, c.top);
    EXPECT_EQ(rect.right, c.left + 21);
    EXPECT_EQ(rect.bottom, c.top + kLine);
    EXPECT_GT(Red(rect), 0);
    EXPECT_EQ(Red(rect), RedEverywhere());
}

// Worked placements: centred gives 100 + (40 - 20) / 2 + 2 = 112; left gives 100 - 20 + 2 = 82;
// above gives 80 - 11 + 3 = 72; below gives 80 + 30 + 3 = 113; middle gives y = 80 + (30 - 11) / 2
// + 3 = 92.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlign,
                         ::testing::Values(AlignCase{"at_offset", 0, 0, 102, 83},
                                           AlignCase{"centred_lines", 0, 1, 112, 83},
                                           AlignCase{"left_of_control", 1, 0, 82, 83},
                                           AlignCase{"right_of_control", 2, 0, 142, 83},
                                           AlignCase{"above", 3, 0, 102, 72}, AlignCase{"below", 4, 0, 102, 113},
                                           AlignCase{"middle", 5, 0, 112, 92}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFixture, FixedWidthZeroMeansControlWidthLessOne) {
    style.hasFixedWidth = 1;
    Draw("x");
    // A fixed width of 0 gives 40 - 1 = 39, plus the extra pixel.
    EXPECT_EQ(rect.right - rect.left, 40);
}

TEST_F(TextFixture, CentredLinesShareTheWidestLine) {
    style.center = 1;
    Draw("W|WWWWWW");
    Rect firstLine{rect.left, rect.top, rect.right, rect.top + kLine};
    // The short line is drawn about the block's middle, not at its left edge.
    int minX = 10000;
    for (int y = firstLine.top; y < firstLine.bottom; ++y)
        for (int x = firstLine.left; x < firstLine.right; ++x)
            if ((f.view.frameBuffer.at(x, y) & 0xFFFFFF) == 0xFF0000) minX = std::min(minX, x);
    // The short line's leftmost red pixel lies past a quarter of the block width, so it was drawn
    // about the block's middle.
    EXPECT_GT(minX, rect.left + (rect.right - rect.left) / 4);
}

TEST_F(TextFixture, DrawingTheSameTextTwiceLeavesTheSamePicture) {
    Draw("Volume 127");
    const std::vector<uint32_t> once = f.view.frameBuffer.pixels;
    // Drawing over an earlier drawing of the same text changes no pixel.
    Draw("Volume 127");
    EXPECT_EQ(f.view.frameBuffer.pixels, once);
}

TEST(FontCache, SizeIsACharacterCellHeight) {
    EnsureGuiApp();
    FontCache fonts;
    TextStyle style;
    style.fontSize = 12;
    const FontChoice& font = fonts.Get(style);
    // Size 12 gives a line height of 16; the font's own height must fit between 12 and that cell.
    EXPECT_EQ(font.lineHeight, 16);
    EXPECT_LE(font.metrics.height(), 16);
    EXPECT_GE(font.metrics.height(), 12);
    // The same style returns the same cached object.
    EXPECT_EQ(&fonts.Get(style), &font);
}

TEST_F(TextFixture, SizesBeyondAnyPageAreCutToTheLargestPage) {
    for (int size : {2147483647, -2147483647, 100000}) {
        style.fontSize = size;
        Draw("A|B|C|D");
        // Each extreme size is clamped, so four lines are exactly four of the largest cell
        // heights.
        EXPECT_EQ(rect.bottom - rect.top, 4 * kLargestCellHeight) << size;
    }
}

}  // namespace
}  // namespace varnox::test
