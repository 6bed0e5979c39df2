/*
 * Tests page composition. It covers virtual page sizes taken from window, controls and work area,
 * which controls appear on which page, the size and contents of the page background bitmap, page
 * switching with kept scroll positions, and painting controls over the background. Each test
 * builds a document and view with PageFixture, calls the composition functions directly, and reads
 * sizes or pixels.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "view/ControlPainting.h"
#include "view/CurrentPage.h"
#include "view/PageComposition.h"

namespace varnox::test {
namespace {

TEST(VirtualSize, WindowThenControlsThenWorkArea) {
    PageFixture f;
    f.doc.pages[1].name = "Two";
    f.doc.pages[1].windowWidth = 0;  // no window: at least 1
    Control& far = f.AddItem(300, 20, 50, 10);
    far.fader = &f.doc.faderDefs.emplace_back();
    // A navigation control is counted on every page whose isJumpTarget equals its gotoPage, so
    // this control on page 2 with gotoPage 1 counts for page 0.
    Control& nav = f.AddItem(10, 400, 20, 20, 2);  // a navigation button shown on page 0
    nav.button = &f.doc.buttonDefs.emplace_back();
    nav.gotoPage = 1;
    f.doc.pages[0].isJumpTarget = 1;
    ComputeVirtualSizes(f.doc, f.view);
    // 350 is the right edge of the far control (300 + 50), and 420 is the bottom of the navigation
    // control (400 + 20).
    EXPECT_EQ(f.view.pages[0].virtualWidth, 350);
    EXPECT_EQ(f.view.pages[0].virtualHeight, 420);
    // Page 1 has no window size and no controls, so both sides fall to the minimum of 1.
    EXPECT_EQ(f.view.pages[1].virtualWidth, 1);
    EXPECT_EQ(f.view.pages[1].virtualHeight, 1);

    f.doc.pages[0].workWidth = 800;
    f.doc.pages[0].workHeight = 90;
    // A work area replaces the sizes taken from controls rather than adding to them: the height
    // becomes 90 even though a control reaches 420.
    ComputeVirtualSizes(f.doc, f.view);
    EXPECT_EQ(f.view.pages[0].virtualWidth, 800);
    EXPECT_EQ(f.view.pages[0].virtualHeight, 90);
}

TEST(CurrentPageRule, NavigationControlsJoinEveryJumpTarget) {
    PageFixture f;
    Control& own = f.AddItem(0, 0, 1, 1, 3);
    Control& nav = f.AddItem(0, 0, 1, 1, 3);
    nav.gotoPage = 6;
    f.doc.pages[5].isJumpTarget = 6;
    // Both controls sit on page 3. The navigation control also shows on page 5 because that page's
    // isJumpTarget of 6 equals its gotoPage.
    EXPECT_TRUE(IsShownOnPage(f.doc, own, 3));
    EXPECT_FALSE(IsShownOnPage(f.doc, own, 5));
    EXPECT_TRUE(IsShownOnPage(f.doc, nav, 5));
    EXPECT_FALSE(IsShownOnPage(f.doc, nav, 4));
    // Page 25 is outside the fixture's pages, and nothing is shown there.
    EXPECT_FALSE(IsShownOnPage(f.doc, nav, 25));
}

// One background-sizing case: the page's window size, its virtual size, and the expected bitmap
// size.
struct SizeCase {
    const char* name;
    int windowW, windowH, virtualW, virtualH;
    int width, height;
};

class PageBackgroundSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PageBackgroundSize, CoversScreenWindowAndPage) {
    const SizeCase& k = GetParam();
    PageFixture f(320, 240);
    f.doc.pages[0].windowWidth = k.windowW;
    f.doc.pages[0].windowHeight = k.windowH;
    f.view.pages[0].virtualWidth = k.virtualW;
    f.view.pages[0].virtualHeight = k.virtualH;
    // In these cases the result is the larger of the 320 x 240 screen plus 8 and the virtual size
    // plus 18, capped at 10008. For example, 199 wide gives 328, 1000 gives 1018, and 399 gives
    // 417.
    SizePageBackground(f.doc, f.view);
    EXPECT_EQ(f.view.pageBackground.width, k.width);
    EXPECT_EQ(f.view.pageBackground.height, k.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageBackgroundSize,
                         ::testing::Values(SizeCase{"fits_screen", 200, 150, 199, 149, 328, 248},
                                           SizeCase{"wide_page", 200, 150, 1000, 149, 1018, 248},
                                           SizeCase{"window_larger_than_screen", 400, 300, 399, 299, 417, 317},
                                           SizeCase{"limited", 200, 150, 50000, 2000000000, 10008, 10008}),
                         [](const auto& info) { return std::string(info.param.name); });

// The background does not keep an earlier larger size: after 1018 wide, a 100-wide page sizes it
// back down to 328.
TEST(PageBackgroundSize, ShrinksBackWhenAPageFitsTheScreenAgain) {
    PageFixture f(320, 240);
    f.view.pages[0].virtualWidth = 1000;
    SizePageBackground(f.doc, f.view);
    ASSERT_EQ(f.view.pageBackground.width, 1018);
    f.view.pages[0].virtualWidth = 100;
    f.doc.pages[0].windowWidth = 330;  // raises the width, then the screen width replaces it
    SizePageBackground(f.doc, f.view);
    EXPECT_EQ(f.view.pageBackground.width, 328);
}

struct BackgroundFixture : ::testing::Test {
    PageFixture f;
    // Adds a backdrop element to the document and assigns it to the given page.
    Backdrop& AddBack(int page = 0) {
        Backdrop& b = f.doc.backs.emplace_back();
        b.page = page;
        return b;
    }
    uint32_t PagePixel(int x, int y) const { return f.view.pageBackground.at(x, y); }
};

TEST_F(BackgroundFixture, PageColourUnlessTheLastColouredElementSaysOtherwise) {
    BuildPageBackground(f.doc, f.view);
    EXPECT_EQ(PagePixel(0, 0), kGray);
    EXPECT_EQ(f.view.viewBackground.at(319, 239), kGray);
    // Colours are COLORREF values, so 0xFF0000 on the last coloured page-0 element shows as kBlue.
    // The green element belongs to page 1 and is ignored.
    AddBack().colour = 0x0000FF, f.doc.backs.back().hasColour = 1;
    AddBack().colour = 0xFF0000, f.doc.backs.back().hasColour = 1;
    AddBack(1).colour = 0x00FF00, f.doc.backs.back().hasColour = 1;  // another page
    BuildPageBackground(f.doc, f.view);
    EXPECT_EQ(PagePixel(5, 5), kBlue);
}

TEST_F(BackgroundFixture, TexturesTileAndPicturesAreTransparent) {
    AddBack().texture = Numbered(3, 2);
    Backdrop& pic = AddBack();
    pic.bitmap = Solid(4, 4, kRed);
    pic.bitmap->at(1, 1) = kMagenta;
    pic.x = 10;
    pic.y = 20;
    BuildPageBackground(f.doc, f.view);
    // The 3 x 2 texture tiles from the origin: (7, 5) takes tile pixel (7 % 3, 5 % 2) = (1, 1).
    EXPECT_EQ(PagePixel(7, 5), NumberedPixel(1, 1));
    EXPECT_EQ(PagePixel(10, 20), kRed);
    // The picture's magenta pixel at (1, 1) is transparent, so the tile shows through at (11, 21).
    // (14, 20) lies just right of the 4-pixel picture.
    EXPECT_EQ(PagePixel(11, 21), NumberedPixel(11 % 3, 21 % 2));
    EXPECT_EQ(PagePixel(14, 20), NumberedPixel(14 % 3, 20 % 2));
}

TEST_F(BackgroundFixture, StaticPicturesAndTitlesOfTheCurrentPageOnly) {
    FaderLook& fader = f.doc.faderDefs.emplace_back();
    fader.bitmap = Solid(10, 40, kGreen);
    fader.text = std::make_unique<TextStyle>();
    fader.text->y = -12;
    fader.text->colour = 0x0000FF;
    Control& here = f.AddItem(20, 30, 10, 40);
    here.fader = &fader;
    here.title = "Cutoff";
    Control& there = f.AddItem(60, 30, 10, 40, 1);
    there.fader = &fader;
    BuildPageBackground(f.doc, f.view);
    // The fader picture is drawn into the background only for the control on the current page; the
    // page-1 control at x = 60 leaves gray.
    EXPECT_EQ(PagePixel(25, 50), kGreen);
    EXPECT_EQ(PagePixel(65, 50), kGray);
    // The title top is the control's y of 30 plus the style's y of -12.
    EXPECT_EQ(here.titleRect.top, 18);
    EXPECT_GT(CountColour(f.view.pageBackground, here.titleRect.left, 18, here.titleRect.right, 30, kRed), 0);
    // Every red pixel in the whole 328 x 248 background lies inside the title rectangle.
    EXPECT_EQ(CountColour(f.view.pageBackground, 0, 0, 328, 248, kRed),
              CountColour(f.view.pageBackground, here.titleRect.left, 18, here.titleRect.right, 30, kRed));
}

TEST(SwitchPage, TakesTheWindowSizeOfThePageAndKeepsEachScrollPosition) {
    PageFixture f;
    f.doc.pages[1].name = "Big";
    f.doc.pages[1].windowWidth = 400;
    f.doc.pages[1].windowHeight = 300;
    f.doc.pages[2].name = "Any size";
    Control& c = f.AddItem(50, 60, 10, 10, 2);
    f.view.pages[2].virtualWidth = 1000;
    // Page 2's scroll position is set before switching, and switching must keep it.
    f.view.pages[2].hPos = 0.25f;

    SwitchPage(f.doc, f.view, 1);
    EXPECT_EQ(f.doc.currentPage, 1);
    EXPECT_EQ(f.view.clientWidth, 400);
    EXPECT_EQ(f.view.clientHeight, 300);
    SwitchPage(f.doc, f.view, 2);
    EXPECT_EQ(f.view.clientWidth, 400);  // a page without a window size leaves it
    // The page-2 control is shifted left by hPos times the virtual width: 0.25 x 1000 = 250, so x
    // becomes -200.
    EXPECT_EQ(c.x, 50 - 250);
    EXPECT_EQ(c.y, 60);
    // An out-of-range page number leaves the current page unchanged.
    SwitchPage(f.doc, f.view, 20);
    EXPECT_EQ(f.doc.currentPage, 2);
}

TEST(PaintPage, DrawsInTableOrderOverTheBackground) {
    PageFixture f;
    ButtonLook& red = f.doc.buttonDefs.emplace_back();
    red.bitmap = Solid(10, 10, kRed);
    ButtonLook& blue = f.doc.buttonDefs.emplace_back();
    blue.bitmap = Solid(10, 10, kBlue);
    f.AddItem(10, 10, 10, 10).button = &red;
    f.AddItem(15, 10, 10, 10).button = &blue;
    BuildPageBackground(f.doc, f.view);
    RecordingScreen screen;
    // A single PaintPage presents the frame to the screen once.
    PaintPage(f.doc, f.view, &screen);
    EXPECT_EQ(screen.presents, 1);
    EXPECT_EQ(f.view.frameBuffer.at(12, 12), kRed);
    EXPECT_EQ(f.view.frameBuffer.at(17, 12), kBlue);  // the later control is on top
    EXPECT_EQ(f.view.frameBuffer.at(5, 5), kGray);
}

}  // namespace
}  // namespace varnox::test
