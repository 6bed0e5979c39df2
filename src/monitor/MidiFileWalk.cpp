#include "monitor/MidiFileWalk.h"

#include <algorithm>

#include "midi/StatusBytes.h"

namespace varnox {

namespace {
constexpr std::uint64_t kChunkHeadSize = 8;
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

bool MidiFileWalker::IsChunk(const char (&tag)[5]) const {
    if (pos_ + 4 > file_.size()) return false;
    for (int i = 0; i < 4; ++i)
        if (file_[pos_ + i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

// The big-endian 32-bit length after the chunk tag; bytes past the end of the file count as 0.
std::uint64_t MidiFileWalker::ChunkLength() const {
    std::uint64_t length = 0;
    for (std::uint64_t i = pos_ + 4; i < pos_ + 8; ++i) length = (length << 8) | (i < file_.size() ? file_[i] : 0);
    return length;
}

// The next count bytes from the position, shortened to what the file holds; advances past
// all count bytes (so a length past the end ends the walk).
std::span<const std::uint8_t> MidiFileWalker::Take(std::uint64_t count) {
    const std::uint64_t available = pos_ < file_.size() ? file_.size() - pos_ : 0;
    const std::uint64_t taken = std::min(count, available);
    std::span<const std::uint8_t> bytes;
    if (taken > 0) bytes = file_.subspan(static_cast<std::size_t>(pos_), static_cast<std::size_t>(taken));
    pos_ += count;
    return bytes;
}

bool MidiFileWalker::ReadHeaderChunk(MidiFileRecord& record) {
    const std::uint64_t start = pos_;
    const auto byteAt = [&](std::uint64_t i) -> std::uint16_t { return i < file_.size() ? file_[i] : 0; };
    record.kind = MidiRecordKind::HeaderChunk;
    record.division = static_cast<std::uint16_t>(byteAt(start + 12) << 8 | byteAt(start + 13));
    record.data = Take(kChunkHeadSize + ChunkLength());
    return true;
}

bool MidiFileWalker::ReadTrackChunk(MidiFileRecord& record) {
    record.kind = MidiRecordKind::TrackChunk;
    const std::uint64_t length = ChunkLength();
    record.data = Take(kChunkHeadSize);
    trackEnd_ = pos_ + length;
    runningStatus_ = 0;
    return true;
}

bool MidiFileWalker::ReadEvent(MidiFileRecord& record) {
    const VarLength delta = ReadVarLength(file_, static_cast<std::size_t>(pos_));
    pos_ += delta.used;
    if (pos_ >= file_.size()) return false;
    record.delta = delta.value;
    const std::uint8_t status = file_[pos_];
    if (IsDataByte(status)) {
        record.kind = MidiRecordKind::RunningStatus;
        record.runningStatus = runningStatus_;
        record.data = Take(static_cast<std::uint64_t>(RunningStatusDataCount(runningStatus_)));
    } else if (IsChannelStatus(status)) {
        record.kind = MidiRecordKind::Channel;
        runningStatus_ = status;
        record.data = Take(static_cast<std::uint64_t>(MessageLength(status)));
    } else if (IsSysexStartOrEnd(status)) {
        record.kind = MidiRecordKind::SysEx;
        record.lead[0] = status;
        record.leadCount = 1;
        pos_ += 1;
        const VarLength length =
            ReadVarLength(file_, static_cast<std::size_t>(std::min<std::uint64_t>(pos_, file_.size())));
        pos_ += length.used;
        record.data = Take(length.value);
    } else if (IsMetaEvent(status)) {
        record.kind = MidiRecordKind::Meta;
        record.lead[0] = status;
        record.lead[1] = pos_ + 1 < file_.size() ? file_[pos_ + 1] : 0;
        record.leadCount = pos_ + 1 < file_.size() ? 2 : 1;
        pos_ += 2;
        const VarLength length =
            ReadVarLength(file_, static_cast<std::size_t>(std::min<std::uint64_t>(pos_, file_.size())));
        pos_ += length.used;
        record.data = Take(length.value);
    } else {
        record.kind = MidiRecordKind::System;
        record.data = Take(1);
    }
    return true;
}

bool MidiFileWalker::Next(MidiFileRecord& record) {
    // Field by field, without a temporary record: this runs once per event.
    record.kind = MidiRecordKind::System;
    record.delta = 0;
    record.lead[0] = record.lead[1] = 0;
    record.leadCount = 0;
    record.data = {};
    record.runningStatus = 0;
    record.division = 0;
    while (pos_ < file_.size()) {
        if (file_[pos_] == 'M') {  // both chunk tags start with it
            if (IsChunk("MThd")) return ReadHeaderChunk(record);
            if (IsChunk("MTrk")) return ReadTrackChunk(record);
        }
        if (pos_ < trackEnd_) {
            if (ReadEvent(record)) return true;
            pos_ = file_.size();
            return false;
        }
        ++pos_;  // between chunks, or inside chunks of other kinds: look for the next chunk
    }
    return false;
}

}  // namespace varnox
