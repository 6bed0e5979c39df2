#pragma once
// Line kind codes: what a line of MIDI text holds. They also choose the line's colour.
// The meta codes are 0xFF00 plus the standard MIDI file meta type.
#include <cstdint>

namespace varnox {

inline constexpr std::int32_t kKindNone = 0;
inline constexpr std::int32_t kKindMidiFile = 1;
inline constexpr std::int32_t kKindTrack = 2;
inline constexpr std::int32_t kKindNote = 0x70;  // data bytes without a status byte
inline constexpr std::int32_t kKindNoteOff = 0x80;
inline constexpr std::int32_t kKindNoteOn = 0x90;
inline constexpr std::int32_t kKindAftertouch = 0xA0;
inline constexpr std::int32_t kKindCtrl = 0xB0;
inline constexpr std::int32_t kKindProgram = 0xC0;
inline constexpr std::int32_t kKindChnAftouch = 0xD0;
inline constexpr std::int32_t kKindPitchBend = 0xE0;
inline constexpr std::int32_t kKindSysex = 0xF0;
inline constexpr std::int32_t kKindBlock = 0xF7;
inline constexpr std::int32_t kKindStatus = 0xFE;
inline constexpr std::int32_t kKindMeta = 0xFF;
inline constexpr std::int32_t kKindText = 0xFF01;
inline constexpr std::int32_t kKindCopyright = 0xFF02;
inline constexpr std::int32_t kKindName = 0xFF03;
inline constexpr std::int32_t kKindInstrument = 0xFF04;
inline constexpr std::int32_t kKindLyrics = 0xFF05;
inline constexpr std::int32_t kKindMarker = 0xFF06;
inline constexpr std::int32_t kKindCuePoint = 0xFF07;
inline constexpr std::int32_t kKindEnd = 0xFF2F;
inline constexpr std::int32_t kKindTempo = 0xFF51;
inline constexpr std::int32_t kKindMetrum = 0xFF58;
inline constexpr std::int32_t kKindTonality = 0xFF59;

}  // namespace varnox
