// Angles of circular knobs and encoders, and the hint box's place in the window.
#include <gtest/gtest.h>

#include "engine/InteractionAngles.h"
#include "engine/InteractionHint.h"

namespace varnox {
namespace {

TEST(InteractionAngles, DragAngleRunsClockwiseFromSixOClock) {
    struct Case {
        int dx, dy;
        float previous, expected;
    };
    for (const Case& c : {Case{0, 10, 180, 360}, Case{-10, 1, 180, 84.29f}, Case{0, -10, 180, 180},
                          Case{10, 1, 180, 275.71f}, Case{10, 0, 180, 0}, Case{0, 0, 180, 0},
                          // unwrapped against the previous angle
                          Case{10, 1, 45, 275.71f - 360}, Case{-10, 1, 300, 84.29f + 360}}) {
        EXPECT_NEAR(DragAngle(c.dx, c.dy, c.previous), c.expected, 0.01f) << c.dx << "," << c.dy;
    }
}

TEST(InteractionAngles, CompassAngleRunsClockwiseFromTwelveOClock) {
    struct Case {
        int dx, dy;
        float expected;
    };
    for (const Case& c :
         {Case{0, -10, 0}, Case{10, 0, 90}, Case{0, 10, 180}, Case{-10, 0, 270}, Case{0, 0, 180}, Case{10, -10, 45}}) {
        EXPECT_NEAR(CompassAngle(c.dx, c.dy), c.expected, 0.01f) << c.dx << "," << c.dy;
    }
}

TEST(InteractionHint, BoxIsPlacedBelowTheMouseAndInsideTheClientArea) {
    struct Case {
        int x, y, w, h, cw, ch, left, top;
    };
    for (const Case& c : {Case{100, 100, 50, 20, 600, 400, 100, 122}, Case{580, 100, 50, 20, 600, 400, 550, 122},
                          Case{100, 390, 50, 20, 600, 400, 100, 380}, Case{-10, -40, 50, 20, 600, 400, 0, 0}}) {
        const HintPlace place = PlaceHint(c.x, c.y, c.w, c.h, c.cw, c.ch);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
    }
}

TEST(InteractionHint, TextsKeepAmpersandsAndBreakLinesAtBars) {
    std::string out;
    DoubleAmpersands("R&B & more", out);
    EXPECT_EQ(out, "R&&B && more");
    HintLabelText("One|Two||", out);
    EXPECT_EQ(out, "One\r\nTwo\r\n\r\n");
}

}  // namespace
}  // namespace varnox
