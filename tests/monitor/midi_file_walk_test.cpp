/*
 * Tests MidiFileWalker and ReadVarLength by building Standard MIDI File bytes by hand and walking
 * them. The helpers copy each record out into a comparable Walked value, so one walk's results can
 * be checked against expected values or against another walk. The tests check record order and
 * kind, running status, skipped chunks, and that meta and sysex records leave out their length
 * fields. Broken, cut and random inputs must end and must never yield a record outside the buffer.
 * The last test requires a stream read block by block to give exactly what a walk over the whole
 * buffer gives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "monitor/MidiFileWalk.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An owned copy of one record's fields. It stays valid after the walker is gone, and its defaulted
// == lets whole walks be compared element by element.
struct Walked {
    MidiRecordKind kind;
    std::uint64_t delta;
    Bytes bytes;
    std::uint8_t runningStatus;
    std::uint16_t division;
    bool operator==(const Walked&) const = default;
};

// One record and one byte buffer are reused for every Next call. CopyBytes refills the buffer, and
// push_back copies it into each Walked, so earlier entries are not touched by later records.
std::vector<Walked> Collect(MidiFileWalker& walker) {
    std::vector<Walked> out;
    MidiFileRecord record;
    Bytes bytes;
    while (walker.Next(record)) {
        record.CopyBytes(bytes);
        out.push_back({record.kind, record.delta, bytes, record.runningStatus, record.division});
    }
    return out;
}

std::vector<Walked> Walk(const Bytes& file) {
    MidiFileWalker walker(file);
    return Collect(walker);
}

// The walk over the file given as a stream, read readBlock bytes at a time.
std::vector<Walked> WalkStream(const Bytes& file, std::size_t readBlock) {
    // The bytes become chars of an in-memory stream, so the stream walk reads exactly the bytes
    // the buffer walk sees.
    std::istringstream in(std::string(file.begin(), file.end()));
    MidiFileWalker walker(in, readBlock);
    return Collect(walker);
}

// Builds an MTrk chunk with a 32-bit big-endian length word. The length is passed separately so
// tests can write one that disagrees with the events, for example 0xFFFFFFFF for 4 event bytes.
Bytes Track(const Bytes& events, std::uint32_t length) {
    Bytes t = {'M',
               'T',
               'r',
               'k',
               std::uint8_t(length >> 24),
               std::uint8_t(length >> 16),
               std::uint8_t(length >> 8),
               std::uint8_t(length)};
    // The 8-byte tag and length head comes first, then the events are copied in after it.
    t.resize(8 + events.size());
    std::copy(events.begin(), events.end(), t.begin() + 8);
    return t;
}
// The usual case: the length word equals the number of event bytes.
Bytes Track(const Bytes& events) { return Track(events, static_cast<std::uint32_t>(events.size())); }

// MThd with length 6, then big-endian format 0, one track and division 96. The last two bytes are
// what the header record later reports as division 96.
const Bytes kHeader = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};

Bytes File(const Bytes& events) {
    Bytes f = kHeader;
    const Bytes t = Track(events);
    f.insert(f.end(), t.begin(), t.end());
    return f;
}

// Each byte gives 7 bits and a set high bit means another byte follows. For example, 0x81 0x00
// gives 1 << 7 = 128. The fifth byte ends the value even if its high bit is set, so five 0xFF
// bytes give 35 one-bits. Input that ends early keeps the bits read so far: 0x81 0x81 gives 128 +
// 1 = 129.
TEST(ReadVarLength, ReadsUpToFiveBytes) {
    struct Case {
        Bytes bytes;
        std::uint64_t value;
        std::size_t used;
    };
    const std::vector<Case> cases = {
        {{0x00}, 0, 1},
        {{0x7F}, 127, 1},
        {{0x81, 0x00}, 128, 2},
        {{0xC0, 0x80, 0x00}, 0x100000, 3},
        {{0xFF, 0xFF, 0xFF, 0x7F}, 0x0FFFFFFF, 4},
        {{0x81, 0x80, 0x80, 0x80, 0x00}, 1ULL << 28, 5},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x05}, (1ULL << 35) - 1, 5},  // the fifth ends it
        {{0x81, 0x81}, 129, 2},                                       // cut by the end
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        const VarLength v = ReadVarLength(c.bytes, 0);
        EXPECT_EQ(v.value, c.value);
        EXPECT_EQ(v.used, c.used);
    }
}

// Eight records: the header, the track head, then six events. The varlength delta 0x81 0x00 comes
// out as 128 on the program change.
TEST(MidiFileWalker, GivesChunkHeadsAndEventsInFileOrder) {
    const Bytes file = File({0x00, 0xFF, 0x03, 0x04, 'B',  'a',  's', 's',  //
                             0x60, 0x90, 0x3C, 0x64,                        //
                             0x81, 0x00, 0xC3, 0x05,                        //
                             0x05, 0xF0, 0x03, 0x41, 0x10, 0xF7,            //
                             0x00, 0xF8,                                    //
                             0x00, 0xFF, 0x2F, 0x00});
    const auto records = Walk(file);
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0].kind, MidiRecordKind::HeaderChunk);
    EXPECT_EQ(records[0].bytes, kHeader);
    EXPECT_EQ(records[1].kind, MidiRecordKind::TrackChunk);
    // The track record is only its 8-byte head; its events follow as records of their own.
    EXPECT_EQ(records[1].bytes.size(), 8u);
    // The meta length byte 0x04 is dropped, leaving type 0x03 and the four text bytes.
    EXPECT_EQ(records[2].bytes, (Bytes{0xFF, 0x03, 'B', 'a', 's', 's'}));
    EXPECT_EQ(records[3].bytes, (Bytes{0x90, 0x3C, 0x64}));
    EXPECT_EQ(records[3].delta, 0x60u);
    EXPECT_EQ(records[4].bytes, (Bytes{0xC3, 0x05}));
    EXPECT_EQ(records[4].delta, 128u);
    EXPECT_EQ(records[5].kind, MidiRecordKind::SysEx);
    // The sysex length byte 0x03 is dropped as well, while the F0 status and the closing F7 are
    // kept.
    EXPECT_EQ(records[5].bytes, (Bytes{0xF0, 0x41, 0x10, 0xF7}));
    EXPECT_EQ(records[5].delta, 5u);
    EXPECT_EQ(records[6].kind, MidiRecordKind::System);
    EXPECT_EQ(records[6].bytes, (Bytes{0xF8}));
    EXPECT_EQ(records[7].kind, MidiRecordKind::Meta);
    EXPECT_EQ(records[7].bytes, (Bytes{0xFF, 0x2F}));
}

// A data byte (below 0x80) where a status is expected reuses the last status and takes as many
// data bytes as that status needs: two after 0x90, one after 0xC0 or 0xD1. The list is header,
// track, then eight events, so the running records sit at 3, 5, 6 and 8.
TEST(MidiFileWalker, RunningStatusTakesTheDataBytesItsStatusCallsFor) {
    const Bytes file = File({0x00, 0x90, 0x3C, 0x64,  // note on
                             0x00, 0x40, 0x50,        // running: two data bytes
                             0x00, 0xC0, 0x05,        // program change
                             0x00, 0x06,              // running: one data byte
                             0x00, 0x07,              // and again
                             0x00, 0xD1, 0x10,        // channel pressure
                             0x00, 0x11,              // running: one data byte
                             0x00, 0xFF, 0x2F, 0x00});
    const auto records = Walk(file);
    ASSERT_EQ(records.size(), 10u);
    EXPECT_EQ(records[3].kind, MidiRecordKind::RunningStatus);
    EXPECT_EQ(records[3].bytes, (Bytes{0x40, 0x50}));
    EXPECT_EQ(records[3].runningStatus, 0x90);
    EXPECT_EQ(records[5].bytes, (Bytes{0x06}));
    EXPECT_EQ(records[5].runningStatus, 0xC0);
    EXPECT_EQ(records[6].bytes, (Bytes{0x07}));
    EXPECT_EQ(records[8].bytes, (Bytes{0x11}));
    EXPECT_EQ(records[8].runningStatus, 0xD1);
    EXPECT_EQ(records[9].bytes, (Bytes{0xFF, 0x2F}));
}

// The second track opens with data byte 0x06 and no status. The status carried over from the first
// track's 0xC0 is not used: runningStatus is 0 and two bytes are taken (06 07), where 0xC0 would
// have taken one.
TEST(MidiFileWalker, RunningStatusStartsAfreshInEachTrackAndDefaultsToTwoBytes) {
    Bytes file = File({0x00, 0xC0, 0x05, 0x00, 0xFF, 0x2F, 0x00});
    const Bytes second = Track({0x00, 0x06, 0x07, 0x00, 0xFF, 0x2F, 0x00});
    file.insert(file.end(), second.begin(), second.end());
    const auto records = Walk(file);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[5].kind, MidiRecordKind::RunningStatus);
    EXPECT_EQ(records[5].runningStatus, 0);
    EXPECT_EQ(records[5].bytes, (Bytes{0x06, 0x07}));
}

// Neither the unknown XFIH chunk nor the stray 0xFF 0x90 bytes after it produce a record. Only
// header, track and note-on are listed.
TEST(MidiFileWalker, SkipsBytesBetweenChunksAndUnknownChunks) {
    Bytes file = kHeader;
    const Bytes junk = {'X', 'F', 'I', 'H', 0, 0, 0, 3, 1, 2, 3, 0xFF, 0x90};
    file.insert(file.end(), junk.begin(), junk.end());
    const Bytes track = Track({0x00, 0x90, 0x3C, 0x64});
    file.insert(file.end(), track.begin(), track.end());
    const auto records = Walk(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].bytes, (Bytes{0x90, 0x3C, 0x64}));
}

// The tempo meta drops its length byte 0x03. The F7 packet's varlength 0x81 0x00 is 128, so its
// record is F7 plus 128 bytes, 129 in all.
TEST(MidiFileWalker, MetaAndSysexKeepNoLengthField) {
    Bytes events = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  //
                    0x00, 0xF7, 0x81, 0x00};                   // a packet of 128 bytes
    events.insert(events.end(), 128, 0x11);
    const auto records = Walk(File(events));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].bytes, (Bytes{0xFF, 0x51, 0x07, 0xA1, 0x20}));
    EXPECT_EQ(records[3].bytes.size(), 129u);
    EXPECT_EQ(records[3].bytes[0], 0xF7);
}

// Broken files: every record stays inside the file, the walk ends, and what is well
// formed before the fault is read as usual.
TEST(MidiFileWalker, BrokenFilesNeverReadOutsideTheirBytes) {
    struct Case {
        const char* what;
        Bytes file;
        std::size_t records;
    };
    // Used by the cut cases below. Cutting 6 bytes leaves delta and 0x90 only; cutting 3 leaves a
    // whole note-on followed by a lone delta byte. Both still give header, track and one event.
    const Bytes good = File({0x00, 0x90, 0x3C, 0x64, 0x00, 0xFF, 0x2F, 0x00});
    std::vector<Case> cases = {
        {"empty file", {}, 0},
        {"tag only", {'M', 'T', 'h', 'd'}, 1},
        {"header cut short", Bytes(kHeader.begin(), kHeader.begin() + 11), 1},
        {"event cut short", Bytes(good.begin(), good.end() - 6), 3},
        {"delta at the end", Bytes(good.begin(), good.end() - 3), 3},
        {"track length past the end", File({0x00, 0x90, 0x3C, 0x64}), 3},
        {"sysex length past the end", File({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x41}), 3},
        {"meta length past the end", File({0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41}), 3},
        {"meta type at the end", File({0x00, 0xFF}), 3},
        {"five-byte delta", File({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x90, 0x3C, 0x64}), 3},
        {"MTrk inside a track", File({'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0x90, 0x3C, 0x64}), 4},
        {"header length past the end", {'M', 'T', 'h', 'd', 0xFF, 0xFF, 0xFF, 0xFF, 0, 1}, 1},
    };
    // Track length words that point far past the end.
    Bytes huge = kHeader;
    // The length word claims 0xFFFFFFFF bytes while only four follow. The walk must still give
    // header, track and the note-on, and stop at the real end.
    const Bytes t = Track({0x00, 0x90, 0x3C, 0x64}, 0xFFFFFFFFu);
    huge.insert(huge.end(), t.begin(), t.end());
    cases.push_back({"track length 4 GB", huge, 3});

    for (const Case& c : cases) {
        const Bytes owned = c.file;  // its own allocation, so sanitizers see any overrun
        MidiFileWalker walker(owned);
        MidiFileRecord record;
        std::size_t n = 0;
        while (walker.Next(record)) {
            ++n;
            // Empty records are skipped here because an empty view's data pointer need not point
            // into the buffer.
            if (!record.data.empty()) {
                EXPECT_GE(record.data.data(), owned.data()) << c.what;
                EXPECT_LE(record.data.data() + record.data.size(), owned.data() + owned.size()) << c.what;
            }
            // Caps the loop so that a walk which never ends fails the test instead of hanging.
            ASSERT_LT(n, 100u) << c.what;
        }
        EXPECT_EQ(n, c.records) << c.what;
    }
}

TEST(MidiFileWalker, HeaderDivisionAndCutRecords) {
    // The header cut to 12 bytes still yields one record, holding just the 12 bytes the file has.
    const auto records = Walk(Bytes(kHeader.begin(), kHeader.begin() + 12));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].bytes.size(), 12u);  // what the file holds of the chunk
    MidiFileWalker walker(kHeader);
    MidiFileRecord record;
    ASSERT_TRUE(walker.Next(record));
    // 96 comes from kHeader's last two bytes, 0 and 96, read big-endian.
    EXPECT_EQ(record.division, 96);

    // The note-on loses its velocity byte, and the record holds only the two bytes that are
    // present.
    const auto cut = Walk(File({0x00, 0x90, 0x3C}));
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[2].bytes, (Bytes{0x90, 0x3C}));  // no invented bytes
}

TEST(MidiFileWalker, NoiseEndsInOneStepPerByteAtMost) {
    // A fixed seed makes the noise the same on every run.
    std::mt19937 random(4);
    for (int round = 0; round < 20; ++round) {
        Bytes noise(200000);
        for (auto& b : noise) b = static_cast<std::uint8_t>(random());
        // Plant chunk tags so that the noise is walked as tracks too.
        for (std::size_t at = 1000; at + 8 < noise.size(); at += 7919) {
            const char* tag = (at / 7919) % 5 == 0 ? "MThd" : "MTrk";
            std::copy(tag, tag + 4, noise.begin() + static_cast<std::ptrdiff_t>(at));
        }
        MidiFileWalker walker(noise);
        MidiFileRecord record;
        std::size_t n = 0;
        while (walker.Next(record)) {
            // At most one record per input byte, which also bounds the walk's running time.
            ASSERT_LE(++n, noise.size());
            ASSERT_LE(record.data.size(), noise.size());
        }
    }
}

// A stream read in blocks of any size gives the records a walk over the whole file gives:
// well-formed files, every cut of them, lengths that point past the end, and noise.
TEST(MidiFileWalker, StreamGivesTheRecordsOfTheWholeFile) {
    std::vector<Bytes> files;
    // VARNOX_FIXTURES names the directory these files are read from.
    for (const char* name : {"midi/format0_running_status.mid", "midi/format1_tempo_changes.mid",
                             "midi/handmade_quirks.mid", "midifile/running_status.mid"}) {
        std::ifstream in(std::string(VARNOX_FIXTURES) + "/" + name, std::ios::binary);
        const Bytes whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(whole.empty()) << name;
        // Every prefix is added, from 0 bytes up to the whole file, so each possible cut point is
        // walked both ways.
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) files.emplace_back(whole.begin(), whole.begin() + cut);
    }
    // The same sysex and meta cases whose lengths run past the end, as in the broken-file test.
    files.push_back(File({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0x7F, 0x41}));
    files.push_back(File({0x00, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41}));
    std::mt19937 random(7);
    Bytes noise(30000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());
    for (std::size_t at = 100; at + 8 < noise.size(); at += 997) {
        const char* tag = (at / 997) % 5 == 0 ? "MThd" : "MTrk";
        std::copy(tag, tag + 4, noise.begin() + static_cast<std::ptrdiff_t>(at));
    }
    files.push_back(noise);

    for (const Bytes& file : files) {
        const std::vector<Walked> whole = Walk(file);
        // Blocks from one byte, smaller than any chunk head, up to 65536, larger than the
        // 30000-byte noise buffer, so records are split across reads in every way.
        for (const std::size_t block : {1, 2, 3, 7, 64, 65536})
            EXPECT_TRUE(WalkStream(file, block) == whole) << file.size() << " bytes, read " << block << " at a time";
    }
}

}  // namespace
}  // namespace varnox
