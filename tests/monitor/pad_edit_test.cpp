/*
 * Tests TextPad editing through PadFixture, which places the caret, types text and sends key codes
 * with shift and ctrl flags, then reads back the lines and the pad's state. The caret is held
 * relative to the view: its line is topLine + caretRow and its column is firstCol + caretCol, so
 * several tests check both the view offsets and the absolute position. The tests cover overwrite
 * and insert typing, Delete, Backspace, Tab and Enter, caret and page movement with scrolling,
 * selection anchors, and line-level operations. They also check host effects: the blink timer, the
 * character count label and the clipboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/FakePadHost.h"
#include "monitor/LineKind.h"
#include "monitor/TextPad.h"

namespace varnox {
namespace {

using test::PadFixture;
using Lines = std::vector<std::string>;

// The caret may sit past a line's end or below the last line, and typing there fills the gap first
// with spaces or empty lines.
TEST(PadTyping, OverwriteAndInsertModes) {
    {
        // An empty pad: typing at column 5 makes the line and pads it.
        PadFixture f;
        f.Caret(0, 5);
        f.Type("x");
        EXPECT_EQ(f.Lines(), Lines({"     x"}));
        EXPECT_EQ(f.pad.CaretColumn(), 6);
        EXPECT_EQ(f.pad.CaretLine(), 0);
    }
    {
        // The view scrolled right by 10 and the caret 2 columns into it.
        PadFixture f;
        // Raising widest allows the view to scroll right. The caret column is firstCol 10 +
        // caretCol 2 = 12, so twelve spaces come before the x.
        f.pad.store.widest = 200;
        f.pad.firstCol = 10;
        f.pad.caretCol = 2;
        f.Type("x");
        EXPECT_EQ(f.Lines(), Lines({std::string(12, ' ') + "x"}));
    }
    {
        PadFixture f(80, 5, {"abcdef"});
        f.Caret(0, 2);
        // Overwrite is the starting mode, so XY replaces cd.
        f.Type("XY");
        EXPECT_EQ(f.Lines(), Lines({"abXYef"}));
        f.Key(kPadInsert);
        EXPECT_TRUE(f.pad.insertMode);
        // In insert mode the same kind of typing shifts ef right instead of replacing it.
        f.Type("12");
        EXPECT_EQ(f.Lines(), Lines({"abXY12ef"}));
        EXPECT_EQ(f.pad.CaretColumn(), 6);
    }
    {
        // Typing below the last line appends the missing lines first.
        PadFixture f(80, 5, {"a"});
        f.Caret(3, 0);
        f.Type("b");
        EXPECT_EQ(f.Lines(), Lines({"a", "", "", "b"}));
    }
}

TEST(PadTyping, KeepsGoingPastTheRightEdge) {
    PadFixture f(10, 5);
    // In a 10-column view, 13 characters leave the caret at column 13 = firstCol 4 + caretCol 9,
    // which keeps it on the last visible column.
    f.Type("0123456789abc");
    EXPECT_EQ(f.Lines(), Lines({"0123456789abc"}));
    EXPECT_EQ(f.pad.CaretColumn(), 13);
    EXPECT_EQ(f.pad.caretCol, 9);
    EXPECT_EQ(f.pad.firstCol, 4);
}

// Each edit recomputes the line's kind from its text, so overwriting a ctrl line with note-on text
// changes kKindCtrl to kKindNoteOn.
TEST(PadTyping, EditedLinesAreCompiledAgain) {
    PadFixture f;
    f.Type("ctrl B0 7 100");
    EXPECT_EQ(f.pad.store.lines[0].kind, kKindCtrl);
    f.Key(kPadHome);
    f.Type("noteon 90 60");  // overwrites "ctrl B0 7 10" and leaves "0"
    EXPECT_EQ(f.Lines(), Lines({"noteon 90 600"}));
    EXPECT_EQ(f.pad.store.lines[0].kind, kKindNoteOn);
}

TEST(PadDelete, CharactersLinesAndLineEnds) {
    PadFixture f(80, 5, {"abc", "", "def"});
    f.Caret(0, 3);
    f.Key(kPadDelete);  // at the end of a line: Delete never joins
    EXPECT_EQ(f.Lines(), Lines({"abc", "", "def"}));
    f.Caret(0, 1);
    f.Key(kPadDelete);
    EXPECT_EQ(f.Lines(), Lines({"ac", "", "def"}));
    f.Caret(1, 4);
    f.Key(kPadDelete);  // an empty line goes
    EXPECT_EQ(f.Lines(), Lines({"ac", "def"}));
    f.Caret(0, 0);
    f.Key(kPadDelete, false, true);  // Ctrl+Delete removes the caret line
    EXPECT_EQ(f.Lines(), Lines({"def"}));
    f.Caret(4, 0);
    f.Key(kPadDelete);  // below the last line nothing happens
    EXPECT_EQ(f.Lines(), Lines({"def"}));
}

// Backspace at column 0 joins the line onto the previous one. The caret lands at the old length of
// that line, 3 for "two".
TEST(PadBackspace, DeletesJoinsAndMovesBelowTheText) {
    PadFixture f(80, 5, {"l0", "l1", "two", "three"});
    f.Caret(3, 0);
    f.Key(kPadBackspace);
    EXPECT_EQ(f.Lines(), Lines({"l0", "l1", "twothree"}));
    EXPECT_EQ(f.pad.CaretLine(), 2);
    EXPECT_EQ(f.pad.CaretColumn(), 3);
    f.Key(kPadBackspace);
    EXPECT_EQ(f.Lines(), Lines({"l0", "l1", "twthree"}));
    EXPECT_EQ(f.pad.CaretColumn(), 2);

    // Below the text the caret only moves: up to the end of the last line, or left.
    f.Caret(3, 0);
    f.Key(kPadBackspace);
    EXPECT_EQ(f.pad.CaretLine(), 2);
    EXPECT_EQ(f.pad.CaretColumn(), 7);
    f.Caret(4, 3);
    f.Key(kPadBackspace);
    EXPECT_EQ(f.pad.CaretLine(), 4);
    EXPECT_EQ(f.pad.CaretColumn(), 2);
    EXPECT_EQ(f.Lines(), Lines({"l0", "l1", "twthree"}));

    // At the very start nothing happens.
    f.Caret(0, 0);
    f.Key(kPadBackspace);
    EXPECT_EQ(f.Lines(), Lines({"l0", "l1", "twthree"}));
}

TEST(PadTab, MovesToTheNextMultipleOfFour) {
    struct Case {
        int from, to;
    };
    // The stop is always the next multiple of four above the column, so 8 goes to 12 rather than
    // staying where it is.
    for (Case c : {Case{5, 8}, Case{8, 12}, Case{0, 4}, Case{11, 12}}) {
        PadFixture f(80, 5, {"abcdefghijklmnop"});
        f.Caret(0, c.from);
        f.Key(kPadTab);
        EXPECT_EQ(f.pad.CaretColumn(), c.to) << c.from;
        EXPECT_EQ(f.Lines(), Lines({"abcdefghijklmnop"})) << "overwrite mode only moves";
    }
    PadFixture f(80, 5, {"abcdef"});
    f.pad.insertMode = true;
    f.Caret(0, 5);
    f.Key(kPadTab);
    // In insert mode Tab fills the gap with spaces, three of them from column 5 to 8.
    EXPECT_EQ(f.Lines(), Lines({"abcde   f"}));
    EXPECT_EQ(f.pad.CaretColumn(), 8);
}

TEST(PadEnter, SplitsAndScrollsFromTheLastRow) {
    PadFixture f(80, 5, {"abcdef"});
    f.Caret(0, 2);
    f.pad.store.lines[0].kind = kKindSysex;
    f.Key(kPadEnter);
    EXPECT_EQ(f.Lines(), Lines({"ab", "cdef"}));
    EXPECT_EQ(f.pad.CaretLine(), 1);
    EXPECT_EQ(f.pad.CaretColumn(), 0);
    // The new line's kind is reset to kKindNone; it does not inherit kKindSysex from the line that
    // was split.
    EXPECT_EQ(f.pad.store.lines[1].kind, kKindNone);

    PadFixture g(80, 5, {"0", "1", "2", "3", "4", "5", "6"});
    // Five rows are visible and the caret is on the last row. Enter scrolls topLine to 1 and keeps
    // caretRow 4, so the caret line is 5, the new empty line.
    g.Caret(4, 1);
    g.Key(kPadEnter);
    EXPECT_EQ(g.pad.topLine, 1);
    EXPECT_EQ(g.pad.caretRow, 4);
    EXPECT_EQ(g.pad.CaretLine(), 5);
    EXPECT_EQ(g.pad.store.lines[5].chars, "");
    EXPECT_EQ(g.pad.store.lines[4].chars, "4");
}

TEST(PadCaret, DownScrollsFromTheLastVisibleRow) {
    std::vector<std::string> lines(40, "x");
    PadFixture f(80, 5, lines);
    f.Caret(4, 0);
    // Down from the last visible row scrolls by one line rather than moving the caret row.
    f.Key(kPadDown);
    EXPECT_EQ(f.pad.topLine, 1);
    EXPECT_EQ(f.pad.caretRow, 4);
    // vPos follows topLine, which becomes 1 + 7 = 8 while the caret stays on row 4.
    f.Key(kPadDown, false, true);  // Ctrl asks for 8 rows and scrolls by 7
    EXPECT_EQ(f.pad.topLine, 8);
    EXPECT_EQ(f.pad.caretRow, 4);
    EXPECT_EQ(f.pad.vPos, 8);
    f.Key(kPadUp);
    EXPECT_EQ(f.pad.caretRow, 3);
    f.Caret(0, 0);
    f.pad.topLine = 8;
    // Ctrl+Up from row 0 with topLine 8 ends with topLine 4.
    f.Key(kPadUp, false, true);
    EXPECT_EQ(f.pad.topLine, 4);
    EXPECT_EQ(f.pad.caretRow, 0);
}

TEST(PadCaret, HomeEndAndTheirCtrlForms) {
    std::vector<std::string> lines(20, "short");
    lines[2] = std::string(100, 'w');
    PadFixture f(80, 5, lines);
    // widest is set to one more than the 100-character line's length so that the view can scroll
    // far enough to reach its end.
    f.pad.store.widest = 101;
    f.Caret(1, 3);
    f.Key(kPadEnd);
    EXPECT_EQ(f.pad.CaretColumn(), 5);
    f.Key(kPadDown);
    // With 80 visible columns, column 100 is reached with firstCol 21 and caretCol 79.
    f.Key(kPadEnd);  // a line end beyond the view scrolls to it
    EXPECT_EQ(f.pad.CaretColumn(), 100);
    EXPECT_EQ(f.pad.firstCol, 21);
    f.Key(kPadHome);
    EXPECT_EQ(f.pad.CaretColumn(), 0);
    EXPECT_EQ(f.pad.firstCol, 0);

    f.Caret(1, 3);
    // Ctrl+End goes to the last line, 19, keeping column 3, with topLine 15 so the caret sits on
    // row 4.
    f.Key(kPadEnd, false, true);
    EXPECT_EQ(f.pad.CaretLine(), 19);
    EXPECT_EQ(f.pad.caretRow, 4);
    EXPECT_EQ(f.pad.CaretColumn(), 3);
    f.Key(kPadHome, false, true);
    EXPECT_EQ(f.pad.topLine, 0);
    EXPECT_EQ(f.pad.CaretLine(), 0);
    EXPECT_EQ(f.pad.CaretColumn(), 3);
}

TEST(PadCaret, OneStepPastTheRightEdgeLeavesTheView) {
    PadFixture f(10, 5, {std::string(30, 'a')});
    f.Caret(0, 9);
    f.Key(kPadRight);
    EXPECT_EQ(f.pad.firstCol, 0);
    EXPECT_EQ(f.pad.caretCol, 9);
    // Ctrl+Right moves by four columns, and the view scrolls by three.
    f.Key(kPadRight, false, true);  // four steps scroll by three
    EXPECT_EQ(f.pad.firstCol, 3);
    f.Key(kPadLeft, false, true);
    EXPECT_EQ(f.pad.caretCol, 5);
}

TEST(PadSelectionKeys, ShiftExtendsOnlyWhereTheKeySaysSo) {
    std::vector<std::string> lines(40, "x");
    PadFixture f(80, 5, lines);
    f.Caret(1, 2);
    // An unshifted move sets the anchor but not the end, so there is no selection yet.
    f.Key(kPadRight);
    EXPECT_TRUE(f.pad.anchorSet);
    EXPECT_FALSE(f.pad.endSet);
    f.Key(kPadPageDown, true);
    EXPECT_TRUE(f.pad.HasSelection());
    EXPECT_EQ(f.pad.anchorLine, 1);
    EXPECT_EQ(f.pad.anchorCol, 3);
    EXPECT_EQ(f.pad.endLine, 6);
    f.pad.topLine = 10;
    f.Key(kPadPageUp, true);  // Page Up starts a new selection at the new caret
    EXPECT_FALSE(f.pad.endSet);
    EXPECT_EQ(f.pad.topLine, 5);
    EXPECT_EQ(f.pad.caretRow, 1);
    EXPECT_EQ(f.pad.anchorLine, 6);
}

TEST(PadKeys, InsertTogglesAndCtrlInsertAddsALine) {
    PadFixture f(80, 5, {"a", "b"});
    f.Caret(1, 0);
    // Ctrl+Insert adds an empty line at the caret line and leaves insertMode as it was. The two
    // plain presses that follow toggle it on and back off.
    f.Key(kPadInsert, false, true);
    EXPECT_EQ(f.Lines(), Lines({"a", "", "b"}));
    EXPECT_FALSE(f.pad.insertMode);
    f.Key(kPadInsert);
    f.Key(kPadInsert);
    EXPECT_FALSE(f.pad.insertMode);
}

TEST(PadKeys, EveryKeyRestartsTheBlinkAndShowsTheCount) {
    PadFixture f(80, 5, {"ab", "cde"});
    f.Key(kPadLeft);
    EXPECT_TRUE(f.host.Running(PadTimer::Cursor));
    EXPECT_EQ(f.host.Interval(PadTimer::Cursor), kCaretBlinkMs);
    EXPECT_EQ(f.pad.caretShown, 1);
    // The count label ends with a space, and the language field picks its wording.
    EXPECT_EQ(f.host.countLabel, "5 chars ");
    f.pad.language = 1;
    // Z overwrites a, so the total stays 5.
    f.Type("Z");
    EXPECT_EQ(f.host.countLabel, "5 znak\xC3\xB3w ");
    // Control codes other than the commands change nothing but the selection.
    f.Key(2);
    f.Key(kPadCopy);  // Ctrl+C without a modifier held is not a command
    EXPECT_EQ(f.Lines(), Lines({"Zb", "cde"}));
    EXPECT_EQ(f.host.clipboard, "");
}

TEST(PadKeys, KeyDownRoutesOnlyTheEditingKeys) {
    PadFixture f(80, 5, {"abc"});
    // KeyDown returns true only for keys it handles itself. Letters return false, but the shift
    // flag is still recorded.
    EXPECT_TRUE(f.pad.KeyDown(39, false, false, false));  // Right
    EXPECT_EQ(f.pad.CaretColumn(), 1);
    EXPECT_FALSE(f.pad.KeyDown(65, true, false, false));  // a letter comes as a key-press
    EXPECT_TRUE(f.pad.shiftDown);
    f.pad.KeyDown(16, false, false, false);
    // The character overwrites b at the caret's column 1.
    f.pad.KeyPress('\xE9');  // bytes above 127 are characters too
    EXPECT_EQ(f.Lines(), Lines({"a\xE9"
                                "c"}));
}

TEST(PadLines, InsertDeleteJoinAndClear) {
    PadFixture f(80, 5, {"a", "b"});
    // Negative and past-the-end positions are accepted. Inserting at 5 first pads out the missing
    // lines, which gives six lines and vRange 6.
    f.pad.InsertLine(-3);
    EXPECT_EQ(f.Lines(), Lines({"", "a", "b"}));
    f.pad.InsertLine(5);
    EXPECT_EQ(f.Lines(), Lines({"", "a", "b", "", "", ""}));
    EXPECT_EQ(f.pad.store.vRange, 6);
    f.pad.DeleteLine(9);
    f.pad.DeleteLine(0);
    EXPECT_EQ(f.Lines(), Lines({"a", "b", "", "", ""}));
    f.pad.JoinWithNext(0);
    f.pad.JoinWithNext(3);  // the last line has no next one
    EXPECT_EQ(f.Lines(), Lines({"ab", "", "", ""}));
    // widest is one more than the longest line's length: 3 for "ab", just as the Home/End test
    // uses 101 for a 100-character line.
    EXPECT_EQ(f.pad.store.widest, 3);
    f.pad.DeletePart(0, 2, 0);
    EXPECT_EQ(f.Lines(), Lines({"", "", "", ""}));

    f.pad.store.widest = 50;
    f.pad.caretRow = 3;
    f.pad.anchorSet = f.pad.endSet = true;
    // Clearing resets the lines, caret row and selection flags, and updates the label to 0, but
    // widest keeps its value of 50.
    f.pad.ClearPad();
    EXPECT_EQ(f.pad.count(), 0);
    EXPECT_EQ(f.pad.caretRow, 0);
    EXPECT_FALSE(f.pad.anchorSet || f.pad.endSet);
    EXPECT_EQ(f.pad.store.widest, 50);  // it only grows
    EXPECT_EQ(f.host.countLabel, "0 chars ");
}

TEST(PadLines, CharacterCountFollowsEditsAndAppendedLines) {
    PadFixture f(80, 5, {"ab", "cde"});
    EXPECT_EQ(f.pad.CharTotal(), 5);
    // The appended line's 4 characters appear in the label only at the pad's next count, which
    // comes with the keys below.
    f.pad.store.AddLine("fghi", 0);  // appended by the listing, outside the pad's edits
    f.Caret(0, 1);
    // Enter splits ab, Backspace joins it back, and Delete removes b. That leaves 1 + 3 + 4 = 8
    // characters.
    f.Key(kPadEnter);
    f.Key(kPadBackspace);
    f.Key(kPadDelete);
    EXPECT_EQ(f.Lines(), Lines({"a", "cde", "fghi"}));
    EXPECT_EQ(f.host.countLabel, "8 chars ");
    f.pad.DeleteLine(2);
    // DeleteLine alone does not refresh the label, so the count is updated explicitly to reach 4.
    f.pad.UpdateCharCount();
    EXPECT_EQ(f.host.countLabel, "4 chars ");
}

}  // namespace
}  // namespace varnox
