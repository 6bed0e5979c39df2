/*
 * Tests the free functions that move text between a LineStore and plain text or sysex bytes. Text
 * import splits, tab-expands and classifies lines, and the whole-text writer joins them back.
 * Sysex import numbers each message through ListingSettings. The export functions build byte
 * strings from the line contents and write them to files. Texts flattens a store to its line
 * strings so that results compare as plain vectors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "monitor/LineKind.h"
#include "monitor/SysexFile.h"
#include "monitor/TextConversion.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps only each line's characters, dropping kind and time, so cases compare the text alone.
std::vector<std::string> Texts(const LineStore& pad) {
    std::vector<std::string> out;
    for (const PadLine& line : pad.lines) out.push_back(line.chars);
    return out;
}

TEST(ImportText, SplitsLinesExpandsTabsAndCompilesEachLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Tabs go to the next multiple of 8, so after eight characters a tab adds a full eight spaces.
    // Only LF ends a line and a CR just before it is dropped; unlike paste, a lone CR stays as a
    // character.
    const std::vector<Case> cases = {
        {"A\tB", {"A       B"}},
        {"12345678\tx", {"12345678        x"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\n", {"a"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}},
        {"", {}},
        {"\n", {""}},
        {"x\r", {"x\r"}},
    };
    for (const Case& c : cases) {
        LineStore pad;
        ImportText(pad, c.text);
        EXPECT_EQ(Texts(pad), c.lines) << c.text;
    }
}

TEST(ImportText, AppendsAfterExistingLinesWithKindsAndTimes) {
    LineStore pad;
    pad.AddLine("kept", 0);
    // The time prefix "1.500,00" is read as 1.5, and each line's kind comes from its keyword. A
    // comment line gets no kind.
    ImportText(pad, "  1.500,00: ctrl B0 7 1\r\nsysex F0 F7\r\n// nothing\r\n");
    ASSERT_EQ(pad.count(), 4u);
    EXPECT_EQ(pad.lines[0].chars, "kept");
    EXPECT_EQ(pad.lines[1].kind, kKindCtrl);
    EXPECT_DOUBLE_EQ(pad.lines[1].time, 1.5);
    EXPECT_EQ(pad.lines[2].kind, kKindSysex);
    EXPECT_EQ(pad.lines[3].kind, kKindNone);
    EXPECT_EQ(pad.widest, 24);
}

TEST(WholeText, LeavesOutEmptyLinesAndEndsEachWithCrLf) {
    LineStore pad;
    for (const char* t : {"ab", "", "cde", ""}) pad.AddLine(t, 0);
    // Empty lines are skipped, and an empty store gives an empty string.
    EXPECT_EQ(WholeText(pad), "ab\r\ncde\r\n");
    EXPECT_EQ(WholeText(LineStore{}), "");

    LineStore again;
    // Feeding the written text back in gives the non-empty lines only, because the empty ones were
    // never written.
    ImportText(again, WholeText(pad));
    EXPECT_EQ(Texts(again), (std::vector<std::string>{"ab", "cde"}));
}

TEST(ImportSysex, EveryF0StartsANumberedLine) {
    const Bytes file = {0xF0, 0x41, 0x10, 0xF7, 0xF0, 0x7E, 0xF7};
    LineStore pad;
    ListingSettings settings;
    // Each F0 begins a new line, and each message advances the message counter, here from 0 to 2.
    ImportSysex(pad, settings, file);
    EXPECT_EQ(Texts(pad), (std::vector<std::string>{"#1     sysex F0 41 10 F7", "#2     sysex F0 7E F7"}));
    EXPECT_EQ(pad.lines[0].kind, kKindSysex);
    EXPECT_EQ(settings.messageCounter, 2);

    LineStore plain;
    // With numbering off, the "#n" prefix is left out. The counter still advances, from 5 to 7.
    ListingSettings noNumbers{5, false, true};
    ImportSysex(plain, noNumbers, file);
    EXPECT_EQ(Texts(plain), (std::vector<std::string>{"sysex F0 41 10 F7", "sysex F0 7E F7"}));
    EXPECT_EQ(noNumbers.messageCounter, 7);
}

TEST(ImportSysex, BytesBeforeTheFirstF0AndEmptyFiles) {
    LineStore pad;
    ListingSettings settings;
    ImportSysex(pad, settings, Bytes{0x01, 0x02, 0xF0, 0xF7});
    // Bytes before the first F0 are written as hex text at the start of the first line, with no
    // break before the numbered message.
    EXPECT_EQ(Texts(pad), (std::vector<std::string>{" 01 02#1     sysex F0 F7"}));

    LineStore empty;
    // An empty file still yields one empty sysex line. The counter stays at 1 from the import
    // above.
    ImportSysex(empty, settings, Bytes{});
    ASSERT_EQ(empty.count(), 1u);
    EXPECT_EQ(empty.lines[0].chars, "");
    EXPECT_EQ(empty.lines[0].kind, kKindSysex);
    EXPECT_EQ(settings.messageCounter, 1);
}

TEST(PadExport, SysexKeepsF0AndF7LinesRawMidiKeepsAllBytes) {
    LineStore pad;
    // Data numbers are read as decimal and status bytes as hex, so "ctrl B0 7 100" becomes B0 07
    // 64. Sysex export keeps only the lines whose bytes start with F0 or F7, while raw MIDI export
    // keeps the bytes of every line.
    ImportText(pad,
               "sysex F0 41 F7\n"
               "ctrl B0 7 100\n"
               "// nothing\n"
               "block F7 01\n"
               "F0 7E F7\n");
    EXPECT_EQ(SysexExportBytes(pad), std::string("\xF0\x41\xF7\xF7\x01\xF0\x7E\xF7", 8));
    EXPECT_EQ(RawMidiExportBytes(pad), std::string("\xF0\x41\xF7\xB0\x07\x64\xF7\x01\xF0\x7E\xF7", 11));
}

TEST(PadExport, SyxImportExportRoundTrip) {
    // The file round-trips byte for byte whether or not the listing is numbered, so the "#n"
    // prefix never reaches the exported bytes.
    const Bytes file = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7, 0xF0, 0x7E, 0x7F, 0xF7};
    for (const bool numbers : {true, false}) {
        LineStore pad;
        ListingSettings settings{0, numbers, true};
        ImportSysex(pad, settings, file);
        EXPECT_EQ(SysexExportBytes(pad), std::string(file.begin(), file.end()));
    }
}

TEST(PadExport, WritesTheFileWholeAndReportsItsSize) {
    const auto dir = std::filesystem::path(VARNOX_BINARY_DIR) / "monitor_export_test";
    std::filesystem::create_directories(dir);
    LineStore pad;
    ImportText(pad, "sysex F0 01 F7\nnoteon 90 60 100\n");
    // The size counts only the sysex line's three bytes, since the note line is not a sysex line.
    const ExportResult syx = ExportSysexFile(pad, dir / "out.syx");
    ASSERT_TRUE(syx.write.ok) << syx.write.error;
    EXPECT_EQ(syx.size, 3u);
    const ExportResult mid = ExportRawMidiFile(pad, dir / "out.mid");
    ASSERT_TRUE(mid.write.ok);
    std::ifstream in(dir / "out.mid", std::ios::binary);
    // The raw file also holds the note: 60 and 100 in decimal become 3C and 64.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("\xF0\x01\xF7\x90\x3C\x64", 6));

    // A missing folder makes the write fail, and the reported size is then 0.
    const ExportResult failed = ExportSysexFile(pad, dir / "no-such-folder" / "out.syx");
    EXPECT_FALSE(failed.write.ok);
    EXPECT_EQ(failed.size, 0u);
}

}  // namespace
}  // namespace varnox
