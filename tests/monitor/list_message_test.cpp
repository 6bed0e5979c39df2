/*
 * Tests ListMessage, which turns one message's bytes and time into a listing line, appends it to a
 * LineStore with its kind and counts it in ListingSettings.messageCounter. Ordinary messages get
 * an optional "#n" column, an optional time column, a padded mnemonic and the decoded bytes. File
 * and track chunk heads and the end-of-track meta become marker lines instead. One test compiles
 * listed lines back with CompileLine to check that both sides agree. The last test covers the
 * width and range bookkeeping of LineStore::AddLine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/CompileLine.h"
#include "monitor/LineKind.h"
#include "monitor/ListMessage.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Listed {
    std::string text;
    std::int32_t kind;
};

// Each call gets a fresh store and settings, so the counter starts at counterBefore. Exactly one
// line must be added for the returned text and kind to belong to this message.
Listed List(const Bytes& bytes, double time, int counterBefore = 0, bool numbers = true, bool showTime = true) {
    LineStore pad;
    ListingSettings settings{counterBefore, numbers, showTime};
    ListMessage(pad, settings, bytes, time);
    EXPECT_EQ(pad.count(), 1u);
    return {pad.lines.back().chars, pad.lines.back().kind};
}

struct Case {
    Bytes bytes;
    double time;
    int counter;  // the counter after listing
    const char* line;
    std::int32_t kind;
};

class ListMessageLines : public ::testing::TestWithParam<Case> {};

TEST_P(ListMessageLines, MatchTheListingFormat) {
    const Case& c = GetParam();
    // A case gives the counter after listing, so one less is passed in. ListMessage raises the
    // counter before printing it, which is why 0 prints "#1".
    const Listed got = List(c.bytes, c.time, c.counter - 1);
    EXPECT_EQ(got.text, c.line);
    EXPECT_EQ(got.kind, c.kind);
}

// The time column shows whole seconds, three millisecond digits after the stop and two more after
// the comma, truncated: 59.9999999 gives "59.999,99". Channel data print in decimal, three wide,
// after the hexadecimal status. Tempo 0x07A120 = 500000 microseconds a beat prints as 120 bpm. FF
// 58 with numerator 4 and exponent 2 prints as 4/4, and FD in a key signature reads as -3. A meta
// too short for its value, or a zero tempo, leaves the value empty.
INSTANTIATE_TEST_SUITE_P(
    Formats, ListMessageLines,
    ::testing::Values(
        Case{{0x90, 0x3C, 0x64}, 0.0, 1, "#1       0.000,00:    noteon       90  60 100", kKindNoteOn},
        Case{{0xB0, 0x07, 0x7F}, 1.23456, 12, "#12      1.234,56:    ctrl         B0   7 127", kKindCtrl},
        Case{{0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7},
             75.5,
             3,
             "#3      75.500,00:    sysex        F0 41 10 42 12 F7",
             kKindSysex},
        Case{{0xE0, 0x00, 0x40}, 0.5, 4, "#4       0.500,00:    bend         E0  8192", kKindPitchBend},
        Case{{0xFF, 0x51, 0x07, 0xA1, 0x20}, 2.0, 5, "#5       2.000,00:    tempo        120.000000", kKindTempo},
        Case{{0xFF, 0x58, 0x04, 0x02, 0x18, 0x08}, 2.0, 6, "#6       2.000,00:    metrum       4/4", kKindMetrum},
        Case{{0xFF, 0x59, 0xFD, 0x01}, 2.0, 7, "#7       2.000,00:    tonality     -3 1", kKindTonality},
        Case{{0xFF, 0x03, 'B', 'a', 's', 's'}, 0.0, 1, "#1       0.000,00:    name         \"Bass\"", kKindName},
        Case{{0xFF, 0x01}, 0.0, 1, "#1       0.000,00:    text         \"\"", kKindText},
        Case{{0xFF, 0x07, 'x'}, 0.0, 1, "#1       0.000,00:    cue          \"x\"", kKindCuePoint},
        Case{{0xE0, 0x40}, 0.0, 1, "#1       0.000,00:    bend         E0  64", kKindPitchBend},
        Case{{0xFF, 0x51, 0x07, 0xA1}, 0.0, 1, "#1       0.000,00:    tempo       ", kKindTempo},
        Case{{0xFF, 0x51, 0x00, 0x00, 0x00}, 0.0, 1, "#1       0.000,00:    tempo       ", kKindTempo},
        Case{{0xFF, 0x58, 0x04, 0x02, 0x18}, 0.0, 1, "#1       0.000,00:    metrum      ", kKindMetrum},
        Case{{0xFF, 0x59, 0x02}, 0.0, 1, "#1       0.000,00:    tonality    ", kKindTonality},
        Case{{0xFF}, 0.0, 1, "#1       0.000,00:    meta         FF", kKindMeta},
        Case{{0xFF, 0x7F, 0x00, 0x41}, 0.0, 1, "#1       0.000,00:    meta         FF 7F 00 41", kKindMeta},
        Case{{0x3C, 0x64}, 0.0, 1, "#1       0.000,00:    note         3C 100", kKindNoteOn},
        Case{{0x81, 0x3C}, 0.0, 1, "#1       0.000,00:    noteoff      81  60", kKindNoteOff},
        Case{{0xA1, 0x3C, 0x1E}, 0.0, 1, "#1       0.000,00:    aftertouch   A1  60  30", kKindAftertouch},
        Case{{0xC5, 0x10}, 0.0, 1, "#1       0.000,00:    program      C5  16", kKindProgram},
        Case{{0xD3, 0x32}, 0.0, 1, "#1       0.000,00:    chnaftouch   D3  50", kKindChnAftouch},
        Case{{0xF7, 0x01, 0xF7}, 0.0, 1, "#1       0.000,00:    block        F7 01 F7", kKindBlock},
        Case{{0xF8}, 0.0, 1, "#1       0.000,00:    status       F8", kKindStatus},
        Case{{0xF2, 0x10, 0x20}, 0.0, 1, "#1       0.000,00:    status       F2 10 20", kKindStatus},
        Case{{0x90, 1, 2}, 59.9999999, 123456, "#123456  59.999,99:    noteon       90   1   2", kKindNoteOn},
        Case{{0x90, 1, 2}, 0.3, 1, "#1       0.300,00:    noteon       90   1   2", kKindNoteOn},
        Case{{0x90, 1, 2}, 1234.5, 1, "#1     1234.500,00:    noteon       90   1   2", kKindNoteOn}));

// Marker lines carry no number or time and do not advance the counter, which stays at 7. The full
// 14-byte header yields all three fields. With 13 bytes PPQ reads ERROR, and with 9 only one
// format byte is present, so all three fields do. The end marker appears even without its length
// byte.
TEST(ListMessage, MarkerLinesCarryNoNumberOrTimeAndLeaveTheCounter) {
    struct Marker {
        Bytes bytes;
        const char* line;
        std::int32_t kind;
    };
    const Bytes header14 = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 96};
    const std::vector<Marker> markers = {
        {header14, "<--- MIDIFILE Format:1 Tracks:2 PPQ:96 --->", kKindMidiFile},
        {Bytes(header14.begin(), header14.begin() + 13), "<--- MIDIFILE Format:1 Tracks:2 PPQ:ERROR --->",
         kKindMidiFile},
        {Bytes(header14.begin(), header14.begin() + 9), "<--- MIDIFILE Format:ERROR Tracks:ERROR PPQ:ERROR --->",
         kKindMidiFile},
        {{'M', 'T', 'r', 'k', 0, 0, 0, 4}, "<--- TRACK --->", kKindTrack},
        {{0xFF, 0x2F, 0x00}, "<--- END --->", kKindEnd},
        {{0xFF, 0x2F}, "<--- END --->", kKindEnd},
    };
    for (const Marker& m : markers) {
        LineStore pad;
        ListingSettings settings{7, true, true};
        ListMessage(pad, settings, m.bytes, 3.0);
        EXPECT_EQ(pad.lines.back().chars, m.line);
        EXPECT_EQ(pad.lines.back().kind, m.kind);
        EXPECT_EQ(settings.messageCounter, 7);
    }
    // Four bytes of "MTrk" are too short for a chunk head: an ordinary message.
    EXPECT_EQ(List({'M', 'T', 'r', 'k'}, 0.0, 0, false, false).text, "note         4D  84 114 107");
}

// An empty message still adds a line, empty and of kind none, and leaves the counter alone.
TEST(ListMessage, EmptyMessageLeavesAnEmptyLine) {
    LineStore pad;
    ListingSettings settings{3, true, true};
    ListMessage(pad, settings, {}, 1.0);
    ASSERT_EQ(pad.count(), 1u);
    EXPECT_EQ(pad.lines[0].chars, "");
    EXPECT_EQ(pad.lines[0].kind, kKindNone);
    EXPECT_EQ(settings.messageCounter, 3);
}

// With numbers on, "#1" is padded to seven characters. With time on, the time column ends in a
// colon and four spaces before the mnemonic.
TEST(ListMessage, NumbersAndTimeCanBeSwitchedOff) {
    const Bytes noteOn = {0x90, 0x3C, 0x64};
    EXPECT_EQ(List(noteOn, 1.5, 0, false, false).text, "noteon       90  60 100");
    EXPECT_EQ(List(noteOn, 1.5, 0, true, false).text, "#1     noteon       90  60 100");
    EXPECT_EQ(List(noteOn, 1.5, 0, false, true).text, "  1.500,00:    noteon       90  60 100");
}

// Listing a message and compiling the line must give back the same bytes. The time returns within
// 1e-9 because the column keeps five decimals of 12.34567.
TEST(ListMessage, ListedChannelAndSysexLinesCompileBackToTheirBytes) {
    const std::vector<Bytes> messages = {
        {0x90, 0x3C, 0x64},
        {0x8F, 0x00, 0x7F},
        {0xB3, 0x07, 0x7F},
        {0xC0, 0x05},
        {0xD2, 0x40},
        {0xE0, 0x00, 0x40},
        {0xE5, 0x7F, 0x7F},
        {0x3C, 0x64},
        {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7},
        {0xF7, 0x10, 0x20, 0xF7},
        {0xA0, 0x01, 0x02},
    };
    for (const Bytes& message : messages) {
        LineStore pad;
        ListingSettings settings;
        ListMessage(pad, settings, message, 12.34567);
        PadLine line = pad.lines.back();
        Bytes compiled;
        CompileLine(line, &compiled);
        EXPECT_EQ(compiled, message) << line.chars;
        EXPECT_NEAR(line.time, 12.34567, 1e-9) << line.chars;
    }
}

// A time beyond the int range prints as 2147483647 seconds with the largest fraction, and NaN
// prints as zero.
TEST(ListMessage, HugeTimesStayInTheirColumns) {
    EXPECT_EQ(List({0xF8}, 1e30, 0, false, true).text, "2147483647.999,99:    status       F8");
    EXPECT_EQ(List({0xF8}, 0.0 / 0.0, 0, false, true).text, "  0.000,00:    status       F8");
}

// widest is one more than the longest line: "abc" gives 4 and "abcdefgh" gives 9. hRange follows
// widest and vRange follows the line count, here 4 and later 254.
TEST(LineStore, AddLineGrowsWidestAndTheRanges) {
    LineStore pad;
    pad.AddLine("abc", 0);
    EXPECT_EQ(pad.widest, 4);
    pad.AddLine("", 0);
    PadLine& added = pad.AddLine("abcdefgh", kKindCtrl);
    EXPECT_EQ(added.kind, kKindCtrl);
    EXPECT_EQ(added.time, 0.0);
    EXPECT_EQ(pad.widest, 9);
    pad.AddLine("x", 0);
    EXPECT_EQ(pad.widest, 9);  // it only grows
    EXPECT_EQ(pad.hRange, 9);
    EXPECT_EQ(pad.vRange, 4);
    EXPECT_EQ(pad.count(), 4u);
    for (int i = 0; i < 250; ++i) pad.AddLine("line", 0);
    EXPECT_EQ(pad.lines[2].chars, "abcdefgh");  // lines carried over whole when slots grow
    EXPECT_EQ(pad.vRange, 254);
}

}  // namespace
}  // namespace varnox
