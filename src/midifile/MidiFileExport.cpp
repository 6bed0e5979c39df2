#include "midifile/MidiFileExport.h"

#include <algorithm>

#include "midi/StatusBytes.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

constexpr std::uint8_t kEndOfTrack[] = {0x78, 0xFF, 0x2F, 0x00};
constexpr std::uint32_t kChannelDelta = 2;

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

void AppendHeader(std::vector<std::uint8_t>& out) {
    AppendText(out, "MThd");
    AppendBigEndian(out, 6, 4);
    AppendBigEndian(out, 0, 2);  // format 0
    AppendBigEndian(out, 1, 2);  // one track
    AppendBigEndian(out, kExportDivision, 2);
    AppendText(out, "MTrk");
    AppendBigEndian(out, 0, 4);  // track length, filled in at the end
    const std::uint8_t trackName[] = {0x00, 0xFF, 0x03, 0x05};
    out.insert(out.end(), std::begin(trackName), std::end(trackName));
    AppendText(out, "Mixer");
    const std::uint32_t microsPerQuarter = (60000000u + kExportTempoBpm / 2) / kExportTempoBpm;
    const std::uint8_t tempo[] = {0x00, 0xFF, 0x51, 0x03};
    out.insert(out.end(), std::begin(tempo), std::end(tempo));
    AppendBigEndian(out, microsPerQuarter, 3);
    const std::uint8_t metre[] = {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08};
    out.insert(out.end(), std::begin(metre), std::end(metre));
}

// A channel message of a fixed size. A message shorter than its kind is completed with
// zero data bytes, so that the file stays readable after it.
void AppendFixedSize(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> message, std::size_t size) {
    AppendVarLength(out, kChannelDelta);
    for (std::size_t i = 0; i < size; ++i) out.push_back(i < message.size() ? message[i] : 0);
}

// A device needs time to take a long System Exclusive: about two ticks per byte.
std::uint32_t SysexDelta(std::size_t size) {
    std::uint32_t delta = static_cast<std::uint32_t>(std::min<std::size_t>(2 * size, kMaxSysexDelta));
    delta -= delta % 4;
    return std::max<std::uint32_t>(delta, 4);
}

void AppendSysex(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> message) {
    AppendVarLength(out, SysexDelta(message.size()));
    out.push_back(message[0]);
    AppendVarLength(out, static_cast<std::uint32_t>(message.size() - 1));
    out.insert(out.end(), message.begin() + 1, message.end());
}

}  // namespace

void AppendVarLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    int groups = 1;
    while (groups < 5 && (value >> (7 * groups)) != 0) ++groups;
    for (int g = groups - 1; g > 0; --g) out.push_back(static_cast<std::uint8_t>(0x80 | ((value >> (7 * g)) & 0x7F)));
    out.push_back(static_cast<std::uint8_t>(value & 0x7F));
}

void AppendExportEvent(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> message) {
    if (message.empty()) return;
    const std::uint8_t first = message[0];
    if (IsSysexStartOrEnd(first))
        AppendSysex(out, message);
    else if (const int size = ShortFormLength(first); size > 0)
        AppendFixedSize(out, message, static_cast<std::size_t>(size));
    // Other system messages have no place in the state of a device.
}

std::vector<std::uint8_t> BuildExportFile(std::string_view stateText) {
    std::vector<std::uint8_t> file;
    AppendHeader(file);
    for (const std::vector<std::uint8_t>& message : DumpMessages(stateText)) AppendExportEvent(file, message);
    file.insert(file.end(), std::begin(kEndOfTrack), std::end(kEndOfTrack));
    const std::uint32_t trackLength = static_cast<std::uint32_t>(file.size() - 22);
    for (int i = 0; i < 4; ++i) file[kTrackLengthOffset + i] = static_cast<std::uint8_t>(trackLength >> (24 - 8 * i));
    return file;
}

MidiFileExport ExportMixerState(Document& doc) {
    MidiFileExport result;
    result.stateText = WriteSnapshot(doc, "", false, true);
    result.bytes = BuildExportFile(result.stateText);
    return result;
}

std::string ExportSavedText(std::string_view path, std::size_t size, int language) {
    const std::string count = std::to_string(size);
    if (language == 1) return "Zapisano do " + std::string(path) + " (" + count + " bajtów)";
    return "Saved to " + std::string(path) + " (" + count + " bytes)";
}

}  // namespace varnox
