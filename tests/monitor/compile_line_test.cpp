/*
 * Tests CompileLine, which reads one pad line into a message kind, the MIDI bytes it spells and an
 * optional time stamp. It writes them back into the PadLine and into an optional byte vector. The
 * parameterised table pins kind and bytes for keywords, bare status bytes, comments and quoted
 * strings. The other tests cover time stamps, a null byte vector, ShortHexValue and long lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/CompileLine.h"
#include "monitor/LineKind.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Compiled {
    std::int32_t kind;
    Bytes bytes;
    double time;
};

// The starting time of -7.0 and the 0xAA byte are sentinels. A result that still shows either
// means CompileLine kept the old time or appended bytes instead of replacing them.
Compiled Compile(const std::string& text, double timeBefore = -7.0) {
    PadLine line{text, 12345, timeBefore};
    Bytes bytes{0xAA};  // stale content must be replaced
    CompileLine(line, &bytes);
    return {line.kind, bytes, line.time};
}

struct Case {
    const char* text;
    std::int32_t kind;
    Bytes bytes;
};

class CompileLineExamples : public ::testing::TestWithParam<Case> {};

TEST_P(CompileLineExamples, GiveKindAndBytes) {
    const Case& c = GetParam();
    const Compiled got = Compile(c.text);
    EXPECT_EQ(got.kind, c.kind) << c.text;
    EXPECT_EQ(got.bytes, c.bytes) << c.text;
}

// "noteon 90 60 100" reads 90 as hexadecimal 0x90 and the rest as decimal: 60 becomes 0x3C and 100
// becomes 0x64. A bend value splits into two 7-bit bytes, low byte first: 8192 gives 0x00 0x40,
// 20000 is held at 0x7F 0x7F, and -5 gives 0x00 0x00. Other values keep their low byte, so 300 =
// 0x12C gives 0x2C, while an overlong run of digits gives 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Language, CompileLineExamples,
    ::testing::Values(
        Case{"noteon 90 60 100", kKindNoteOn, {0x90, 0x3C, 0x64}}, Case{"90 60 100", kKindNoteOn, {0x90, 0x3C, 0x64}},
        Case{"ctrl B3 7 127", kKindCtrl, {0xB3, 0x07, 0x7F}}, Case{"program C0 5", kKindProgram, {0xC0, 0x05}},
        Case{"prog C1 5", kKindProgram, {0xC1, 0x05}}, Case{"bend E0 8192", kKindPitchBend, {0xE0, 0x00, 0x40}},
        Case{"bend E0 20000", kKindPitchBend, {0xE0, 0x7F, 0x7F}},
        Case{"pitchbend E0 -5 3", kKindPitchBend, {0xE0, 0x00, 0x00, 0x03}},
        Case{"sysex F0 41 10 42 12 40 00 7F 00 41 F7",
             kKindSysex,
             {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}},
        Case{"F0 7E 7F 09 01 F7", kKindSysex, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        Case{"note 3C 64", kKindNote, {0x3C, 0x40}}, Case{"text FF 1 72 105", kKindText, {0xFF, 0x01, 0x48, 0x69}},
        Case{"// only a comment", kKindNone, {}},
        // Only the first number after a keyword is hexadecimal.
        Case{"NoteOn 90 3C 64", kKindNoteOn, {0x90, 0x03, 0x40}},
        Case{"noteon 144 60 100", kKindNoteOn, {0x44, 0x3C, 0x64}},
        Case{"sysex F0 01 F7 02", kKindSysex, {0xF0, 0x01, 0xF7, 0x02}},
        Case{"ctrl B0 7 100 ctrl B1 7 90", kKindCtrl, {0xB0, 0x07, 0x64, 0xB1, 0x07, 0x5A}},
        Case{"tempo 120.000000", kKindTempo, {0x20}},
        // The listing's own marker lines: the closing arrow is a number read as hexadecimal.
        Case{"<--- MIDIFILE Format:1 Tracks:2 PPQ:96 --->", kKindMidiFile, {0xCD}},
        Case{"<--- TRACK --->", kKindTrack, {0xCD}}, Case{"<--- END --->", kKindEnd, {0xCD}},
        // Status bytes pick the kind; later bare numbers never change it.
        Case{"F8", kKindStatus, {0xF8}}, Case{"ff 51 3", kKindMeta, {0xFF, 0x51, 0x03}},
        Case{"f7 01", kKindBlock, {0xF7, 0x01}}, Case{"3c 90 64", kKindNote, {0x3C, 0x5A, 0x40}},
        Case{"a5 1 2", kKindAftertouch, {0xA5, 0x01, 0x02}}, Case{"d3 300", kKindChnAftouch, {0xD3, 0x2C}},
        Case{"hello world", kKindNone, {}},
        // Short hexadecimal reading keeps at most three characters: 1234 is 0x123.
        Case{"status 1234", kKindStatus, {0x23}}, Case{"noteon 100", kKindNoteOn, {0x00}},
        Case{"chnaftouch D0 -1", kKindChnAftouch, {0xD0, 0xFF}},
        Case{"noteoff 80 +60 99999999999999999999999", kKindNoteOff, {0x80, 0x3C, 0xFF}},
        // Keywords select a kind only; the last one wins.
        Case{"sysex ctrl", kKindCtrl, {}}, Case{"znacznik", kKindCuePoint, {}}, Case{"miditrack", kKindTrack, {}},
        Case{"meta ff 2f 0", kKindMeta, {0xFF, 0x2F, 0x00}},
        // Comments and quoted strings.
        Case{"ctrl B0 /* 1 2 */ 7 9", kKindCtrl, {0xB0, 0x07, 0x09}}, Case{"ctrl B0 7 // 1 2", kKindCtrl, {0xB0, 0x07}},
        Case{"/* a */ // 90 1 2", kKindNoteOn, {0x90, 0x01, 0x02}}, Case{"ctrl B0 /* 7 9", kKindCtrl, {0xB0}},
        Case{"ctrl B0 /* 7 9 *", kKindCtrl, {0xB0}}, Case{"ctrl B0 7 /", kKindCtrl, {0xB0, 0x07}},
        Case{"text FF 1 \"hi there\" 65", kKindText, {0xFF, 0x01, 0x41}},
        Case{"ctrl \"a\"bc 5", kKindCtrl, {0x0C, 0x05}},
        Case{"ctrl\xB9"
             "B0 1",
             kKindCtrl,
             {0xB0, 0x01}},
        Case{"#5 ctrl B0 1 2", kKindCtrl, {0xB0, 0x01, 0x02}}));

// The stamp before the colon is seconds, a stop, milliseconds, a comma, then hundredths of a
// millisecond. So "12.034,56" is 12 + 0.034 + 0.00056 s. The leading "#12" column adds no bytes.
TEST(CompileLine, ReadsTimeStampsInTheListingsColumn) {
    const Compiled got = Compile("#12      1.250,00:    noteoff      80  60   0");
    EXPECT_EQ(got.kind, kKindNoteOff);
    EXPECT_EQ(got.bytes, (Bytes{0x80, 0x3C, 0x00}));
    EXPECT_DOUBLE_EQ(got.time, 1.25);

    EXPECT_DOUBLE_EQ(Compile("12.034,56: 90 1 2").time, 12.0 + 0.034 + 0.00056);
    EXPECT_DOUBLE_EQ(Compile("3: noteon").time, 3.0);
    EXPECT_DOUBLE_EQ(Compile("1.5:").time, 1.005);  // the digits after the stop are milliseconds
    // A quoted string with a colon is a time stamp too; its start reads as 0.
    EXPECT_DOUBLE_EQ(Compile("\"at: .5\"").time, 0.005);
    // The file header line's words carry colons: its time is 0.
    EXPECT_DOUBLE_EQ(Compile("<--- MIDIFILE Format:1 Tracks:2 PPQ:96 --->").time, 0.0);
}

// Only a colon-ended time stamp rewrites the time, so each of these lines keeps 4.5. Blank and
// comment-only lines get kind none and no bytes.
TEST(CompileLine, LinesWithoutTimeOrBytesKeepTheirTime) {
    for (const char* text : {"", "   \t ", "// x", "/* x */", "noteon 90 1 2"}) {
        const Compiled got = Compile(text, 4.5);
        EXPECT_DOUBLE_EQ(got.time, 4.5) << text;
    }
    EXPECT_EQ(Compile("  // x ").kind, kKindNone);
    EXPECT_TRUE(Compile("/* x */ ").bytes.empty());
}

// A null byte pointer skips the bytes, but kind and time are still written back to the line.
TEST(CompileLine, WithoutBytesStillSetsKindAndTime) {
    PadLine line{"1.500: ctrl B0 7 100", 0, 0.0};
    CompileLine(line, nullptr);
    EXPECT_EQ(line.kind, kKindCtrl);
    EXPECT_DOUBLE_EQ(line.time, 1.5);
}

// ShortHexValue reads at most three hexadecimal characters of either case, so "1234" gives 0x123 =
// 291. The negative and partial results below are pinned exactly as they come.
TEST(CompileLine, ShortHexReadingWeighsEveryByteCode) {
    const auto hex = [](const std::string& t) { return ShortHexValue(t.data(), t.size()); };
    EXPECT_EQ(hex("f0"), 240);
    EXPECT_EQ(hex("7F"), 127);
    EXPECT_EQ(hex("100"), 256);
    EXPECT_EQ(hex("1234"), 291);
    EXPECT_LT(hex("x1"), 0);
    EXPECT_EQ(hex("-"), -3);
    EXPECT_EQ(hex("1z"), 1);  // characters above f leave the value as it is
    EXPECT_EQ(hex(""), -1);
}

// F0 followed by 1000 repeats gives 1001 bytes, so the output is not cut to a fixed size.
TEST(CompileLine, LongLinesGiveEveryByte) {
    std::string text = "sysex F0";
    for (int i = 0; i < 1000; ++i) text += " 7F";
    const Compiled got = Compile(text);
    ASSERT_EQ(got.bytes.size(), 1001u);
    EXPECT_EQ(got.bytes.back(), 0x7F);
}

}  // namespace
}  // namespace varnox
