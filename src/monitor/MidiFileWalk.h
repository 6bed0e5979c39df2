#pragma once
// A bounds-checked walk through the bytes of a standard MidiPort file, record by record, in file
// order: header chunks, track chunk heads and the events inside track ranges. The listing
// and the MIDI file import both read files through it. Nothing is read outside the bytes
// there are: lengths that point past the end shorten the record to the bytes that are
// there, and a walk over any input ends after at most one step per byte.
// The walk goes over a whole file in memory, or over a stream that it reads as it goes,
// holding only the record at hand and one block read ahead; both give the same records.
// Running status: an event that starts with a data byte takes the data bytes the track's
// last channel status calls for (one after a program change or channel pressure, two
// otherwise or when no status was seen); meta and SysEx events leave the status in force,
// as many files rely on.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <vector>

namespace varnox {

enum class MidiRecordKind {
    HeaderChunk,    // a whole "MThd" chunk (its head included)
    TrackChunk,     // the 8-byte head of an "MTrk" chunk
    Channel,        // a channel message with its status byte: 2 or 3 bytes
    RunningStatus,  // data bytes that rely on the running status (1 or 2 bytes, no status)
    SysEx,          // F0 or F7 followed by its data (the length field is not kept)
    Meta,           // FF, the meta type, then its data (the length field is not kept)
    System,         // any other single status byte F1-FE
};

struct MidiFileRecord {
    MidiRecordKind kind = MidiRecordKind::System;
    std::uint64_t delta = 0;  // ticks before the event; 0 for chunk records
    // The record's bytes are lead[0 .. leadCount) followed by data: the lead holds the bytes
    // that are not stored next to the data in the file (F0/F7, or FF and the meta type).
    std::uint8_t lead[2] = {0, 0};
    std::uint8_t leadCount = 0;
    std::span<const std::uint8_t> data;
    // RunningStatus records: the channel status in force in this track (0 when none was seen).
    std::uint8_t runningStatus = 0;
    // HeaderChunk records: the division from bytes 12-13 of the chunk (0 where missing).
    std::uint16_t division = 0;

    std::size_t size() const { return leadCount + data.size(); }
    // Replaces out with the record's bytes.
    void CopyBytes(std::vector<std::uint8_t>& out) const;
};

// A variable-length quantity: 7 bits per byte, most significant group first; at most five
// bytes are read, the fifth ends the number whatever its top bit. Reading stops at the end
// of the span; used tells how many bytes were taken.
struct VarLength {
    std::uint64_t value = 0;
    std::size_t used = 0;
};
VarLength ReadVarLength(std::span<const std::uint8_t> bytes, std::size_t at);

class MidiFileWalker {
public:
    static constexpr std::size_t kReadBlock = 64 * 1024;

    // Walks the bytes of a whole file.
    explicit MidiFileWalker(std::span<const std::uint8_t> file) : window_(file) {}
    // Walks the bytes `in` gives, reading readBlock bytes at a time. A record's bytes stay
    // valid until the next call of Next.
    explicit MidiFileWalker(std::istream& in, std::size_t readBlock = kReadBlock);

    // Fills record with the next record; false once the walk has reached the end.
    bool Next(MidiFileRecord& record) { return in_ ? NextRecord<true>(record) : NextRecord<false>(record); }

private:
    void ReadOnTo(std::uint64_t end);
    bool IsChunk(const char (&tag)[5]) const;
    std::uint64_t ChunkLength() const;
    template <bool kFromStream>
    bool NextRecord(MidiFileRecord& record);
    template <bool kFromStream>
    bool ReadHeaderChunk(MidiFileRecord& record);
    template <bool kFromStream>
    bool ReadTrackChunk(MidiFileRecord& record);
    template <bool kFromStream>
    bool ReadEvent(MidiFileRecord& record);
    template <bool kFromStream>
    std::span<const std::uint8_t> Take(std::uint64_t count);

    // The file bytes at hand: the whole file, or the part of the stream read and not yet
    // done with. The positions below count from the window's first byte.
    std::span<const std::uint8_t> window_;
    std::istream* in_ = nullptr;
    std::size_t readBlock_ = kReadBlock;
    std::vector<std::uint8_t> buffer_;  // the window when reading a stream

    std::uint64_t recordStart_ = 0;  // the bytes before it are done with when reading on
    std::uint64_t pos_ = 0;
    std::uint64_t trackEnd_ = 0;  // events are read while pos_ < trackEnd_
    std::uint8_t runningStatus_ = 0;
};

}  // namespace varnox
