#pragma once
// What a MIDI byte is and how long the message it starts is: the one place for these rules,
// shared by sending, the input listing, the monitor, the MIDI file walk and the file export.
// Standard library only, so that every module that reads MIDI bytes may use it.
#include <cstddef>
#include <cstdint>
#include <span>

namespace varnox {

inline constexpr std::uint8_t kSysexStart = 0xF0;
inline constexpr std::uint8_t kSysexEnd = 0xF7;  // in a MIDI file also the lead of an escaped block
inline constexpr std::uint8_t kActiveSensing = 0xFE;
inline constexpr std::uint8_t kMetaEvent = 0xFF;  // in a MIDI file; on the wire it is System Reset

// A data byte: top bit clear.
constexpr bool IsDataByte(std::uint8_t b) { return b < 0x80; }

// A channel message status, 80 to EF.
constexpr bool IsChannelStatus(std::uint8_t b) { return b >= 0x80 && b < 0xF0; }

// F0 (start) or F7 (end) of System Exclusive.
constexpr bool IsSysexStartOrEnd(std::uint8_t b) { return b == kSysexStart || b == kSysexEnd; }

// System common messages F1 to F6 (F0 and F7 are System Exclusive).
constexpr bool IsSystemCommon(std::uint8_t b) { return b > kSysexStart && b < kSysexEnd; }

// System real-time messages F8 to FF: one byte each, allowed between the bytes of any other message.
constexpr bool IsRealTime(std::uint8_t b) { return b >= 0xF8; }

// A meta event of a MIDI file.
constexpr bool IsMetaEvent(std::uint8_t b) { return b == kMetaEvent; }

// Data bytes after a channel status: one after a program change (Cn) or channel pressure
// (Dn), two after the others. Any other byte counts as two, so that an unknown running
// status (0) stands for two data bytes.
constexpr int ChannelDataCount(std::uint8_t status) { return status >= 0xC0 && status <= 0xDF ? 1 : 2; }

// The whole length of the message this status byte starts: 2 or 3 for a channel message,
// 1 to 3 for system common and real-time messages; 0 where the status does not tell (a
// data byte, or the start or end of System Exclusive).
constexpr int MessageLength(std::uint8_t status) {
    if (IsDataByte(status) || IsSysexStartOrEnd(status)) return 0;
    if (IsChannelStatus(status)) return 1 + ChannelDataCount(status);
    if (status == 0xF1 || status == 0xF3) return 2;  // time code quarter frame, song select
    if (status == 0xF2) return 3;                    // song position
    return 1;
}

// Data bytes a MIDI file event that starts with a data byte stands for, after the track's
// running status (0 when none was seen): the running status's own count, two when unknown.
constexpr int RunningStatusDataCount(std::uint8_t runningStatus) { return ChannelDataCount(runningStatus); }

// The short form the monitor lists and the file export writes: bytes kept of a message of
// at most three bytes. A message that starts with a data byte is a running-status record
// and counts as a two-byte one; F0 and F7 count as three; system common and real-time
// messages give 0, as neither lists nor writes them.
constexpr int ShortFormLength(std::uint8_t status) {
    if (IsDataByte(status)) return 2;
    if (IsChannelStatus(status)) return MessageLength(status);
    if (IsSysexStartOrEnd(status)) return 3;
    return 0;
}

// A message is kept to at most 512 bytes (the entries of one message, the bytes of one
// "midi=" entry). System Exclusive longer than that loses its closing F7 in the cut; sent as
// it is, a synth would swallow the messages after it as part of the same SysEx.
inline constexpr std::size_t kMaxKeptMessageBytes = 512;

// True for a message that starts with F0, fills the bytes kept and does not end with F7.
inline bool IsCutSysex(std::span<const std::uint8_t> message) {
    return message.size() >= kMaxKeptMessageBytes && message.front() == kSysexStart && message.back() != kSysexEnd;
}

// The reason given wherever such a message is refused.
inline constexpr const char* kCutSysexReason = "a System Exclusive message cut at 512 bytes has no closing F7";

}  // namespace varnox
