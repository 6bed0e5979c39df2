#pragma once
// The monitor's System Exclusive files: importing a .syx file as lines, and the two byte
// exports of the pad's compiled lines (.syx and raw .mid).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/AtomicFile.h"
#include "monitor/LineStore.h"
#include "monitor/ListMessage.h"

namespace varnox {

// Lists the bytes of a .syx file as lines of kind sysex (not compiled): every F0 starts a
// new numbered line; bytes before the first F0 begin the first line without a prefix.
// The last line is appended also when the file is empty. Advances the message counter
// once per F0. The caller refreshes the pad afterwards.
void ImportSysex(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> file);

// The same lines for a file given in pieces: each line goes to out once the next F0 or the
// end of the file closes it.
class SysexLines {
public:
    SysexLines(LineSink& out, ListingSettings& settings) : out_(out), settings_(settings) {}
    void Add(std::span<const std::uint8_t> bytes);
    // Gives the last line, also when the file was empty.
    void Finish();

private:
    LineSink& out_;
    ListingSettings& settings_;
    std::string current_;
    bool seenStart_ = false;
};

// Compiles every line (updating its kind and time) and keeps the bytes of the lines that
// start with F0 or F7.
std::string SysexExportBytes(LineStore& pad);

// Compiles every line (updating its kind and time) and keeps all bytes of all lines, in
// order; a standard MIDI file results only from text that spells out its bytes.
std::string RawMidiExportBytes(LineStore& pad);

// The two exports written to a file (through a temporary file renamed over the target).
struct ExportResult {
    WriteResult write;
    std::size_t size = 0;  // bytes written
};
ExportResult ExportSysexFile(LineStore& pad, const std::filesystem::path& path);
ExportResult ExportRawMidiFile(LineStore& pad, const std::filesystem::path& path);

}  // namespace varnox
