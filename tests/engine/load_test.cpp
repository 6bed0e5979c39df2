/*
 * Tests load-time preparation of a mixer document, from single steps up to a whole load.
 * SizeControls takes control sizes and positions from their pictures. SizeScrollBars builds turned
 * copies of scroll-bar pictures and their part lengths. StretchPicture and StretchStrip scale
 * pictures with nearest neighbours, and ApplyStretch scales offsets along with them.
 * BuildSequencerTracks collects step controls into tracks. LoadMixer runs on fixture files and
 * must leave the right page, window title, default values, assembled messages and ID-conflict
 * warning.
 */
#include <gtest/gtest.h>

#include "document/ControlSizes.h"
#include "document/SequencerTracks.h"
#include "document/Stretch.h"
#include "engine/EngineTestSupport.h"
#include "engine/LoadMixer.h"

namespace varnox {
namespace {

using test::Out;
using test::TestDocument;

// Builds an opaque picture of the given size in one fill colour, so only its dimensions matter to
// the sizing code.
Picture MakePicture(int w, int h, uint32_t fill = 0xFF112233u) { return std::make_unique<Bitmap>(w, h, fill); }

// The knob strip of 320 by 32 with 10 frames gives 32-pixel frames. The knob is then centred on
// its given point, so 100,50 becomes 84,34, and baseX follows x. A vertical fader's travel is its
// picture height of 150, a horizontal one's is the width of 20. A list with no picture still gets
// a 1 by 1 box.
TEST(SizeControls, TakesSizesFromThePictures) {
    TestDocument t;
    t.knob->vbitmap = MakePicture(320, 32);
    t.knob->frames = 10;
    Control& knob = t.Add([&] {
        Control item;
        item.knob = t.knob;
        item.x = 100;
        item.y = 50;
        return item;
    }());
    t.planeButton->bitmap = MakePicture(100, 60);
    Control& plane = t.PlaneButton();
    t.fader->bitmap = MakePicture(20, 150);
    t.fader->barbitmap = MakePicture(5, 5);
    Control& fader = t.Fader();
    FaderLook& horizontal = t.doc.faderDefs.emplace_back();
    horizontal.bitmap = MakePicture(20, 150);
    horizontal.orientation = 1;
    Control& across = t.Fader();
    across.fader = &horizontal;
    Control& bare = t.List();
    SizeControls(t.doc);

    EXPECT_EQ(knob.w, 32);
    EXPECT_EQ(knob.h, 32);
    EXPECT_EQ(t.knob->frameWidth, 32);
    EXPECT_EQ(knob.x, 84);
    EXPECT_EQ(knob.y, 34);
    EXPECT_EQ(knob.baseX, 84);
    EXPECT_EQ(plane.cellW, 25);
    EXPECT_EQ(plane.cellH, 20);
    EXPECT_EQ(fader.w, 20);  // the last present picture counts
    EXPECT_EQ(t.fader->travel, 150);
    EXPECT_EQ(horizontal.travel, 20);
    EXPECT_EQ(bare.w, 1);
    EXPECT_EQ(bare.h, 1);
}

// A frame count of 0 is taken as a single frame, so the whole 64-pixel width is one frame.
TEST(SizeControls, KnobWithoutFramesIsOneFrame) {
    TestDocument t;
    t.knob->vbitmap = MakePicture(64, 32);
    t.knob->frames = 0;
    Control item;
    item.knob = t.knob;
    Control& knob = t.Add(std::move(item));
    SizeControls(t.doc);
    EXPECT_EQ(knob.w, 64);
}

// The turned copy is the transpose: 40 by 8 becomes 8 by 40, and pixel (3,1) moves to (1,3). The
// end length copies the start length of 6, and the middle is 40 - 6 - 6 = 28. With no vertical
// picture, no turned vertical copy is made.
TEST(SizeScrollBars, MakesTransposedCopiesAndBarLengths) {
    Document doc;
    ScrollBarLook& scroll = doc.scrollDefs.emplace_back();
    scroll.bitmap = MakePicture(40, 8);
    scroll.bitmap->at(3, 1) = 0xFFFF00FFu;
    scroll.startLen = 6;
    SizeScrollBars(doc);
    ASSERT_TRUE(scroll.bitmapTurned);
    EXPECT_EQ(scroll.bitmapTurned->width, 8);
    EXPECT_EQ(scroll.bitmapTurned->height, 40);
    EXPECT_EQ(scroll.bitmapTurned->at(1, 3), 0xFFFF00FFu);
    EXPECT_EQ(scroll.barLength, 40);
    EXPECT_EQ(scroll.barThickness, 8);
    EXPECT_EQ(scroll.endLen, 6);
    EXPECT_EQ(scroll.middleLen, 28);
    EXPECT_FALSE(scroll.vbitmapTurned);
}

// For strips, square frames are scaled by one factor only, along the strip's direction. Horizontal
// 320 by 32 has 32 by 32 frames, so fx 1.5 gives 480 by 48. Non-square frames scale each axis by
// its own factor. A result never drops below 1 pixel, and a huge result leaves the picture
// untouched.
TEST(Stretch, ScalesPicturesAndStripsWithNearestNeighbours) {
    struct Case {
        int w, h, frames;
        float fx, fy;
        int expectedW, expectedH;
    } cases[] = {
        {10, 10, 1, 2.0f, 1.5f, 20, 15},
        {10, 10, 1, 0.01f, 0.0f, 1, 1},      // at least 1
        {320, 32, 10, 1.5f, 9.0f, 480, 48},  // square horizontal frames: fx only
        {320, 20, 10, 1.5f, 2.0f, 480, 40},  // non-square horizontal frames
        {32, 320, 10, 9.0f, 0.5f, 16, 160},  // square vertical frames: fy only
        {20, 320, 10, 2.0f, 0.5f, 40, 160},
        {32, 32, 4, 2.0f, 2.0f, 32, 32},        // square picture with frames keeps its size
        {8, 8, 1, 100000.0f, 100000.0f, 8, 8},  // absurd size refused
    };
    for (const auto& c : cases) {
        Bitmap picture(c.w, c.h, 0xFF000000u);
        picture.at(0, 0) = 0xFFFF00FFu;
        // A single-frame picture is scaled as a whole; only strips need per-frame handling.
        if (c.frames <= 1)
            StretchPicture(picture, c.fx, c.fy);
        else
            StretchStrip(picture, c.fx, c.fy, c.frames);
        EXPECT_EQ(picture.width, c.expectedW) << c.w << "x" << c.h << " / " << c.frames;
        EXPECT_EQ(picture.height, c.expectedH) << c.w << "x" << c.h << " / " << c.frames;
        // Nearest-neighbour scaling may only copy source colours, and the top-left pixel must stay
        // magenta.
        for (uint32_t pixel : picture.pixels) {
            ASSERT_TRUE(pixel == 0xFFFF00FFu || pixel == 0xFF000000u);  // no blended colours
        }
        EXPECT_EQ(picture.at(0, 0), 0xFFFF00FFu);
    }
}

// Horizontal offsets and widths follow stretchX: vbitmapX 5 becomes 10 and the 10-pixel picture
// becomes 20. Vertical ones like barY and the travel of a vertical fader follow stretchY, which is
// not set here, so they keep their values. The XY area height 101 times 0.5 rounds to 51.
TEST(ApplyStretch, ScalesOffsetsOfStretchedDefinitions) {
    TestDocument t;
    t.fader->stretchX = 2.0f;
    t.fader->vbitmapX = 5;
    t.fader->barY = 7;
    t.fader->travel = 100;
    t.fader->bitmap = MakePicture(10, 100);
    t.xy->stretchY = 0.5f;
    t.xy->areaHeight = 101;
    ApplyStretch(t.doc);
    EXPECT_EQ(t.fader->vbitmapX, 10);
    EXPECT_EQ(t.fader->barY, 7);
    EXPECT_EQ(t.fader->travel, 100);  // vertical: scaled by stretchY
    EXPECT_EQ(t.fader->bitmap->width, 20);
    EXPECT_EQ(t.xy->areaHeight, 51);  // 50.5 rounds away from zero
}

// Steps join their track in document order, so a comes before b. The play button carries a
// command, so it adds no step. Sequencer number 9999 lies outside the table and is passed over.
TEST(BuildSequencerTracks, FillsTracksInTableOrder) {
    TestDocument t;
    Control& a = t.Fader();
    a.seqNumber = 2;
    a.seqTrack = 3;
    Control& b = t.Fader();
    b.seqNumber = 2;
    b.seqTrack = 3;
    Control& play = t.Button();
    play.seqNumber = 2;
    play.seqCommand = 2;
    Control& beyond = t.Fader();
    beyond.seqNumber = 9999;
    BuildSequencerTracks(t.doc);
    const StepSequencer& seq = t.doc.seqs[2];
    EXPECT_EQ(seq.maxTrack, 3);
    ASSERT_EQ(seq.tracks[3].count, 2);
    EXPECT_EQ(seq.tracks[3].items[0], &a);
    EXPECT_EQ(seq.tracks[3].items[1], &b);
}

// The fixture opens on its third page, index 2, and the title joins the mixer name and the page
// name. Value 50000 is half of full scale 100000, which gives 0x40 on a 0..7F range. Default 100
// of 0..128 is 100 * 100000 / 128 = 78125, sent as 0x64. Two controls share the ID #vol, and both
// are listed with their file lines.
TEST(LoadMixer, PreparesTheDocumentForTheWindow) {
    Document doc;
    const LoadResult result = LoadMixer(doc, VARNOX_FIXTURES "/engine/third-page.mixer", LoadOptions{});
    ASSERT_TRUE(result.fileRead);
    EXPECT_EQ(doc.currentPage, 2);
    EXPECT_EQ(result.windowTitle, "Grid test - Third");
    EXPECT_EQ(doc.pages[2].windowWidth, 600);
    EXPECT_EQ(doc.pages[2].windowHeight, 400);
    ASSERT_GE(doc.itemCount(), 3);
    EXPECT_EQ(doc.items[0].x, 20);
    EXPECT_EQ(doc.items[0].baseX, 20);
    EXPECT_EQ(doc.items[0].y, 20);
    // Every control starts at its default, assembled but not sent.
    EXPECT_EQ(doc.items[0].value, 50000);
    EXPECT_EQ(Out(doc.items[0].messages[0]), "B0 07 40");
    EXPECT_EQ(doc.items[1].value, 78125);  // default 100 of 0..128
    EXPECT_EQ(Out(doc.items[1].messages[0]), "B0 08 64");
    EXPECT_EQ(doc.items[0].idConflict, 1);
    EXPECT_EQ(result.idWarning,
              "Conflict in numbers of Object's ID:\r\nEach object must have different ID to correctly work with "
              "snapshot and with parameter saving.\r\nLine: 6     Object ID: #vol\r\nLine: 7     Object ID: #vol\r\n");
    EXPECT_EQ(doc.seqs[1].tracks[1].count, 1);
}

// Page 2 is taken as asked. Page 7 is refused, so the mixer stays on page 2.
TEST(LoadMixer, StartsOnTheAskedPageWhenItHasAName) {
    Document doc;
    LoadOptions options;
    options.startPage = 2;
    LoadMixer(doc, VARNOX_FIXTURES "/engine/third-page.mixer", options);
    EXPECT_EQ(doc.currentPage, 2);
    options.startPage = 7;
    LoadMixer(doc, VARNOX_FIXTURES "/engine/third-page.mixer", options);
    EXPECT_EQ(doc.currentPage, 2);
}

// Failing to read the file still clears the document, even the item that was there before. It
// falls back to the default title and the first page.
TEST(LoadMixer, UnreadableFileGivesAnEmptyMixer) {
    Document doc;
    doc.items.emplace_back();
    const LoadResult result = LoadMixer(doc, VARNOX_FIXTURES "/engine/no-such.mixer", LoadOptions{});
    EXPECT_FALSE(result.fileRead);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(doc.itemCount(), 0);
    EXPECT_EQ(result.windowTitle, "Varnox 1.18");
    EXPECT_EQ(doc.currentPage, 0);
}

}  // namespace
}  // namespace varnox
