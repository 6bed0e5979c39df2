/*
 * Checks MIDI file export from the bottom up: variable-length numbers, single messages as track
 * events, whole files from saved state text and from a loaded mixer, and the message shown after
 * saving. FileWith wraps each test's events in the fixed header and an end of track and patches in
 * the track length, so a test spells out only its own events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assemble.h"
#include "midifile/MidiFileExport.h"
#include "midifile/MixerFixture.h"

namespace varnox {
namespace {

using test::Bytes;
using test::LoadScript;

// Format 0, one track, 0x78 = 120 ticks per quarter, track length left zero for FileWith; then
// three metas at delta 0: track name, tempo 0x07A120 = 500000 microseconds per quarter, and time
// signature, 46 bytes in all.
const std::vector<std::uint8_t> kHeader = Bytes({
    'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,   0, 0, 1, 0, 0x78,  //
    'M',  'T',  'r',  'k',  0,    0,    0,    0,                            //
    0x00, 0xFF, 0x03, 0x05, 'M',  'i',  'x',  'e',  'r',                    //
    0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                               //
    0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,                         //
});

// The expected file: header, the given events, end of track, and the track length filled in.
std::vector<std::uint8_t> FileWith(const std::vector<std::uint8_t>& events) {
    std::vector<std::uint8_t> file = kHeader;
    file.insert(file.end(), events.begin(), events.end());
    // End of track waits 0x78 = 120 ticks after the last event.
    for (int b : {0x78, 0xFF, 0x2F, 0x00}) file.push_back(static_cast<std::uint8_t>(b));
    // The 14-byte MThd chunk and the 8-byte MTrk id and length come before the track data; with no
    // events 50 - 22 = 28 goes into the big-endian length.
    const std::size_t length = file.size() - 22;
    file[18] = static_cast<std::uint8_t>(length >> 24);
    file[19] = static_cast<std::uint8_t>(length >> 16);
    file[20] = static_cast<std::uint8_t>(length >> 8);
    file[21] = static_cast<std::uint8_t>(length);
    return file;
}

std::vector<std::uint8_t> EventOf(const std::vector<std::uint8_t>& message) {
    std::vector<std::uint8_t> out;
    AppendExportEvent(out, message);
    return out;
}

// Seven bits per byte, most significant group first, with the high bit set on every byte but the
// last: 4000 = 31 * 128 + 32 gives 0x80|31 = 0x9F, then 0x20.
TEST(AppendVarLength, UsesAsManyGroupsAsTheValueNeeds) {
    const struct {
        std::uint32_t value;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {0, Bytes({0x00})},
        {0x7F, Bytes({0x7F})},
        {0x80, Bytes({0x81, 0x00})},
        {4000, Bytes({0x9F, 0x20})},
        {0x3FFF, Bytes({0xFF, 0x7F})},
        {0x4000, Bytes({0x81, 0x80, 0x00})},
        {600000, Bytes({0xA4, 0xCF, 0x40})},
        {0x0FFFFFFF, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out;
        AppendVarLength(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
    }
}

// Channel events wait 2 ticks. A message is cut to the length its status calls for or padded with
// zero data bytes, one starting with a data byte keeps two bytes, and System Exclusive is written
// as status, count of the bytes after it, then those bytes; real-time, meta and empty messages
// write nothing.
TEST(AppendExportEvent, WritesEachKindOfMessage) {
    const struct {
        std::vector<std::uint8_t> message;
        std::vector<std::uint8_t> event;
    } cases[] = {
        {Bytes({0xB0, 0x07, 0x64}), Bytes({0x02, 0xB0, 0x07, 0x64})},
        {Bytes({0xC5, 0x10}), Bytes({0x02, 0xC5, 0x10})},
        {Bytes({0xD3, 0x40, 0x99}), Bytes({0x02, 0xD3, 0x40})},
        {Bytes({0xE1, 0x00, 0x40}), Bytes({0x02, 0xE1, 0x00, 0x40})},
        // Several control changes from one control: only the first message goes in.
        {Bytes({0xB0, 0x07, 0x64, 0xB0, 0x0A, 0x40}), Bytes({0x02, 0xB0, 0x07, 0x64})},
        {Bytes({0x40, 0x12, 0x13}), Bytes({0x02, 0x40, 0x12})},
        // A message shorter than its kind is completed with zero data bytes.
        {Bytes({0xB0}), Bytes({0x02, 0xB0, 0x00, 0x00})},
        {Bytes({0xC0}), Bytes({0x02, 0xC0, 0x00})},
        {Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),
         Bytes({0x14, 0xF0, 0x0A, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7})},
        {Bytes({0xF7, 0x01}), Bytes({0x04, 0xF7, 0x01, 0x01})},
        {Bytes({0xF0}), Bytes({0x04, 0xF0, 0x00})},
        {Bytes({0xF8}), Bytes({})},
        {Bytes({0xFF, 0x2F, 0x00}), Bytes({})},
        {Bytes({}), Bytes({})},
    };
    for (const auto& c : cases) EXPECT_EQ(EventOf(c.message), c.event);
}

// 2000 bytes wait 4000 ticks, and the count after F0 is 1999 = 15 * 128 + 79, written 0x8F 0x4F.
// Two ticks per byte would be 800000 for the 400000-byte message, but its delta stops at 600000
// (0xA4 0xCF 0x40).
TEST(AppendExportEvent, LongSysexWaitsTwoTicksPerByteUpToALimit) {
    std::vector<std::uint8_t> sysex(2000, 0x11);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    const std::vector<std::uint8_t> event = EventOf(sysex);
    ASSERT_EQ(event.size(), 2 + 1 + 2 + 1999u);
    EXPECT_EQ(event[0], 0x9F);  // 4000 ticks
    EXPECT_EQ(event[1], 0x20);
    EXPECT_EQ(event[2], 0xF0);
    EXPECT_EQ(event[3], 0x8F);  // 1999 bytes follow
    EXPECT_EQ(event[4], 0x4F);
    EXPECT_EQ(event.back(), 0xF7);

    std::vector<std::uint8_t> huge(400000, 0x11);
    huge.front() = 0xF0;
    const std::vector<std::uint8_t> hugeEvent = EventOf(huge);
    EXPECT_EQ(std::vector<std::uint8_t>(hugeEvent.begin(), hugeEvent.begin() + 3), Bytes({0xA4, 0xCF, 0x40}));
}

// With no entries the file is just the 46-byte header and the 4-byte end of track.
TEST(BuildExportFile, EmptyStateGivesTheFiftyByteFile) {
    const std::vector<std::uint8_t> file = BuildExportFile("globalmidiChannel=1\r\n\r\n");
    ASSERT_EQ(file.size(), 50u);
    EXPECT_EQ(file, FileWith({}));
    EXPECT_EQ(file[21], 28);
}

// Entries are read in text order, including the tab-indented midi= lines under an entry; F8 writes
// nothing, the groupdata= line adds nothing, and F0 7E F7 becomes delta 4, F0, count 2, 7E F7.
TEST(BuildExportFile, TakesEveryMidiEntryInOrder) {
    const std::string text =
        "globalmidiChannel=1\r\n\r\n"
        "#a \tval=0.50000\t\tmidi=B0,07,40\r\n\tminmax=0,128,0,0\r\n\r\n"
        "#b \tval=1.0\t\tmidi=C5,10\r\n\t\t\tmidi=F8\r\n\t\t\tmidi=F0,7E,F7\r\n\tminmax=0,0,0,0\r\n\r\n"
        "#c \tval=1.0\t\tgroupdata=B0,01,02\r\n\r\n";
    EXPECT_EQ(BuildExportFile(text),
              FileWith(Bytes({0x02, 0xB0, 0x07, 0x40, 0x02, 0xC5, 0x10, 0x04, 0xF0, 0x02, 0x7E, 0xF7})));
}

TEST(BuildExportFile, AVariableNamedLikeAnEntryAddsNoEvent) {
    // "$volmidi=0.5" is a variable, not a message: reading it as one would put a made-up
    // byte into the file.
    EXPECT_EQ(BuildExportFile("globalmidiChannel=1\r\n\r\n$volmidi=0.50000 \r\n"), FileWith({}));
}

// F0 followed by 511 bytes of 01 and no F7: that entry gives no event and raises leftOut to 1,
// while the next midi= line is still written.
TEST(BuildExportFile, ASysexCutWithoutItsF7IsLeftOutAndCounted) {
    std::string cut = "F0";
    for (int i = 1; i < 512; ++i) cut += ",01";
    const std::string text = "globalmidiChannel=1\r\n\r\n#a \tval=1.0\t\tmidi=" + cut +
                             "\r\n\t\t\tmidi=B0,08,00\r\n\tminmax=0,0,0,0\r\n\r\n";
    std::size_t leftOut = 0;
    EXPECT_EQ(BuildExportFile(text, &leftOut), FileWith(Bytes({0x02, 0xB0, 0x08, 0x00})));
    EXPECT_EQ(leftOut, 1u);
}

// Default positions give 0x40 for 0.5 and 0x7F for 1, the controller written 40 in the script
// comes out as 0x28, and the label adds no event.
TEST(ExportMixerState, WritesEveryControlOfEveryPageAtItsValue) {
    auto doc = LoadScript(
        "page 1 \"One\" fader: fader ctrl B0 7 0:127 defaultposition 0.5\r\n"
        "button: button ctrl B1 40 0:127 defaultposition 1\r\n"
        // Five bytes of System Exclusive: 10 ticks, rounded down to 8.
        "page 2 \"Two\" knob: knob sysex F0 43 10 0:127 F7\r\n"
        "label: label\r\n");
    ASSERT_EQ(doc->itemCount(), 4);
    const MidiFileExport result = ExportMixerState(*doc);
    EXPECT_NE(result.stateText.find("midi="), std::string::npos);
    EXPECT_EQ(result.bytes, FileWith(Bytes({0x02, 0xB0, 0x07, 0x40,  //
                                            0x02, 0xB1, 0x28, 0x7F,  //
                                            0x08, 0xF0, 0x04, 0x43, 0x10, 0x00, 0xF7})));
}

// Language 0 gives English and 1 gives Polish, each naming the path and byte count.
TEST(ExportSavedText, ReportsPathAndSizeInBothLanguages) {
    EXPECT_EQ(ExportSavedText("/tmp/a.mid", 50, 0), "Saved to /tmp/a.mid (50 bytes)");
    EXPECT_EQ(ExportSavedText("/tmp/a.mid", 50, 1), "Zapisano do /tmp/a.mid (50 bajtów)");
}

}  // namespace
}  // namespace varnox
