/*
 * Turns the bytes of a .syx file into listed sysex lines, and turns the pad's lines back into
 * bytes for the .syx and raw MIDI exports. On import, SysexLines collects hex text in current_,
 * hands each finished line to a LineSink, and advances the shared ListingSettings counter.
 * ImportSysex feeds the whole file through a sink on the pad, then calls Finish. On export,
 * CompiledBytes compiles every line into one reused buffer and concatenates the byte runs that its
 * filter keeps. WriteExport then writes them through WriteFileAtomically and records the size only
 * when the write succeeded.
 */
#include "monitor/SysexFile.h"

#include <cstdio>
#include <vector>

#include "midi/StatusBytes.h"
#include "monitor/CompileLine.h"
#include "monitor/LineKind.h"

namespace varnox {

namespace {

void AppendHexByte(std::string& text, std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text += ' ';
    // The high nibble comes first, so 0xF7 becomes " F7".
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
}

template <typename Keep>
std::string CompiledBytes(LineStore& pad, Keep keep) {
    std::string out;
    std::vector<std::uint8_t> bytes;
    for (PadLine& line : pad.lines) {
        CompileLine(line, &bytes);
        // keep is called only for a non-empty buffer, so a filter may read b[0].
        if (!bytes.empty() && keep(bytes)) out.append(bytes.begin(), bytes.end());
    }
    return out;
}

ExportResult WriteExport(const std::filesystem::path& path, const std::string& bytes) {
    ExportResult result;
    result.write = WriteFileAtomically(path, bytes);
    // On a failed write, size stays 0.
    if (result.write.ok) result.size = bytes.size();
    return result;
}

}  // namespace

void ImportSysex(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> file) {
    LineStoreSink sink(pad);
    SysexLines lines(sink, settings);
    lines.Add(file);
    // Finish always appends current_, so an empty file still yields one line holding no text.
    lines.Finish();
}

void SysexLines::Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        if (b == kSysexStart) {
            // Only an F0 after an earlier F0 closes a line, so bytes before the first F0 stay in
            // current_ and the first prefix is appended after them on the same line.
            if (seenStart_) {
                out_.AddLine(current_, kKindSysex);
                current_.clear();
            }
            seenStart_ = true;
            ++settings_.messageCounter;
            if (settings_.showNumbers) {
                char prefix[32];
                // %-5i left-justifies the counter in five columns: counter 7 gives "#7     sysex".
                std::snprintf(prefix, sizeof prefix, "#%-5i sysex", settings_.messageCounter);
                current_ += prefix;
            } else {
                current_ += "sysex";
            }
        }
        AppendHexByte(current_, b);
    }
}

void SysexLines::Finish() {
    out_.AddLine(current_, kKindSysex);
    current_.clear();
}

std::string SysexExportBytes(LineStore& pad) {
    return CompiledBytes(pad, [](const std::vector<std::uint8_t>& b) { return IsSysexStartOrEnd(b[0]); });
}

std::string RawMidiExportBytes(LineStore& pad) {
    return CompiledBytes(pad, [](const std::vector<std::uint8_t>&) { return true; });
}

ExportResult ExportSysexFile(LineStore& pad, const std::filesystem::path& path) {
    return WriteExport(path, SysexExportBytes(pad));
}

ExportResult ExportRawMidiFile(LineStore& pad, const std::filesystem::path& path) {
    return WriteExport(path, RawMidiExportBytes(pad));
}

}  // namespace varnox
