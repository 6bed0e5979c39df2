/*
 * Draws faders, knobs, buttons, lists, XY pads and labels into a PageView's frame buffer and
 * checks the resulting pixels and hit rectangles. Most tests set up a PageFixture page and call
 * BuildPageBackground and PaintPage to lay down the gray background and every shown control. They
 * then repaint one control through its own Paint function and read the frame. Numbered pictures
 * show which source pixel landed where, Solid pictures show which look was drawn, and the gray
 * page colour marks pixels left untouched.
 */
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "view/ControlPainting.h"
#include "view/PageComposition.h"

namespace varnox::test {
namespace {

// Fader at (30, 20): bar 4 x 50 at offset (2, 10), thumb 10 x 6 centred on (10, 20),
// travel 60, vertical.
struct FaderFixture : ::testing::Test {
    PageFixture f;
    FaderLook& def = f.doc.faderDefs.emplace_back();
    Control* c = nullptr;
    void SetUp() override {
        def.barbitmap = Numbered(4, 50);
        def.vbitmap = Solid(10, 6, kBlue);
        def.vbitmapX = 10;
        def.vbitmapY = 20;
        def.barX = 2;
        def.barY = 10;
        def.travel = 60;
        // The control is 20 x 100 at (30, 20), so the bar spans x 32..35 and y 30..79, and at full
        // scale the thumb's top is 20 + 20 - 3 = 37.
        c = &f.AddItem(30, 20, 20, 100);
        c->fader = &def;
    }
    void Paint(int value) {
        c->value = value;
        PaintFader(f.doc, f.view, *c, nullptr);
    }
    // Scans column 32, the bar's left edge, over the bar's 50 rows; the thumb, starting at x 35,
    // never reaches this column.
    int BarRows() const {  // bar picture rows visible in the frame
        int rows = 0;
        for (int y = 30; y < 80; ++y)
            if (f.view.frameBuffer.at(32, y) != kGray && f.view.frameBuffer.at(32, y) != kBlue) ++rows;
        return rows;
    }
};

// The bar rows and thumb top expected for one value.
struct FaderCase {
    int value;
    int barRows;
    int thumbTop;
};

class FaderPositions : public FaderFixture, public ::testing::WithParamInterface<FaderCase> {};

TEST_P(FaderPositions, BarFromTheBottomAndThumbOneTravelBelowTheOriginAtZero) {
    const FaderCase& p = GetParam();
    BuildPageBackground(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    Paint(100000);
    // Painting full scale first proves that a smaller value erases both the longer bar and the old
    // thumb.
    Paint(p.value);  // redrawn over the full-scale picture: nothing of it may stay
    EXPECT_EQ(BarRows(), p.barRows);
    if (p.barRows > 0) {
        // The bottom frame row 79 always shows the picture's last row 49, so the bar is revealed
        // from the bottom up, and the top shown row 80 - barRows shows picture row 50 - barRows.
        EXPECT_EQ(f.view.frameBuffer.at(32, 79), NumberedPixel(0, 49));
        EXPECT_EQ(f.view.frameBuffer.at(33, 80 - p.barRows), NumberedPixel(1, 50 - p.barRows));
    }
    // 60 blue pixels is exactly one 10 x 6 thumb, so nothing of the thumb from the full-scale
    // paint remains.
    EXPECT_EQ(CountColour(f.view.frameBuffer, 0, 0, 320, 240, kBlue), 60);
    EXPECT_EQ(f.view.frameBuffer.at(35, p.thumbTop), kBlue);
    EXPECT_EQ(f.view.frameBuffer.at(44, p.thumbTop + 5), kBlue);
    // The hit rectangle is the union of the bar at x 32 and the thumb ending at x 45, stretched to
    // wherever the thumb sits.
    EXPECT_EQ(c->hitRect.left, 32);  // thumb and bar together
    EXPECT_EQ(c->hitRect.top, std::min(30, p.thumbTop));
    EXPECT_EQ(c->hitRect.right, 45);
    EXPECT_EQ(c->hitRect.bottom, std::max(80, p.thumbTop + 6));
}

INSTANTIATE_TEST_SUITE_P(Cases, FaderPositions,
                         ::testing::Values(FaderCase{0, 0, 97}, FaderCase{50000, 25, 67}, FaderCase{100000, 50, 37}));

TEST_F(FaderFixture, HorizontalBarGrowsFromTheLeftAndThumbMovesRight) {
    def.orientation = 1;
    def.barbitmap = Numbered(50, 4);
    def.travel = 40;
    BuildPageBackground(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    // Half of the 40 travel moves the thumb 20 to the right, and half of the 50 columns, 25, are
    // shown from the left.
    Paint(50000);
    EXPECT_EQ(f.view.frameBuffer.at(32, 30), NumberedPixel(0, 0));
    EXPECT_EQ(f.view.frameBuffer.at(32 + 24, 30), NumberedPixel(24, 0));
    // Column 57 is the first past the 25 shown columns, so it keeps the background.
    EXPECT_EQ(f.view.frameBuffer.at(32 + 25, 31), kGray);
    // Thumb corner (30 + 10 - 5 + 20, 20 + 20 - 3).
    EXPECT_EQ(f.view.frameBuffer.at(55, 37), kBlue);
    EXPECT_EQ(f.view.frameBuffer.at(54, 37), kGray);
}

TEST_F(FaderFixture, HoverPictureGoesUnderBarAndThumb) {
    def.hoverbitmap = Solid(20, 100, kGreen);
    BuildPageBackground(f.doc, f.view);
    c->hover = 1;
    Paint(100000);
    // The hover picture is drawn at the control's origin, and the thumb at (35, 37) is still blue
    // on top of it.
    EXPECT_EQ(f.view.frameBuffer.at(30, 20), kGreen);
    EXPECT_EQ(f.view.frameBuffer.at(35, 37), kBlue);
    c->hover = 0;
    Paint(100000);
    // Without hover the same pixel shows the background again, so each paint restores the area
    // under the control.
    EXPECT_EQ(f.view.frameBuffer.at(30, 20), kGray);
}

TEST_F(FaderFixture, FixedPositionWinsAndOtherPagesAreNotDrawn) {
    BuildPageBackground(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    c->hasFixedValue = 1;
    c->fixedValue = 0;
    Paint(100000);
    // The fixed value replaces the value passed to Paint, so the thumb lands at 97, the zero
    // position.
    EXPECT_EQ(c->value, 0);
    EXPECT_EQ(f.view.frameBuffer.at(35, 97), kBlue);

    c->page = 1;
    c->hasFixedValue = 0;
    const std::vector<uint32_t> before = f.view.frameBuffer.pixels;
    Paint(100000);
    // A control on a page other than the current one leaves every frame pixel as it was.
    EXPECT_EQ(f.view.frameBuffer.pixels, before);
}

TEST_F(FaderFixture, DrawingWithAScreenPresentsTheFrame) {
    BuildPageBackground(f.doc, f.view);
    RecordingScreen screen;
    PaintFader(f.doc, f.view, *c, &screen);
    // Passing a screen presents the frame once for each paint.
    EXPECT_EQ(screen.presents, 1);
    RedrawControl(f.doc, f.view, *c, &screen);
    EXPECT_EQ(screen.presents, 2);
    c->page = 3;  // not shown: still presented
    RedrawControl(f.doc, f.view, *c, &screen);
    EXPECT_EQ(screen.presents, 3);
}

TEST_F(FaderFixture, SeqTempoFollowsTheDrawnOutput) {
    c->seqCommand = 4;
    // With seqCommand 4 the drawn output sets the document tempo, held within 1 to 500, so 0
    // becomes 1 and 900 becomes 500.
    for (auto [out, tempo] : {std::pair{140, 140.0f}, {0, 1.0f}, {900, 500.0f}}) {
        c->lastSlotValue = out;
        Paint(0);
        EXPECT_EQ(f.doc.seqTempo, tempo);
    }
}

// Knob strips whose pixels tell their column: frame f starts at column 8 f.
struct KnobCase {
    const char* name;
    int value;
    int encoder, encoderPos;
    int frame;
};

class KnobFrames : public ::testing::TestWithParam<KnobCase> {};

TEST_P(KnobFrames, ShowsTheFrameOfTheValue) {
    const KnobCase& k = GetParam();
    PageFixture f;
    KnobLook& def = f.doc.knobDefs.emplace_back();
    // The strip holds 64 frames of 8 x 8 side by side, 512 pixels wide.
    def.vbitmap = Numbered(64 * 8, 8);
    def.frames = 64;
    def.frameWidth = def.frameHeight = 8;
    def.encoder = k.encoder;
    Control& c = f.AddItem(10, 10, 8, 8);
    c.knob = &def;
    c.value = k.value;
    c.encoderPos = k.encoderPos;
    BuildPageBackground(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    // The frame's first and last pixels prove that exactly the 8 x 8 frame starting at column 8 ×
    // frame is copied to the control.
    EXPECT_EQ(f.view.frameBuffer.at(10, 10), NumberedPixel(8 * k.frame, 0));
    EXPECT_EQ(f.view.frameBuffer.at(17, 17), NumberedPixel(8 * k.frame + 7, 7));
    EXPECT_EQ(f.view.frameBuffer.at(18, 10), kGray);
    // Nothing is drawn beyond the control's 8 pixels, and those same 8 pixels bound the hit
    // rectangle.
    EXPECT_EQ(c.hitRect.right, 18);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnobFrames,
                         ::testing::Values(KnobCase{"zero", 0, 0, 0, 0}, KnobCase{"half", 50000, 0, 0, 32},
                                           KnobCase{"full", 100000, 0, 0, 63},
                                           KnobCase{"beyond_full", 250000, 0, 0, 63},
                                           KnobCase{"encoder_wraps", 0, 1, 65, 1},
                                           KnobCase{"encoder_negative", 0, 1, -1, 63}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KnobStrip, VerticalStripRunsDownAndSquareStripIsOneFrame) {
    PageFixture f;
    KnobLook& tall = f.doc.knobDefs.emplace_back();
    tall.vbitmap = Numbered(8, 4 * 8);
    tall.frames = 4;
    tall.frameWidth = tall.frameHeight = 8;
    Control& a = f.AddItem(10, 10, 8, 8);
    a.knob = &tall;
    a.value = 100000;
    KnobLook& square = f.doc.knobDefs.emplace_back();
    square.vbitmap = Numbered(8, 8);
    square.frames = 4;
    square.frameWidth = square.frameHeight = 8;
    Control& b = f.AddItem(40, 10, 8, 8);
    b.knob = &square;
    b.value = 100000;
    BuildPageBackground(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    // The tall strip stacks its four frames downwards, so full scale shows the fourth frame, which
    // starts at row 24.
    EXPECT_EQ(f.view.frameBuffer.at(10, 10), NumberedPixel(0, 24));
    // The square picture holds only one frame, so full scale still shows that single picture even
    // though frames is 4.
    EXPECT_EQ(f.view.frameBuffer.at(47, 17), NumberedPixel(7, 7));
}

struct ButtonFixture : ::testing::Test {
    PageFixture f;
    ButtonLook& def = f.doc.buttonDefs.emplace_back();
    Control* c = nullptr;
    void SetUp() override {
        def.bitmap = Solid(30, 20, kRed);
        def.vbitmap = Solid(30, 20, kBlue);
        def.hoverbitmap = Solid(30, 20, kGreen);
        c = &f.AddItem(50, 40, 30, 20);
        c->button = &def;
        // A plain button has one cell the size of the control.
        c->cellW = 30;
        c->cellH = 20;
        BuildPageBackground(f.doc, f.view);
        PaintPage(f.doc, f.view, nullptr);
    }
    void Paint() { PaintButton(f.doc, f.view, *c, nullptr); }
    void MakePlane() {
        def.plane = 1;
        def.planeCols = 3;
        def.planeRows = 2;
        c->cellW = 10;
        c->cellH = 10;
    }
    // Samples the centre of a 10 x 10 cell of the plane button placed at (50, 40).
    uint32_t Cell(int col, int row) const { return f.view.frameBuffer.at(50 + col * 10 + 5, 40 + row * 10 + 5); }
};

TEST_F(ButtonFixture, PlainButtonShowsOffOnAndHover) {
    struct {
        int value, hover;
        uint32_t shown;
    } cases[] = {{0, 0, kRed},       {49999, 0, kRed}, {50000, 0, kBlue},
                 {100000, 0, kBlue}, {0, 1, kGreen},   {100000, 1, kBlue}};
    for (auto k : cases) {
        c->value = k.value;
        c->hover = k.hover;
        Paint();
        EXPECT_EQ(f.view.frameBuffer.at(60, 50), k.shown) << k.value << " hover " << k.hover;
    }
    EXPECT_EQ(c->hitRect.left, 50);
    EXPECT_EQ(c->hitRect.bottom, 60);
}

TEST_F(ButtonFixture, WithoutRefreshBackgroundTheOffPictureShowsThroughMagenta) {
    // A magenta pixel in the on picture is not drawn.
    def.vbitmap->at(0, 0) = kMagenta;
    c->value = 0;
    Paint();
    c->value = 100000;
    Paint();
    // Without refreshBackground the red off picture painted first shows through the magenta pixel.
    EXPECT_EQ(f.view.frameBuffer.at(50, 40), kRed);
    def.refreshBackground = 1;
    Paint();
    // With refreshBackground the background is restored before the on picture is drawn, so gray
    // shows through instead.
    EXPECT_EQ(f.view.frameBuffer.at(50, 40), kGray);
}

TEST_F(ButtonFixture, PlaneButtonDrawsCells) {
    MakePlane();
    c->value = 100000;
    c->cellCol = 2;
    c->cellRow = 1;
    // The on picture appears only in the cell chosen by cellCol and cellRow, and every other cell
    // shows the off picture.
    Paint();
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(Cell(col, row), col == 2 && row == 1 ? kBlue : kRed) << col << "," << row;

    c->hover = 1;  // the hover look of the cell under the mouse
    c->hoverCol = 0;
    c->hoverRow = 1;
    Paint();
    EXPECT_EQ(Cell(0, 1), kGreen);
    EXPECT_EQ(Cell(1, 1), kRed);
    c->hoverCol = 2;  // over the selected cell while on: the on look stays
    Paint();
    EXPECT_EQ(Cell(2, 1), kBlue);
}

TEST_F(ButtonFixture, PlaneButtonDrawsWholeCellsOnlyWhenOffToo) {
    MakePlane();  // 3 x 2 cells of 10 x 10 in a picture with two spare columns and a spare row
    def.bitmap = Solid(32, 21, kRed);
    for (int value : {0, 100000}) {
        c->value = value;
        Paint();
        EXPECT_EQ(Cell(1, 0), kRed) << value;
        // Only the 30 x 20 that whole cells cover is drawn, so the spare column at x 80 and the
        // spare row at y 60 keep the background.
        EXPECT_EQ(f.view.frameBuffer.at(50 + 30, 45), kGray) << value;
        EXPECT_EQ(f.view.frameBuffer.at(55, 40 + 20), kGray) << value;
    }
}

TEST_F(ButtonFixture, PlaneFinerThanItsPictureDrawsNoEmptyCells) {
    def.plane = 1;
    def.planeCols = def.planeRows = 1 << 30;  // cells of 0 x 0 pixels
    def.refreshBackground = 1;                // clears the plain look drawn before
    c->cellW = c->cellH = 0;
    for (int value : {0, 100000}) {
        c->value = value;
        Paint();
        // Neither state draws any pixel of the off picture when every cell is empty.
        EXPECT_EQ(CountColour(f.view.frameBuffer, 50, 40, 80, 60, kRed), 0) << value;
    }
}

TEST_F(ButtonFixture, OneStatePlaneShowsItsCellOnlyWhileHeld) {
    MakePlane();
    def.oneState = 1;
    def.refreshBackground = 1;
    c->value = 100000;
    c->cellCol = 1;
    Paint();
    // A one-state plane leaves the selected cell empty while it is not being dragged, even at full
    // value.
    EXPECT_EQ(Cell(1, 0), kGray);
    c->dragging = 1;
    Paint();
    EXPECT_EQ(Cell(1, 0), kBlue);
}

TEST(NavigationButton, IsDrawnOnEveryJumpTargetPage) {
    PageFixture f;
    ButtonLook& def = f.doc.buttonDefs.emplace_back();
    def.bitmap = Solid(10, 10, kRed);
    f.doc.pages[1].name = "Two";
    f.doc.pages[2].name = "Three";
    Control& nav = f.AddItem(5, 5, 10, 10, 1);
    nav.button = &def;
    nav.gotoPage = 1;
    f.doc.pages[0].isJumpTarget = 1;
    // The button lives on page 1, and because page 0 is marked as a jump target it is drawn there
    // as well, but not on page 2.
    for (auto [page, drawn] : {std::pair{0, true}, {1, true}, {2, false}}) {
        f.doc.currentPage = page;
        BuildPageBackground(f.doc, f.view);
        PaintPage(f.doc, f.view, nullptr);
        EXPECT_EQ(f.view.frameBuffer.at(6, 6) == kRed, drawn) << "page " << page;
    }
}

struct ListFixture : ::testing::Test {
    PageFixture f;
    ListLook& def = f.doc.listDefs.emplace_back();
    Control* c = nullptr;
    void SetUp() override {
        def.vbitmap = Solid(20, 10, kBlue);
        def.hoverbitmap = Solid(20, 10, kGreen);
        c = &f.AddItem(10, 10, 20, 10);
        c->list = &def;
        BuildPageBackground(f.doc, f.view);
    }
};

TEST_F(ListFixture, OpenLooksWinOverHover) {
    // An open list shows its open picture whatever the hover, while a closed list shows the hover
    // picture only with hover and nothing otherwise.
    for (auto [open, hover, shown] : {std::tuple{0, 0, kGray}, {0, 1, kGreen}, {1, 1, kBlue}, {1, 0, kBlue}}) {
        c->listOpen = static_cast<uint8_t>(open);
        c->hover = hover;
        PaintList(f.doc, f.view, *c, nullptr);
        EXPECT_EQ(f.view.frameBuffer.at(15, 15), shown) << open << hover;
    }
}

TEST_F(ListFixture, FullScaleOnA127ListShows127) {
    c->rangeLo = 0;
    c->rangeHi = 128;
    c->value = 100000;
    PaintList(f.doc, f.view, *c, nullptr);
    // On a 0..128 range full scale is pulled back to the value of 127: 127 × 100000 / 128 =
    // 99218.75, stored as 99219.
    EXPECT_EQ(c->value, 99219);
    c->rangeHi = 127;
    c->value = 100000;
    PaintList(f.doc, f.view, *c, nullptr);
    // On a 0..127 range full scale is kept.
    EXPECT_EQ(c->value, 100000);
}

// XY pad at (20, 20), area (5, 5) 40 x 30, pad picture 80 x 60 (twice the area): the
// picture's centre (40, 30) follows the position.
struct XyCase {
    const char* name;
    int value, value2;
    int cx, cy;  // where the picture's centre lands, relative to the area
    int w, h;    // size of the drawn rectangle
};

class XyPanning : public ::testing::TestWithParam<XyCase> {};

TEST_P(XyPanning, CentreSitsAtThePadPosition) {
    const XyCase& k = GetParam();
    PageFixture f;
    XyLook& def = f.doc.xyDefs.emplace_back();
    def.vbitmap = Numbered(80, 60);
    def.areaX = def.areaY = 5;
    def.areaWidth = 40;
    def.areaHeight = 30;
    Control& c = f.AddItem(20, 20, 50, 40);
    c.xy = &def;
    c.value = k.value;
    c.value2 = k.value2;
    BuildPageBackground(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    // The area starts at (25, 25), and the picture's centre moves from 0 to 40 across with value
    // and from 30 up to 0 with value2.
    EXPECT_EQ(f.view.frameBuffer.at(25 + k.cx, 25 + k.cy), NumberedPixel(40, 30));
    EXPECT_EQ(c.hitRect.left, 25);
    EXPECT_EQ(c.hitRect.right - c.hitRect.left, k.w);
    EXPECT_EQ(c.hitRect.bottom - c.hitRect.top, k.h);
    // Nothing is drawn above or to the left of the area, nor past the drawn rectangle.
    EXPECT_EQ(f.view.frameBuffer.at(24, 24), kGray);
    EXPECT_EQ(f.view.frameBuffer.at(25 + k.w, 25 + k.h), kGray);
}

INSTANTIATE_TEST_SUITE_P(Cases, XyPanning,
                         ::testing::Values(XyCase{"centre", 50000, 50000, 20, 15, 40, 30},
                                           XyCase{"top_right", 100000, 100000, 40, 0, 41, 30},
                                           XyCase{"bottom_left", 0, 0, 0, 30, 40, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelDrawing, DrawsTheTitleOnly) {
    PageFixture f;
    LabelLook& def = f.doc.labelDefs.emplace_back();
    def.text = std::make_unique<TextStyle>();
    // This colour, 0x0000FF, comes out as red pixels inside the title rectangle.
    def.text->colour = 0x0000FF;
    Control& c = f.AddItem(10, 10, 1, 1);
    c.label = &def;
    c.title = "Filter";
    c.seqCommand = 4;
    c.lastSlotValue = 300;
    BuildPageBackground(f.doc, f.view);
    PaintPage(f.doc, f.view, nullptr);
    EXPECT_GT(
        CountColour(f.view.frameBuffer, c.titleRect.left, c.titleRect.top, c.titleRect.right, c.titleRect.bottom, kRed),
        0);
    EXPECT_EQ(f.doc.seqTempo, 120.0f);  // labels never set the tempo
}

}  // namespace
}  // namespace varnox::test
