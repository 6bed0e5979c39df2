#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/FakePadHost.h"
#include "monitor/TextPad.h"

namespace varnox {
namespace {

using test::FakePadHost;

// A shown pad of width x height pixels in cells of 8 x cellHeight, laid out like a drawing.
struct ScrollFixture {
    FakePadHost host;
    TextPad pad{&host};
    ScrollFixture(int width, int height, int cellHeight, int lines, std::size_t length = 5) {
        pad.InitMetrics(8, cellHeight);
        pad.Resize(width, height);
        pad.shown = true;
        for (int i = 0; i < lines; ++i) pad.store.AddLine(std::string(length, 'x'), 0);
        LayOut();
        LayOut();  // the second pass sees the bars of the first
    }
    void LayOut() {
        pad.PrepareTextArea();
        pad.LayOutScrollBars();
    }
};

TEST(PadScrollLayout, BarsAppearOnlyForTextThatDoesNotFit) {
    ScrollFixture fits(400, 100, 10, 5);
    EXPECT_FALSE(fits.pad.hBarShown || fits.pad.vBarShown);
    EXPECT_EQ(fits.pad.visibleRows, 10);
    EXPECT_EQ(fits.pad.HitArea(5, 95), -1);

    // One line wider than the area: the horizontal bar takes 20 pixels of height.
    ScrollFixture wide(400, 100, 10, 5, 60);
    EXPECT_TRUE(wide.pad.hBarShown);
    EXPECT_FALSE(wide.pad.vBarShown);
    EXPECT_EQ(wide.pad.visibleRows, 8);
    EXPECT_EQ(wide.pad.HitArea(5, 90), kAreaLeft);
    EXPECT_EQ(wide.pad.HitArea(395, 90), kAreaRight);
}

TEST(PadScrollLayout, ThumbHasAMinimumLength) {
    // 1000 lines, 10 visible rows, a 200-pixel track: 2 pixels become 22.
    ScrollFixture f(400, 232, 23, 1000);
    ASSERT_TRUE(f.pad.vBarShown);
    EXPECT_EQ(f.pad.visibleRows, 10);
    EXPECT_EQ(f.pad.vBar.thumbEnd - f.pad.vBar.thumbStart, 22);
    EXPECT_EQ(f.pad.vBar.thumbStart, 16);
    EXPECT_FLOAT_EQ(f.pad.rowsPerPixel, 990.0f / 178.0f);
    f.pad.vPos = 990;
    f.LayOut();
    EXPECT_EQ(f.pad.vBar.thumbEnd, 216);
}

TEST(PadScrollInput, TrackClickCentresTheView) {
    ScrollFixture f(400, 100, 10, 5, 200);
    ASSERT_TRUE(f.pad.hBarShown);
    const PadRect track = f.pad.hitAreas[kAreaHTrack];
    const int middle = (track.left + track.right) / 2;
    f.pad.MouseDown(middle, 90);
    // The column at the middle of the range sits at the middle of the view.
    EXPECT_NEAR(f.pad.firstCol + f.pad.visibleCols / 2, f.pad.store.hRange / 2.0, 1.0);
    EXPECT_TRUE(f.pad.hThumbDrag);
    EXPECT_FALSE(f.pad.selecting) << "a bar press selects nothing";
}

TEST(PadScrollInput, HeldArrowStepsThenRepeats) {
    ScrollFixture f(400, 232, 23, 100);
    const PadRect down = f.pad.hitAreas[kAreaDown];
    f.pad.MouseDown(down.left + 5, down.top + 5);
    EXPECT_EQ(f.pad.topLine, 1);
    EXPECT_EQ(f.host.Interval(PadTimer::Scroll), kArrowFirstRepeatMs);
    f.pad.PadScrollElapsed();
    EXPECT_EQ(f.pad.topLine, 2);
    EXPECT_EQ(f.host.Interval(PadTimer::Scroll), kArrowRepeatMs);
    f.pad.PadScrollElapsed();
    EXPECT_EQ(f.pad.topLine, 3);
    f.pad.MouseUp();
    EXPECT_FALSE(f.host.Running(PadTimer::Scroll));
    // The view stops at the end of the text.
    f.pad.vPos = 95;
    f.pad.ScrollBarClick(kAreaDown, 0, 0);
    EXPECT_EQ(f.pad.topLine, 90);
    EXPECT_EQ(f.pad.vPos, 90);
}

TEST(PadScrollInput, ThumbDragFollowsTheMouse) {
    ScrollFixture f(400, 232, 23, 1000);
    const PadRect thumb = f.pad.hitAreas[kAreaVThumb];
    f.pad.MouseDown(thumb.left + 5, thumb.top + 5);
    EXPECT_TRUE(f.pad.vThumbDrag);
    f.pad.MouseMove(thumb.left + 5, thumb.top + 5 + 89);  // half the free track
    EXPECT_EQ(f.pad.topLine, 495);
    f.pad.MouseMove(thumb.left + 5, thumb.top + 5000);
    EXPECT_EQ(f.pad.topLine, 990);
    f.pad.MouseMove(thumb.left + 5, -5000);
    EXPECT_EQ(f.pad.topLine, 0);
    const int redraws = f.host.redraws;
    f.pad.MouseUp();
    EXPECT_EQ(f.host.redraws, redraws + 1);
    EXPECT_FALSE(f.pad.barPressed);
}

TEST(PadScrollInput, ATinyPadKeepsOneCell) {
    FakePadHost host;
    TextPad pad(&host);
    pad.InitMetrics(8, 13);
    pad.Resize(3, 3);
    pad.shown = true;
    pad.PrepareTextArea();
    pad.LayOutScrollBars();
    EXPECT_EQ(pad.visibleCols, 1);
    EXPECT_EQ(pad.visibleRows, 1);
    for (int code : std::vector<int>{kPadDown, kPadDown, 'a', kPadEnter, 'b', kPadRight, 'c', kPadBackspace})
        pad.HandleKey(code);
    EXPECT_GE(pad.CaretLine(), 0);
    EXPECT_EQ(pad.store.lines[0].chars, "a");
}

}  // namespace
}  // namespace varnox
