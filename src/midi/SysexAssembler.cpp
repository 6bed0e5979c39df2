/*
 * Push sorts each incoming chunk: while a System Exclusive is being collected, real-time bytes
 * pass straight through, data and F7 chunks are appended, and any other status first flushes the
 * unfinished message. Append fills pending_ up to maxMessage_ and delivers it once it ends in F7.
 */
#include "midi/SysexAssembler.h"

#include "midi/StatusBytes.h"

namespace varnox {

void SysexAssembler::Push(std::span<const std::uint8_t> chunk, const Emit& emit) {
    if (chunk.empty()) return;
    if (collecting_) {
        if (chunk.size() == 1 && IsRealTime(chunk[0])) {
            emit(std::vector<std::uint8_t>(chunk.begin(), chunk.end()));
            return;
        }
        if (IsDataByte(chunk[0]) || chunk[0] == kSysexEnd) {
            Append(chunk, emit);
            return;
        }
        Flush(emit);  // a new message began before the F7
    }
    // A chunk of two or more bytes from F0 to F7 is already whole and goes out at once; any other
    // chunk starting with F0 begins collecting.
    if (chunk[0] == kSysexStart && !(chunk.size() >= 2 && chunk.back() == kSysexEnd)) {
        collecting_ = true;
        pending_.clear();
        Append(chunk, emit);
        return;
    }
    emit(std::vector<std::uint8_t>(chunk.begin(), chunk.end()));
}

void SysexAssembler::Append(std::span<const std::uint8_t> chunk, const Emit& emit) {
    while (!chunk.empty()) {
        std::size_t room = maxMessage_ - pending_.size();
        std::size_t take = chunk.size() < room ? chunk.size() : room;
        pending_.insert(pending_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
        chunk = chunk.subspan(take);
        // A full buffer is handed over only when more bytes remain, so an F7 that lands exactly at
        // the limit still completes the message below.
        if (pending_.size() >= maxMessage_ && !chunk.empty()) {
            emit(std::move(pending_));
            pending_.clear();
        }
    }
    if (!pending_.empty() && pending_.back() == kSysexEnd && (pending_.size() >= 2 || pending_[0] != kSysexEnd)) {
        collecting_ = false;
        emit(std::move(pending_));
        pending_.clear();
    }
}

void SysexAssembler::Flush(const Emit& emit) {
    if (collecting_ && !pending_.empty()) emit(std::move(pending_));
    pending_.clear();
    collecting_ = false;
}

}  // namespace varnox
