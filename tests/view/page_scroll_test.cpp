/*
 * Tests the page scroll bars drawn from a scroll-bar look. It covers when bars appear, how ends,
 * track and thumb are laid out and drawn from the bar pictures, how presses on ends, track and
 * thumb change the scroll position, hit testing, and extreme end lengths. ScrollFixture builds a
 * 40 x 10 numbered bar picture, a thumb picture of four coloured quarters, and transposed copies
 * of both for the vertical bar. Open computes virtual sizes, builds the background and paints.
 * Press routes a press through ScrollPartPressed and then repaints, so the part rectangles follow
 * the new position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ViewTestSupport.h"
#include "view/ControlPainting.h"
#include "view/PageComposition.h"
#include "view/PageScroll.h"

namespace varnox::test {
namespace {

// Swaps the axes, so source pixel (x, y) lands at (y, x); this makes the turned pictures the
// vertical bar uses.
std::unique_ptr<Bitmap> Transposed(const Bitmap& b) {
    auto t = std::make_unique<Bitmap>(b.height, b.width);
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) t->at(y, x) = b.at(x, y);
    return t;
}

// Marker colours for the thumb picture's four 10-pixel quarters, so a test can tell which quarter
// drew a pixel.
constexpr uint32_t kStartQ = 0xFF110000, kMiddleQ = 0xFF220000, kGripQ = 0xFF330000, kEndQ = 0xFF440000;

// Client 200 x 150; bar 40 x 10 with ends of 8 and a middle of 24; thumb quarters of 10.
struct ScrollFixture : ::testing::Test {
    PageFixture f;
    // Members initialise in declaration order, so the fixture exists before s and pv take
    // references into its document and view.
    ScrollBarLook& s = f.doc.scrollDefs.emplace_back();
    PageScrollState& pv = f.view.pages[0];
    void SetUp() override {
        s.bitmap = Numbered(40, 10);
        s.vbitmap = std::make_unique<Bitmap>(40, 10);
        const uint32_t quarters[] = {kStartQ, kMiddleQ, kGripQ, kEndQ};
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 10; ++y) s.vbitmap->at(x, y) = quarters[x / 10];
        s.bitmapTurned = Transposed(*s.bitmap);
        s.vbitmapTurned = Transposed(*s.vbitmap);
        // The two ends of 8 plus the middle of 24 make up the bar length of 40.
        s.startLen = s.endLen = 8;
        s.middleLen = 24;
        s.barLength = 40;
        s.barThickness = 10;
    }
    void Open(int workW, int workH) {
        f.doc.pages[0].workWidth = workW;
        f.doc.pages[0].workHeight = workH;
        ComputeVirtualSizes(f.doc, f.view);
        BuildPageBackground(f.doc, f.view);
        PaintPage(f.doc, f.view, nullptr);
    }
    Rect Part(int i) const { return pv.partRects[static_cast<size_t>(i)]; }
    // The thumb's part rectangle is 2 pixels wider than the thumb length; its left edge sits one
    // pixel before the track.
    int ThumbLength() const { return Part(kPartHThumb).right - Part(kPartHThumb).left - 2; }
    void Press(int part, int x, int y) {
        ScrollPartPressed(f.doc, f.view, part, x, y);
        PaintPage(f.doc, f.view, nullptr);
    }
};

TEST_F(ScrollFixture, APageThatFitsHasNoBarsAndNoOffset) {
    Control& c = f.AddItem(150, 100, 20, 20);
    // A page that fits ignores this stored position, so the control keeps x = 150.
    pv.hPos = 0.5f;  // left over from before: a page that fits is not scrolled
    Open(0, 0);
    EXPECT_FALSE(pv.hBarShown);
    EXPECT_FALSE(pv.vBarShown);
    EXPECT_EQ(c.x, 150);
    EXPECT_EQ(FindScrollPart(pv, 5, 145), -1);
    EXPECT_EQ(f.view.frameBuffer.at(5, 145), kGray);
}

TEST_F(ScrollFixture, WithoutAScrollElementNothingScrolls) {
    f.doc.scrollDefs.clear();
    // With no scroll-bar look, even an oversized work area shows no bars, and the position stays
    // at 0.
    Open(1000, 600);
    EXPECT_FALSE(pv.hBarShown);
    EXPECT_EQ(pv.hPos, 0.0f);
}

TEST_F(ScrollFixture, BarsOfAWorkAreaLargerThanTheWindow) {
    Open(1000, 600);
    ASSERT_TRUE(pv.hBarShown);
    ASSERT_TRUE(pv.vBarShown);
    // 200 minus the vertical bar's thickness of 10, minus both 8-pixel ends, leaves 174. The thumb
    // fraction is the visible width of 190 over the work width of 1000.
    EXPECT_EQ(pv.hTrackLen, 200 - 10 - 16);
    EXPECT_FLOAT_EQ(pv.hThumb, 190.0f / 1000.0f);
    EXPECT_EQ(pv.vTrackLen, 150 - 10 - 16);
    const Bitmap& fb = f.view.frameBuffer;
    // Horizontal bar along the bottom, up to the vertical bar.
    EXPECT_EQ(fb.at(0, 140), NumberedPixel(0, 0));
    EXPECT_EQ(fb.at(7, 149), NumberedPixel(7, 9));
    // The right end occupies x = 182..189, which maps to picture columns 32..39.
    EXPECT_EQ(fb.at(189, 140), NumberedPixel(39, 0));
    EXPECT_EQ(fb.at(182, 145), NumberedPixel(32, 5));
    // Thumb at the start: its start quarter begins one pixel before the track, under the
    // bar's start end; the grip sits in the middle.
    EXPECT_EQ(fb.at(7, 140), NumberedPixel(7, 0));
    EXPECT_EQ(fb.at(8, 140), kStartQ);
    EXPECT_EQ(fb.at(17, 140), kMiddleQ);
    EXPECT_EQ(fb.at(20, 145), kGripQ);
    EXPECT_EQ(fb.at(41, 145), kEndQ);
    EXPECT_EQ(Part(kPartLeftEnd).right, 8);
    EXPECT_EQ(Part(kPartRightEnd).left, 182);
    EXPECT_EQ(Part(kPartHThumb).left, 7);
    // 174 x 0.19 = 33.06, which rounds to 33.
    EXPECT_EQ(ThumbLength(), 33);  // RoundValue(174 * 0.19)
    EXPECT_EQ(Part(kPartHTrack).top, 140);
    EXPECT_EQ(Part(kPartHTrack).bottom, 150);
    // The vertical bar uses the turned pictures along the right edge.
    EXPECT_EQ(fb.at(190, 0), NumberedPixel(0, 0));
    // The turned picture at column offset 5, row 3 equals the original picture's (3, 5).
    EXPECT_EQ(fb.at(195, 3), NumberedPixel(3, 5));
    EXPECT_EQ(fb.at(190, 8), kStartQ);
    EXPECT_EQ(Part(kPartBottomEnd).bottom, 140);
}

TEST_F(ScrollFixture, DraggingTheThumbMovesTheViewByTheVirtualWidthPerTrackLength) {
    Control& c = f.AddItem(600, 300, 20, 20);
    // Open rebuilds the background and so erases this mark, which is why it is set again after
    // Open.
    f.view.pageBackground.at(500 + 3, 0) = kRed;  // mark the page where the view should start
    Open(1000, 600);
    f.view.pageBackground.at(503, 0) = kRed;
    Press(kPartHThumb, 20, 145);
    EXPECT_TRUE(pv.dragH);
    // Moving 87 pixels, half the 174 track, scrolls half the virtual width: 0.5 x 1000 = 500, so
    // the control at 600 appears at 100.
    ScrollDrag(f.doc, f.view, 20 + 87, 145);  // half the track of 174
    EXPECT_FLOAT_EQ(pv.hPos, 0.5f);
    EXPECT_EQ(c.x, 100);
    EXPECT_EQ(c.y, 300);
    EXPECT_EQ(f.view.viewBackground.at(3, 0), kRed);
    ScrollDrag(f.doc, f.view, 20 + 1000, 145);  // far past the end: the thumb stops there
    // The position is clamped so the thumb ends at the track's end: 1 - 0.19 = 0.81.
    EXPECT_FLOAT_EQ(pv.hPos, 1.0f - pv.hThumb);
    ScrollReleased(f.doc, f.view);
    EXPECT_FALSE(pv.pressed);
    EXPECT_FALSE(pv.dragH);
}

TEST_F(ScrollFixture, EndsStepByOneVisibleWidthWithinTheTrack) {
    Open(1000, 600);
    Press(kPartRightEnd, 185, 145);
    // One step on an end moves by the thumb fraction, one visible width: 190 / 1000.
    EXPECT_FLOAT_EQ(pv.hPos, 0.19f);
    Press(kPartLeftEnd, 3, 145);
    // A second step left from 0 stays at 0.
    Press(kPartLeftEnd, 3, 145);
    EXPECT_FLOAT_EQ(pv.hPos, 0.0f);
    Press(kPartBottomEnd, 195, 135);
    // The vertical step is the visible height of 150 - 10 = 140 over the work height of 600.
    EXPECT_FLOAT_EQ(pv.vPos, 140.0f / 600.0f);
}

TEST_F(ScrollFixture, AClickOnTheTrackCentresTheThumbOnIt) {
    Open(1000, 600);
    Press(kPartHTrack, 100, 145);
    const Rect thumb = Part(kPartHThumb);
    EXPECT_NEAR((thumb.left + thumb.right) / 2.0, 100.0, 1.0);
    // A track press also starts a drag of the thumb.
    EXPECT_TRUE(pv.dragH);
    Press(kPartVTrack, 195, 70);
    const Rect vthumb = Part(kPartVThumb);
    EXPECT_NEAR((vthumb.top + vthumb.bottom) / 2.0, 70.0, 1.0);
}

TEST_F(ScrollFixture, ThumbIsAtLeast22PixelsAndStaysInsideTheTrackAtBothEnds) {
    Open(100000, 600);
    // At 100000 wide, 174 x 0.0019 rounds to 0, so the minimum thumb length applies.
    EXPECT_EQ(ThumbLength(), kMinThumbLength);
    EXPECT_EQ(Part(kPartHThumb).left, 7);
    pv.hPos = 1.0f;
    PaintPage(f.doc, f.view, nullptr);
    EXPECT_EQ(ThumbLength(), kMinThumbLength);
    // At hPos 1, the thumb's last pixel sits at 182, where the right end part begins, and the end
    // is drawn over it.
    EXPECT_EQ(Part(kPartHThumb).right - 1, 190 - 8);  // ends where the end part begins
    EXPECT_EQ(f.view.frameBuffer.at(182, 145), NumberedPixel(32, 5));
    EXPECT_EQ(f.view.frameBuffer.at(181, 145), kEndQ);
}

TEST_F(ScrollFixture, HighlightShowsOverTheHeldPart) {
    s.hoverbitmap = Solid(40, 10, kGreen);
    s.hoverTurned = Solid(10, 40, kGreen);
    Open(1000, 600);
    Press(kPartLeftEnd, 3, 145);
    EXPECT_EQ(f.view.frameBuffer.at(3, 145), kGreen);
    EXPECT_NE(f.view.frameBuffer.at(185, 145), kGreen);
    ScrollReleased(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    EXPECT_EQ(f.view.frameBuffer.at(3, 145), NumberedPixel(3, 5));
}

TEST_F(ScrollFixture, FindsPartsStrictlyInside) {
    Open(1000, 600);
    EXPECT_EQ(FindScrollPart(pv, 3, 145), kPartLeftEnd);
    // Hit testing excludes part borders, so x = 0 on the left end's edge finds nothing; (100, 100)
    // lies outside both bars.
    EXPECT_EQ(FindScrollPart(pv, 0, 145), -1);  // on the edge
    EXPECT_EQ(FindScrollPart(pv, 20, 145), kPartHThumb);
    EXPECT_EQ(FindScrollPart(pv, 100, 145), kPartHTrack);
    EXPECT_EQ(FindScrollPart(pv, 195, 3), kPartTopEnd);
    EXPECT_EQ(FindScrollPart(pv, 100, 100), -1);
}

TEST_F(ScrollFixture, EndLengthsAtTheEndsOfTheNumberRangeKeepTheTrackInRange) {
    constexpr int kMax = 2147483647, kMin = -kMax - 1;
    struct {
        int start, end, track;
    } cases[] = {{kMax, 480, 190 - kPageBackgroundLimit - 480},
                 {kMin, kMin, 190 + 2 * kPageBackgroundLimit},
                 {10, -kMax, 190 - 10 + kPageBackgroundLimit}};
    for (auto k : cases) {
        s.startLen = k.start;
        s.endLen = k.end;
        s.middleLen = 1;
        Open(1000, 600);
        EXPECT_EQ(pv.hTrackLen, k.track) << k.start << " " << k.end;
        // The vertical bar runs 140 pixels, 50 fewer than the horizontal bar's 190, so its track
        // is 50 shorter.
        EXPECT_EQ(pv.vTrackLen, k.track - 50) << k.start << " " << k.end;  // 140 long, not 190
    }
}

TEST_F(ScrollFixture, ThinThumbPictureDoesNotHang) {
    // With a thumb picture only 3 pixels long, each quarter is under one pixel. The test passes
    // only if drawing returns, and the thumb length is still 33.
    s.vbitmap = Solid(3, 10, kRed);
    s.vbitmapTurned = Solid(10, 3, kRed);
    Open(1000, 600);
    EXPECT_EQ(ThumbLength(), 33);
}

}  // namespace
}  // namespace varnox::test
