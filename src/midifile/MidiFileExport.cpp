#include "midifile/MidiFileExport.h"

#include <algorithm>
#include <array>

#include "midi/StatusBytes.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

constexpr std::uint8_t kEndOfTrack[] = {0x78, 0xFF, 0x2F, 0x00};
constexpr std::uint32_t kChannelDelta = 2;

constexpr std::uint8_t Byte(std::uint32_t value, int shift) { return static_cast<std::uint8_t>(value >> shift); }

constexpr std::uint32_t kMicrosPerQuarter = (60000000u + kExportTempoBpm / 2) / kExportTempoBpm;

// The file header and the track's opening events: the same in every export. The track
// length (offset kTrackLengthOffset) is filled in at the end. Kept as one array, not
// appended piece by piece, also because GCC 12 at -O3 warns falsely about inserts into a
// vector that starts empty.
// clang-format off
constexpr std::array<std::uint8_t, kExportHeaderSize> kHeader = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6,
    0, 0,  // format 0
    0, 1,  // one track
    Byte(kExportDivision, 8), Byte(kExportDivision, 0),
    'M', 'T', 'r', 'k', 0, 0, 0, 0,
    0x00, 0xFF, 0x03, 0x05, 'M', 'i', 'x', 'e', 'r',  // track name
    0x00, 0xFF, 0x51, 0x03, Byte(kMicrosPerQuarter, 16), Byte(kMicrosPerQuarter, 8), Byte(kMicrosPerQuarter, 0),
    0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,  // 4/4
};
// clang-format on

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

std::vector<std::uint8_t> BuildExportFile(std::string_view stateText, std::size_t* cutSysexLeftOut) {
    std::vector<std::uint8_t> file(kHeader.begin(), kHeader.end());
    for (const std::vector<std::uint8_t>& message : DumpMessages(stateText)) {
        if (IsCutSysex(message)) {
            if (cutSysexLeftOut) ++*cutSysexLeftOut;
            continue;
        }
        AppendExportEvent(file, message);
    }
    file.insert(file.end(), std::begin(kEndOfTrack), std::end(kEndOfTrack));
    // The track's length counts the bytes after its length field.
    const std::uint32_t trackLength = static_cast<std::uint32_t>(file.size() - (kTrackLengthOffset + 4));
    for (int i = 0; i < 4; ++i) file[kTrackLengthOffset + i] = static_cast<std::uint8_t>(trackLength >> (24 - 8 * i));
    return file;
}

MidiFileExport ExportMixerState(Document& doc) {
    MidiFileExport result;
    result.stateText = WriteSnapshot(doc, "", false, true);
    result.bytes = BuildExportFile(result.stateText, &result.cutSysexLeftOut);
    return result;
}

std::string ExportSavedText(std::string_view path, std::size_t size, int language) {
    const std::string count = std::to_string(size);
    if (language == 1) return "Zapisano do " + std::string(path) + " (" + count + " bajtów)";
    return "Saved to " + std::string(path) + " (" + count + " bytes)";
}

}  // namespace varnox
