#include "monitor/MidiFileWalk.h"

#include <algorithm>

#include "midi/StatusBytes.h"

namespace varnox {

namespace {
constexpr std::uint64_t kChunkHeadSize = 8;
// The head of a header chunk (14 bytes), or an event's delta, status, meta type and
// length (at most 5 + 1 + 1 + 5 bytes).
constexpr std::uint64_t kLookAhead = 16;
}  // namespace

void MidiFileRecord::CopyBytes(std::vector<std::uint8_t>& out) const {
    out.assign(lead, lead + leadCount);
    out.insert(out.end(), data.begin(), data.end());
}

VarLength ReadVarLength(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Most deltas and lengths are a single byte.
    if (at < bytes.size() && IsDataByte(bytes[at])) return {bytes[at], 1};
    VarLength v;
    while (at + v.used < bytes.size() && v.used < 5) {
        const std::uint8_t b = bytes[at + v.used];
        ++v.used;
        v.value = (v.value << 7) | (b & 0x7F);
        if (!(b & 0x80)) break;
    }
    return v;
}

MidiFileWalker::MidiFileWalker(std::istream& in, std::size_t readBlock)
    : in_(&in), readBlock_(std::max<std::size_t>(readBlock, 1)) {}

// Drops the bytes before the record at hand and reads blocks until the window holds the
// bytes before end or the stream has ended.
void MidiFileWalker::ReadOnTo(std::uint64_t end) {
    const auto done = static_cast<std::size_t>(std::min<std::uint64_t>(recordStart_, buffer_.size()));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(done));
    recordStart_ -= done;
    pos_ -= done;
    trackEnd_ = trackEnd_ > done ? trackEnd_ - done : 0;  // a track that ended stays ended
    end -= done;
    while (buffer_.size() < end && in_->good()) {
        const std::size_t had = buffer_.size();
        buffer_.resize(had + readBlock_);
        in_->read(reinterpret_cast<char*>(buffer_.data() + had), static_cast<std::streamsize>(readBlock_));
        buffer_.resize(had + static_cast<std::size_t>(in_->gcount()));
    }
    window_ = buffer_;
}

bool MidiFileWalker::IsChunk(const char (&tag)[5]) const {
    if (pos_ + 4 > window_.size()) return false;
    for (int i = 0; i < 4; ++i)
        if (window_[pos_ + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

// The big-endian 32-bit length after the chunk tag; bytes past the end of the file count as 0.
std::uint64_t MidiFileWalker::ChunkLength() const {
    std::uint64_t length = 0;
    for (std::uint64_t i = pos_ + 4; i < pos_ + 8; ++i) length = (length << 8) | (i < window_.size() ? window_[i] : 0);
    return length;
}

// The next count bytes from the position, shortened to what the file holds; advances past
// all count bytes (so a length past the end ends the walk).
template <bool kFromStream>
std::span<const std::uint8_t> MidiFileWalker::Take(std::uint64_t count) {
    if constexpr (kFromStream)
        if (pos_ + count > window_.size()) ReadOnTo(pos_ + count);
    const std::uint64_t available = pos_ < window_.size() ? window_.size() - pos_ : 0;
    const std::uint64_t taken = std::min(count, available);
    std::span<const std::uint8_t> bytes;
    if (taken > 0) bytes = window_.subspan(static_cast<std::size_t>(pos_), static_cast<std::size_t>(taken));
    pos_ += count;
    return bytes;
}

template <bool kFromStream>
bool MidiFileWalker::ReadHeaderChunk(MidiFileRecord& record) {
    const std::uint64_t start = pos_;
    const auto byteAt = [&](std::uint64_t i) -> std::uint16_t { return i < window_.size() ? window_[i] : 0; };
    record.kind = MidiRecordKind::HeaderChunk;
    record.division = static_cast<std::uint16_t>(byteAt(start + 12) << 8 | byteAt(start + 13));
    record.data = Take<kFromStream>(kChunkHeadSize + ChunkLength());
    return true;
}

template <bool kFromStream>
bool MidiFileWalker::ReadTrackChunk(MidiFileRecord& record) {
    record.kind = MidiRecordKind::TrackChunk;
    const std::uint64_t length = ChunkLength();
    record.data = Take<kFromStream>(kChunkHeadSize);
    trackEnd_ = pos_ + length;
    runningStatus_ = 0;
    return true;
}

template <bool kFromStream>
bool MidiFileWalker::ReadEvent(MidiFileRecord& record) {
    const VarLength delta = ReadVarLength(window_, static_cast<std::size_t>(pos_));
    pos_ += delta.used;
    if (pos_ >= window_.size()) return false;
    record.delta = delta.value;
    const std::uint8_t status = window_[pos_];
    if (IsDataByte(status)) {
        record.kind = MidiRecordKind::RunningStatus;
        record.runningStatus = runningStatus_;
        record.data = Take<kFromStream>(static_cast<std::uint64_t>(RunningStatusDataCount(runningStatus_)));
    } else if (IsChannelStatus(status)) {
        record.kind = MidiRecordKind::Channel;
        runningStatus_ = status;
        record.data = Take<kFromStream>(static_cast<std::uint64_t>(MessageLength(status)));
    } else if (IsSysexStartOrEnd(status)) {
        record.kind = MidiRecordKind::SysEx;
        record.lead[0] = status;
        record.leadCount = 1;
        pos_ += 1;
        const VarLength length =
            ReadVarLength(window_, static_cast<std::size_t>(std::min<std::uint64_t>(pos_, window_.size())));
        pos_ += length.used;
        record.data = Take<kFromStream>(length.value);
    } else if (IsMetaEvent(status)) {
        record.kind = MidiRecordKind::Meta;
        record.lead[0] = status;
        record.lead[1] = pos_ + 1 < window_.size() ? window_[pos_ + 1] : 0;
        record.leadCount = pos_ + 1 < window_.size() ? 2 : 1;
        pos_ += 2;
        const VarLength length =
            ReadVarLength(window_, static_cast<std::size_t>(std::min<std::uint64_t>(pos_, window_.size())));
        pos_ += length.used;
        record.data = Take<kFromStream>(length.value);
    } else {
        record.kind = MidiRecordKind::System;
        record.data = Take<kFromStream>(1);
    }
    return true;
}

// From a stream, the walk reads on where a record needs more bytes than the window holds.
template <bool kFromStream>
bool MidiFileWalker::NextRecord(MidiFileRecord& record) {
    // Field by field, without a temporary record: this runs once per event.
    record.kind = MidiRecordKind::System;
    record.delta = 0;
    record.lead[0] = record.lead[1] = 0;
    record.leadCount = 0;
    record.data = {};
    record.runningStatus = 0;
    record.division = 0;
    for (;;) {
        // Everything but a record's data lies within kLookAhead bytes of its start: the
        // reads before Take need no more bytes than these.
        if constexpr (kFromStream) {
            recordStart_ = pos_;
            if (pos_ + kLookAhead > window_.size()) ReadOnTo(pos_ + kLookAhead);
        }
        if (pos_ >= window_.size()) return false;
        if (window_[pos_] == 'M') {  // both chunk tags start with it
            if (IsChunk("MThd")) return ReadHeaderChunk<kFromStream>(record);
            if (IsChunk("MTrk")) return ReadTrackChunk<kFromStream>(record);
        }
        if (pos_ < trackEnd_) {
            if (ReadEvent<kFromStream>(record)) return true;
            pos_ = window_.size();
            return false;
        }
        ++pos_;  // between chunks, or inside chunks of other kinds: look for the next chunk
    }
}

template bool MidiFileWalker::NextRecord<false>(MidiFileRecord& record);
template bool MidiFileWalker::NextRecord<true>(MidiFileRecord& record);

}  // namespace varnox
