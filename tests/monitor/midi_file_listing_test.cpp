/*
 * Tests ListMidiFile, which walks a MIDI file's bytes and lists its header, each track head, every
 * event and each track end into a LineStore. It uses the same line format as single messages.
 * Event times come from delta ticks, the header's division and the current tempo, starting at 120
 * bpm. The running time carries on from one track into the next. Header and AddTrack build files
 * byte by byte, and fixtures pair each .mid with its expected .list text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "monitor/LineKind.h"
#include "monitor/MidiFileListing.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// EXPECT_TRUE reports a missing fixture, but the test goes on with an empty string, which then
// fails the size check.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VARNOX_FIXTURES) + "/midi/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ListLines(const Bytes& file, ListingSettings settings = {}) {
    LineStore pad;
    ListMidiFile(pad, settings, file);
    std::vector<std::string> lines;
    for (const PadLine& line : pad.lines) lines.push_back(line.chars);
    return lines;
}

// getline splits on '\n' and drops it, so a final newline adds no empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Bytes AsBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Files written by a standard MIDI library (format 0 and 1, running status, long deltas,
// tempo changes, SysEx, metas) and one written byte by byte with an unknown chunk,
// running status across metas and SysEx packets. Their event bytes and ticks were checked
// against an established MIDI file tool, their times against piecewise tempo maps.
TEST(ListMidiFile, RealWorldFilesGiveTheirKnownListings) {
    // Sizes are asserted first so that the loop never indexes past the shorter list.
    for (const char* name :
         {"format0_running_status", "format0_tempo_changes", "format1_tempo_changes", "handmade_quirks"}) {
        const auto got = ListLines(AsBytes(ReadFixture(std::string(name) + ".mid")));
        const auto want = SplitLines(ReadFixture(std::string(name) + ".list"));
        ASSERT_EQ(got.size(), want.size()) << name;
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << name << " line " << i;
    }
}

// The fields are big-endian, as in a MIDI file header: the fixed length 6, then format, track
// count and division.
Bytes Header(std::uint16_t format, std::uint16_t tracks, std::uint16_t division) {
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            std::uint8_t(format >> 8),
            std::uint8_t(format),
            std::uint8_t(tracks >> 8),
            std::uint8_t(tracks),
            std::uint8_t(division >> 8),
            std::uint8_t(division)};
}

// The chunk length is the event byte count, written as a 32-bit big-endian number.
void AddTrack(Bytes& file, const Bytes& events) {
    const auto n = static_cast<std::uint32_t>(events.size());
    const Bytes head = {
        'M', 'T', 'r', 'k', std::uint8_t(n >> 24), std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)};
    file.insert(file.end(), head.begin(), head.end());
    file.insert(file.end(), events.begin(), events.end());
}

// The first delta 0x60 is 96 ticks, one beat at division 96, which is 0.5 s at the starting 120
// bpm. Tempo 0x0F4240 is 1000000 microseconds a beat, or 60 bpm, so the next 96 ticks add 1 s. The
// second track's delta 0x81 0x80 0x00 decodes as variable-length 1 * 16384 + 0 + 0 = 16384 ticks.
// That gives nine lines: header, track, three events, end, track, controller, end.
TEST(ListMidiFile, TimesFollowTicksDivisionAndTempo) {
    Bytes file = Header(1, 2, 96);
    AddTrack(file, {0x60, 0x90, 0x3C, 0x64,                    // 96 ticks at 120 bpm: 0.5 s
                    0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // 60 bpm from here
                    0x60, 0x80, 0x3C, 0x00,                    // one more beat: 1.5 s
                    0x00, 0xFF, 0x2F, 0x00});
    AddTrack(file, {0x81, 0x80, 0x00, 0xB0, 0x07, 0x10,  // 16384 ticks later, at 60 bpm
                    0x00, 0xFF, 0x2F, 0x00});
    const auto lines = ListLines(file, {0, false, true});
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "<--- MIDIFILE Format:1 Tracks:2 PPQ:96 --->");
    EXPECT_EQ(lines[1], "<--- TRACK --->");
    EXPECT_EQ(lines[2], "  0.500,00:    noteon       90  60 100");
    EXPECT_EQ(lines[3], "  0.500,00:    tempo        60.000000");
    EXPECT_EQ(lines[4], "  1.500,00:    noteoff      80  60   0");
    EXPECT_EQ(lines[5], "<--- END --->");
    EXPECT_EQ(lines[6], "<--- TRACK --->");
    // The second track continues the first one's time: 1.5 s + 16384 / 96 beats at 60 bpm.
    EXPECT_EQ(lines[7], "172.166,66:    ctrl         B0   7  16");
}

// 0x78 is 120 ticks, one beat when division 0 counts as 120, so 0.5 s at 120 bpm. After the zero
// tempo one tick is 1/120 beat at 1 bpm, which is 60 / 120 = 0.5 s, giving 1.0.
TEST(ListMidiFile, ZeroDivisionAndZeroTempoStayFinite) {
    Bytes file = Header(0, 1, 0);
    AddTrack(file, {0x78, 0x90, 0x3C, 0x64,                    // division 0 counts as 120
                    0x00, 0xFF, 0x51, 0x03, 0x00, 0x00, 0x00,  // tempo 0 counts as 1 bpm
                    0x01, 0x80, 0x3C, 0x00});
    const auto lines = ListLines(file, {0, false, true});
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "<--- MIDIFILE Format:0 Tracks:1 PPQ:0 --->");
    EXPECT_EQ(lines[2], "  0.500,00:    noteon       90  60 100");
    EXPECT_EQ(lines[3], "  0.500,00:    tempo       ");
    EXPECT_EQ(lines[4], "  1.000,00:    noteoff      80  60   0");  // 1/120 of a beat at 1 bpm
}

// The counter starts at 10, so the two note messages become #11 and #12, and the end meta does not
// count. The second message uses running status and lists as "note", with its kind still note-on.
TEST(ListMidiFile, EveryListedMessageAdvancesTheCounter) {
    Bytes file = Header(0, 1, 96);
    AddTrack(file, {0x00, 0x90, 0x3C, 0x64, 0x00, 0x3E, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    ListingSettings settings{10, true, false};
    LineStore pad;
    ListMidiFile(pad, settings, file);
    EXPECT_EQ(settings.messageCounter, 12);
    ASSERT_EQ(pad.count(), 5u);
    EXPECT_EQ(pad.lines[3].chars, "#12    note         3E 100");
    EXPECT_EQ(pad.lines[3].kind, kKindNoteOn);
}

// Broken input lists only what can be read. No bytes give nothing, and a header that stops short
// gives ERROR fields. A SysEx whose length bytes run out lists as just its F0. The fixed seed
// makes the noise repeatable, and byte 18 is the top byte of the track length.
TEST(ListMidiFile, BrokenFilesListWhatIsThere) {
    EXPECT_TRUE(ListLines({}).empty());
    EXPECT_EQ(ListLines(Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 2, 0, 1}),
              (std::vector<std::string>{"<--- MIDIFILE Format:1 Tracks:ERROR PPQ:ERROR --->"}));

    Bytes cut = Header(0, 1, 96);
    AddTrack(cut, {0x00, 0x90, 0x3C, 0x64, 0x00, 0xF0, 0x85});
    EXPECT_EQ(ListLines(cut, {0, false, false}).back(), "sysex        F0");

    std::mt19937 random(11);
    Bytes noise = Header(0, 1, 1);
    AddTrack(noise, {});
    noise.resize(300000);
    for (std::size_t i = 22; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(random());
    noise[18] = 0x7F;  // a track range of 2 GB over the noise
    LineStore pad;
    ListingSettings settings;
    ListMidiFile(pad, settings, noise);
    // More than the two marker lines must come out, and no more lines than there are bytes.
    EXPECT_GT(pad.count(), 2u);
    EXPECT_LE(pad.count(), noise.size());
}

}  // namespace
}  // namespace varnox
