/*
 * Tests the text pad's selection, copy, cut, delete, paste, import, mouse-drag and caret-blink
 * behaviour. Each test drives a TextPad through a PadFixture, which pairs the pad with a fake host
 * that records the clipboard, the count label, blinks and timers. Selections are set either by key
 * commands sent through the fixture's Key or by writing the anchor and end fields directly with
 * Select. The expectations then read the pad's lines, caret and flags, and the host's clipboard
 * and timer state.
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

// Sets both flags and both ends directly, without going through mouse or keys. The anchor may lie
// below or to the right of the end, which is how the upward cases are built.
void Select(TextPad& pad, int anchorLine, int anchorCol, int endLine, int endCol) {
    pad.anchorSet = pad.endSet = true;
    pad.anchorLine = anchorLine;
    pad.anchorCol = anchorCol;
    pad.endLine = endLine;
    pad.endCol = endCol;
}

TEST(PadSelectAll, EmptyPadClearsAndCopyTrimsTheLastBreak) {
    PadFixture empty;
    // Only the anchor is set first, so the check below shows that Select All on a pad with no
    // lines clears a flag that was already set.
    empty.pad.anchorSet = true;
    empty.Key(kPadSelectAll, false, true);
    EXPECT_FALSE(empty.pad.anchorSet || empty.pad.endSet);

    PadFixture f(80, 5, {"one", "two", "three"});
    f.Key(kPadSelectAll, false, true);
    EXPECT_TRUE(f.pad.HasSelection());
    EXPECT_EQ(f.pad.endLine, 2);
    // Select All puts the end column far past any line's length, so the whole last line is
    // covered.
    EXPECT_EQ(f.pad.endCol, 999999);
    f.Key(kPadCopy, false, true);
    // Lines are joined with CRLF and no break follows the last one.
    EXPECT_EQ(f.host.clipboard, "one\r\ntwo\r\nthree");
    EXPECT_TRUE(f.pad.HasSelection()) << "a command keeps the selection";
}

TEST(PadCopy, UpwardsSelectionsBlanksAndEmptyLines) {
    PadFixture f(80, 5, {"abcdef", "ghij", "klmnop"});
    Select(f.pad, 2, 4, 0, 1);
    f.pad.CopySelection();
    EXPECT_EQ(f.host.clipboard, "bcdef\r\nghij\r\nklmn");

    // On one line with the anchor to the right, columns 2 up to 5 of "abcdef" give "cde".
    Select(f.pad, 0, 5, 0, 2);
    f.pad.CopySelection();
    EXPECT_EQ(f.host.clipboard, "cde");

    // Only blanks: the clipboard keeps what it held.
    PadFixture g(80, 5, {"a   b", "", "\xA0\xA0"});
    g.host.clipboard = "kept";
    // Columns 1 to 3 of "a   b" are the three spaces, so the copied text is all blank.
    Select(g.pad, 0, 1, 0, 4);
    g.pad.CopySelection();
    EXPECT_EQ(g.host.clipboard, "kept");
    // Empty lines inside the selection add no break; blanks of 0x80 and up are trimmed.
    Select(g.pad, 0, 0, 2, 2);
    g.pad.CopySelection();
    EXPECT_EQ(g.host.clipboard, "a   b");
    // No selection: nothing happens.
    g.pad.endSet = false;
    g.host.clipboard = "x";
    g.pad.CopySelection();
    EXPECT_EQ(g.host.clipboard, "x");
}

TEST(PadDeleteSelection, OneLineManyLinesAndPastTheEnd) {
    {
        PadFixture f(80, 5, {"abcdef"});
        // Deleting columns 2 to 4 leaves "abf"; the caret moves to the selection's start, column
        // 2, and the end flag is cleared.
        Select(f.pad, 0, 5, 0, 2);
        f.Caret(0, 5);
        f.Key(kPadDelete);
        EXPECT_EQ(f.Lines(), Lines({"abf"}));
        EXPECT_EQ(f.pad.CaretColumn(), 2);
        EXPECT_FALSE(f.pad.endSet);
    }
    {
        PadFixture f(80, 5, {"abcdef", "ghij", "klmnop", "qr"});
        Select(f.pad, 2, 4, 0, 1);
        f.Caret(2, 4);
        f.Key(kPadDelete);
        EXPECT_EQ(f.Lines(), Lines({"aop", "qr"}));
        EXPECT_EQ(f.pad.CaretLine(), 0);
        EXPECT_EQ(f.pad.CaretColumn(), 1);
    }
    {
        // Select all, then cut: one empty line stays, the text is on the clipboard.
        PadFixture f(80, 5, {"ctrl B0 7 100", "x", "noteon 90 60 100"});
        f.Key(kPadSelectAll, false, true);
        f.Key(kPadCut, false, true);
        EXPECT_EQ(f.Lines(), Lines({""}));
        EXPECT_EQ(f.host.clipboard, "ctrl B0 7 100\r\nx\r\nnoteon 90 60 100");
        // The one line left after the cut has its kind reset, so it no longer counts as the
        // control line it was.
        EXPECT_EQ(f.pad.store.lines[0].kind, kKindNone);
    }
    {
        // A selection whose lower line lies far below the text.
        PadFixture f(80, 5, {"abc", "def"});
        // An end line far past the last line removes everything from (0,1) to the end of the text.
        Select(f.pad, 0, 1, 40, 3);
        f.pad.DeleteSelection();
        EXPECT_EQ(f.Lines(), Lines({"a"}));
        // Above the text nothing exists: only the flags go.
        Select(f.pad, 7, 0, 9, 0);
        f.pad.DeleteSelection();
        EXPECT_EQ(f.Lines(), Lines({"a"}));
        EXPECT_FALSE(f.pad.anchorSet);
    }
}

TEST(PadPaste, PiecesQuotesAndTheCaretLine) {
    struct Case {
        const char* clip;
        Lines pasted;
    };
    // CR, LF and CRLF all split lines, and a trailing break adds no empty line. An empty line
    // between breaks is kept, and a break inside double quotes stays inside one line.
    const std::vector<Case> cases = {
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}},
        {"one line", {"one line"}},
        {"x\r\n\r\ny", {"x", "", "y"}},
        {"sysex \"a\r\nb\" F7\nz", {"sysex \"a\r\nb\" F7", "z"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"l0", "l1", "l2", "l3", "l4", "l5"};
        PadFixture f(80, 10, lines);
        f.host.clipboard = c.clip;
        // The caret column is 1, yet "l5" stays whole: pasted lines go in as whole lines before
        // the caret's line.
        f.Caret(5, 1);
        f.Key(kPadPaste, false, true);
        Lines expected = {"l0", "l1", "l2", "l3", "l4"};
        expected.insert(expected.end(), c.pasted.begin(), c.pasted.end());
        expected.push_back("l5");
        EXPECT_EQ(f.Lines(), expected) << c.clip;
        EXPECT_EQ(f.pad.CaretLine(), 5 + static_cast<int>(c.pasted.size())) << c.clip;
        EXPECT_EQ(f.pad.store.lines[f.pad.CaretLine()].chars, "l5");
    }
    // Pasting on the last rows scrolls so that the caret's line stays in view.
    PadFixture f(80, 5, {"l0", "l1", "l2", "l3", "l4"});
    f.host.clipboard = "a\r\nb\r\nc";
    f.Caret(4, 0);
    f.Key(kPadPaste, false, true);
    EXPECT_EQ(f.pad.CaretLine(), 7);
    EXPECT_EQ(f.pad.caretRow, 4);
    // An empty clipboard only makes the caret line exist.
    PadFixture g;
    g.Caret(2, 0);
    g.Key(kPadPaste, false, true);
    EXPECT_EQ(g.Lines(), Lines({"", "", ""}));
}

TEST(PadText, ImportAddsAfterTheLinesAndSaveSkipsEmptyOnes) {
    PadFixture f(80, 5, {"first"});
    // The tab pads "A" out to column 8. The trailing CRLF adds no line, while the empty line
    // between breaks stays.
    f.pad.ImportText("A\tB\r\n\r\nctrl B0 7 1\r\n");
    EXPECT_EQ(f.Lines(), Lines({"first", "A       B", "", "ctrl B0 7 1"}));
    EXPECT_EQ(f.pad.store.lines[3].kind, kKindCtrl);
    EXPECT_EQ(f.pad.CaretLine(), 3) << "the caret goes to the last line";
    // The label counts characters without line breaks: 5 + 9 + 0 + 11 = 25.
    EXPECT_EQ(f.host.countLabel, "25 chars ");
    EXPECT_TRUE(f.host.Running(PadTimer::Cursor));
    // The empty line is left out and every kept line ends with CRLF, the last one included.
    EXPECT_EQ(f.pad.WholeText(), "first\r\nA       B\r\nctrl B0 7 1\r\n");
}

TEST(PadMouse, DragSelectsAndAutoScrollsPastTheBottom) {
    std::vector<std::string> lines(30, "0123456789");
    PadFixture f(20, 5, lines);
    f.pad.MouseDown(2 * 8 + 3, 1 * 13 + 2);
    EXPECT_EQ(f.pad.CaretLine(), 1);
    EXPECT_EQ(f.pad.CaretColumn(), 2);
    EXPECT_TRUE(f.pad.blinkEnabled);
    EXPECT_TRUE(f.pad.anchorSet);
    // A click sets only the anchor; the end is set by the first move, as the next checks show.
    EXPECT_FALSE(f.pad.endSet);
    f.pad.MouseMove(5 * 8, 3 * 13 + 1);
    EXPECT_TRUE(f.pad.HasSelection());
    EXPECT_EQ(f.pad.endLine, 3);
    EXPECT_EQ(f.pad.endCol, 5);
    EXPECT_FALSE(f.host.Running(PadTimer::Scroll));

    // Two rows below the view: the caret meets the edge and the timer takes over.
    f.pad.MouseMove(5 * 8, 7 * 13);
    // Once the caret reaches the bottom edge, the pad records the scroll direction and arms the
    // scroll timer at the selection interval.
    EXPECT_EQ(f.pad.autoScroll, kAutoScrollDown);
    EXPECT_EQ(f.host.Interval(PadTimer::Scroll), kSelectionScrollMs);
    const int top = f.pad.topLine;
    // Each elapsed scroll step moves the view down and carries the selection end along with the
    // caret.
    f.pad.PadScrollElapsed();
    EXPECT_GT(f.pad.topLine, top);
    EXPECT_EQ(f.pad.endLine, f.pad.CaretLine());
    EXPECT_TRUE(f.host.Running(PadTimer::Scroll)) << "still at the edge: the timer is armed again";
    // Releasing the button stops the timer and clears the direction, but keeps the selection.
    f.pad.MouseUp();
    EXPECT_FALSE(f.host.Running(PadTimer::Scroll));
    EXPECT_EQ(f.pad.autoScroll, 0);
    EXPECT_TRUE(f.pad.HasSelection());
}

TEST(PadMouse, CaretBlinksOnlyAfterTheFirstClickAndWhileShown) {
    PadFixture f(20, 5, {"abc"});
    // Before any click, a tick neither blinks nor toggles the caret.
    f.pad.CaretTick();
    EXPECT_EQ(f.host.blinks, 0);
    f.pad.MouseDown(0, 0);
    const int shown = f.pad.caretShown;
    f.pad.CaretTick();
    EXPECT_EQ(f.host.blinks, 1);
    EXPECT_NE(f.pad.caretShown, shown);
    // Hiding the pad stops the cursor timer, so later ticks do not blink.
    f.pad.HidePad();
    f.pad.CaretTick();
    EXPECT_EQ(f.host.blinks, 1);
    EXPECT_FALSE(f.host.Running(PadTimer::Cursor));
}

}  // namespace
}  // namespace varnox
