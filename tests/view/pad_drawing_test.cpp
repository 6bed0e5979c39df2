/*
 * Checks how the text pad is drawn in software into the back buffer of a 320 x 240 canvas. It
 * covers caret and selection row backgrounds, text colours per line kind, the block and underline
 * caret, the scroll bars that appear when content overflows, and that only the rows in view are
 * drawn. Each test builds a DrawFixture, sets TextPad fields directly, calls DrawPad, then reads
 * back-buffer pixels masked to their low 24 bits. Cell() samples the middle of a character cell,
 * so a colour is read away from the cell's borders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/LineKind.h"
#include "monitor/TextPad.h"
#include "view/PadDrawing.h"
#include "view/ViewTestSupport.h"

namespace varnox {
namespace {

using test::CountColour;

// Expected background colours, compared against the low 24 bits that Pixel() returns.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kCaretRow = 0x3F3F3F;
constexpr uint32_t kSelectedRow = 0x1F1F1F;
constexpr uint32_t kSelectedText = 0x00007F;

// A shown pad of 200 x 100 pixels on a 320 x 240 screen, in the pad's own font.
struct DrawFixture {
    PadCanvas canvas;
    TextPad pad;
    // Cell size copied from the pad after InitMetrics, so tests can turn columns and rows into
    // pixel positions.
    int cw = 0, ch = 0;
    explicit DrawFixture(std::vector<std::string> lines = {}, int width = 200, int height = 100) {
        test::EnsureGuiApp();
        CreatePadCanvas(canvas, 320, 240);
        // The pad's cell metrics come from the cell measured on the canvas's font, and they are
        // set before the pad is resized.
        const PadCell cell = MeasurePadCell(canvas);
        pad.InitMetrics(cell.width, cell.height);
        cw = pad.charWidth;
        ch = pad.charHeight;
        pad.Resize(width, height);
        pad.shown = true;
        // Each line is moved into the store with kind 0; the colour tests overwrite the kind per
        // line afterwards.
        for (std::string& line : lines) pad.store.AddLine(std::move(line), 0);
    }
    void Draw(bool colour = false) { DrawPad(pad, canvas, colour); }
    // The top byte is masked off, so comparisons see only the low 24 colour bits.
    uint32_t Pixel(int x, int y) const { return canvas.backBuffer.at(x, y) & 0xFFFFFFu; }
    // The middle of a cell.
    uint32_t Cell(int col, int row) const { return Pixel(col * cw + cw / 2, row * ch + ch / 2); }
};

TEST(PadDrawing, CellIsMeasuredFromTheFont) {
    DrawFixture f;
    EXPECT_GT(f.cw, 3);
    EXPECT_GT(f.ch, 6);
}

// The anchor (column 3) lies after the end (column 1), so the drawn selection must order its ends:
// it covers columns 1 and 2. The caret sits on row 2 at column 12, past the end of the 8-character
// line.
TEST(PadDrawing, RowBackgroundsAndSelectedColumns) {
    DrawFixture f({"        ", "        ", "        "});
    f.pad.caretRow = 2;
    f.pad.caretCol = 12;
    f.pad.anchorSet = f.pad.endSet = true;
    f.pad.anchorLine = f.pad.endLine = 0;
    f.pad.anchorCol = 3;
    f.pad.endCol = 1;
    f.Draw();
    // Columns 1 and 2 only; the line's other characters on black, the rest of the row grey.
    EXPECT_EQ(f.Cell(0, 0), kBlack);
    EXPECT_EQ(f.Cell(1, 0), kSelectedText);
    EXPECT_EQ(f.Cell(2, 0), kSelectedText);
    EXPECT_EQ(f.Cell(3, 0), kBlack);
    // Column 10 lies past the line's 8 characters but on a selected row, so it gets the
    // selected-row colour, not the selected-text colour.
    EXPECT_EQ(f.Cell(10, 0), kSelectedRow);
    EXPECT_EQ(f.Cell(1, 1), kBlack);
    EXPECT_EQ(f.Cell(1, 2), kCaretRow);
    // Row 4 has no line and no caret, so it stays black.
    EXPECT_EQ(f.Cell(1, 4), kBlack);

    // Three lines ending at column 1: the middle line whole, column 0 of the last.
    f.pad.endLine = 2;
    f.pad.caretRow = 3;
    f.Draw();
    EXPECT_EQ(f.Cell(2, 0), kBlack);
    EXPECT_EQ(f.Cell(3, 0), kSelectedText);
    EXPECT_EQ(f.Cell(0, 1), kSelectedText);
    EXPECT_EQ(f.Cell(7, 1), kSelectedText);
    // Column 9 is past the middle line's 8 characters, so only the row colour shows there.
    EXPECT_EQ(f.Cell(9, 1), kSelectedRow);
    EXPECT_EQ(f.Cell(0, 2), kSelectedText);
    EXPECT_EQ(f.Cell(1, 2), kBlack);
}

TEST(PadDrawing, LineColoursFollowTheKindInColourMode) {
    DrawFixture f({"ctrl B0 7 100", "noteon 90 60 100"});
    f.pad.store.lines[0].kind = kKindCtrl;
    f.pad.store.lines[1].kind = kKindNoteOn;
    // The caret is moved to row 4 so that neither text row carries the caret background.
    f.pad.caretRow = 4;
    // The measured region spans 13 columns, the length of the first line.
    const int w = 13 * f.cw;
    f.Draw(true);
    EXPECT_GT(CountColour(f.canvas.backBuffer, 0, 0, w, f.ch, 0xC0C000), 10);
    EXPECT_GT(CountColour(f.canvas.backBuffer, 0, f.ch, w, 2 * f.ch, 0x00C0C0), 10);
    // Without colour mode, every kind is drawn in 0xC0C0C0, so the ctrl colour disappears from row
    // 0.
    f.Draw(false);
    EXPECT_EQ(CountColour(f.canvas.backBuffer, 0, 0, w, f.ch, 0xC0C000), 0);
    EXPECT_GT(CountColour(f.canvas.backBuffer, 0, 0, w, f.ch, 0xC0C0C0), 10);

    EXPECT_EQ(PadTextPixel(kKindTempo, true) & 0xFFFFFF, 0xFF8000u);
    EXPECT_EQ(PadTextPixel(kKindEnd, true) & 0xFFFFFF, 0xFF0000u);
    // An unknown kind falls back to the default text colour.
    EXPECT_EQ(PadTextPixel(0x1234, true) & 0xFFFFFF, 0xC0C0C0u);
}

TEST(PadDrawing, BlockCaretInOverwriteModeUnderlineInInsertMode) {
    DrawFixture f;
    f.pad.caretRow = 1;
    f.pad.caretCol = 2;
    f.pad.caretShown = 1;
    const int left = 2 * f.cw, top = f.ch;
    f.Draw();
    // The caret row's grey inverted, and the black first pixel row of the next row.
    EXPECT_EQ(CountColour(f.canvas.backBuffer, left, top, left + f.cw + 1, top + f.ch, 0xC0C0C0), (f.cw + 1) * f.ch);
    EXPECT_EQ(CountColour(f.canvas.backBuffer, left, top + f.ch, left + f.cw + 1, top + f.ch + 1, 0xFFFFFF), f.cw + 1);
    f.pad.insertMode = true;
    f.Draw();
    // In insert mode only three pixel rows of the caret cell are inverted.
    EXPECT_EQ(CountColour(f.canvas.backBuffer, left, top, left + f.cw + 1, top + f.ch, 0xC0C0C0), (f.cw + 1) * 3);
    // The blink inverts the cell back.
    DrawCaret(f.pad, f.canvas.backBuffer);
    EXPECT_EQ(CountColour(f.canvas.backBuffer, left, top, left + f.cw + 1, top + f.ch, 0xC0C0C0), 0);
    f.pad.caretShown = 0;
    // With caretShown at 0, a full drawing leaves the cell uninverted.
    f.Draw();
    EXPECT_EQ(CountColour(f.canvas.backBuffer, left, top, left + f.cw + 1, top + f.ch, 0xC0C0C0), 0);
}

TEST(PadDrawing, AWideLineAddsTheHorizontalBarAtTheNextDrawing) {
    DrawFixture f({std::string(100, ' ')});
    const int rows = f.pad.visibleRows;
    // The first drawing finds the wide line and shows the bar, but it still counts the rows for
    // the full 100-pixel height.
    f.Draw();
    EXPECT_TRUE(f.pad.hBarShown);
    EXPECT_FALSE(f.pad.vBarShown);
    EXPECT_EQ(f.pad.visibleRows, 100 / f.ch);
    // The second drawing counts the rows again with the bar's height taken off.
    f.Draw();
    EXPECT_EQ(f.pad.visibleRows, 80 / f.ch);
    EXPECT_LE(f.pad.visibleRows, rows);
    // The left arrow's face and the thumb stand in the bottom 17 pixel rows.
    EXPECT_NE(f.Pixel(8, 100 - 17 + 3), kBlack);
    // A thumb pixel must differ from a plain track pixel at x = 170.
    EXPECT_NE(f.Pixel(f.pad.hBar.thumbStart + 5, 100 - 9), f.Pixel(190 - 20, 100 - 9));
}

TEST(PadDrawing, PressedPartsAndTheCorner) {
    // 200 lines of 100 characters overflow both ways, so after two drawings both bars are shown.
    std::vector<std::string> lines(200, std::string(100, ' '));
    DrawFixture f(lines);
    f.Draw();
    f.Draw();
    ASSERT_TRUE(f.pad.hBarShown && f.pad.vBarShown);
    // The bottom-right pixel, where the two bars meet, is filled with the canvas's button face
    // colour.
    EXPECT_EQ(f.Pixel(199, 99), f.canvas.buttonFace & 0xFFFFFF);
    const PadRect down = f.pad.hitAreas[kAreaDown];
    const uint32_t before = f.Pixel(down.left + 3, down.top + 3);
    // Pressing the down arrow must change its drawn look, and releasing it must restore the exact
    // earlier pixel.
    f.pad.MouseDown(down.left + 3, down.top + 3);
    f.Draw();
    EXPECT_NE(f.Pixel(down.left + 3, down.top + 3), before);
    f.pad.MouseUp();
    f.Draw();
    EXPECT_EQ(f.Pixel(down.left + 3, down.top + 3), before);
}

TEST(PadDrawing, ScrollPicturesHaveTheirPartLayout) {
    // The horizontal pictures are 192 x 17, and the vertical ones are the same pictures turned to
    // 17 x 192.
    const PadScrollPictures p = MakePadScrollPictures();
    EXPECT_EQ(p.scroll.width, 192);
    EXPECT_EQ(p.scroll.height, 17);
    EXPECT_EQ(p.hover.width, 192);
    EXPECT_EQ(p.move.width, 80);
    EXPECT_EQ(p.scrollV.width, 17);
    EXPECT_EQ(p.scrollV.height, 192);
    EXPECT_EQ(p.moveV.height, 80);
    // A vertical picture pixel at (x, y) equals the horizontal pixel at (y, x).
    EXPECT_EQ(p.scrollV.at(5, 100), p.scroll.at(100, 5));
    // The arrows and the track look different when pressed.
    EXPECT_NE(p.scroll.at(3, 3), p.hover.at(3, 3));
    EXPECT_NE(p.scroll.at(100, 8), p.hover.at(100, 8));
}

TEST(PadDrawing, OnlyVisibleRowsAreDrawn) {
    // A million lines and a scrolled view draw the rows of the view and nothing else.
    DrawFixture f;
    // Kind kKindSysex is drawn in 0xC0C0C0 in colour mode, as the check below expects.
    for (int i = 0; i < 1000000; ++i) f.pad.store.AddLine("F0 7E 7F 09 01 F7", kKindSysex);
    f.pad.topLine = f.pad.vPos = 999990;
    f.pad.caretRow = 0;
    f.Draw(true);
    // Drawing does not move the top line away from 999990, even though only 10 lines remain below
    // it.
    EXPECT_EQ(f.pad.topLine, 999990);
    EXPECT_GT(CountColour(f.canvas.backBuffer, 0, f.ch, 100, 2 * f.ch, 0xC0C0C0), 10);
}

}  // namespace
}  // namespace varnox
