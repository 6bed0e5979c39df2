#pragma once
// The mixer state as a standard MIDI file: a format-0 file with one track that holds, one
// after the other, the message every control would send now. Played back, it restores a
// device to the state the mixer shows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"

namespace varnox {

inline constexpr int kExportDivision = 120;  // ticks per quarter note
inline constexpr int kExportTempoBpm = 120;
inline constexpr std::size_t kExportHeaderSize = 46;  // chunk heads, track name, tempo, metre
inline constexpr std::size_t kTrackLengthOffset = 18;
inline constexpr std::uint32_t kMaxSysexDelta = 600000;

// Appends `value` as a variable-length quantity: 7 bits per byte, most significant group
// first, as few bytes as the value needs.
void AppendVarLength(std::vector<std::uint8_t>& out, std::uint32_t value);

// Appends the track event of one message: channel messages 2 ticks after the previous event
// with their first 2 or 3 bytes, System Exclusive after about 2 ticks per byte with its
// length field; other system messages add nothing.
void AppendExportEvent(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> message);

// The whole file made from the "midi=" entries of a state text, in their order. A System
// Exclusive cut at 512 bytes without its F7 is left out (counted in `cutSysexLeftOut`).
std::vector<std::uint8_t> BuildExportFile(std::string_view stateText, std::size_t* cutSysexLeftOut = nullptr);

struct MidiFileExport {
    std::string stateText;            // what the file was made from (for the debug log)
    std::vector<std::uint8_t> bytes;  // the file
    std::size_t cutSysexLeftOut = 0;  // System Exclusive messages cut without their F7, not written
};

// Writes the state of every control of every page (sequencer members included) and turns
// it into the file. Values stay as they were.
MidiFileExport ExportMixerState(Document& doc);

// The report after saving: "Saved to PATH (N bytes)" in the chosen language (1 Polish).
std::string ExportSavedText(std::string_view path, std::size_t size, int language);

}  // namespace varnox
