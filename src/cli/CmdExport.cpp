// varnox-cli export MIXER OUT.mid [STATE]
// Writes the mixer's state as a standard MidiPort file, one event per message a control sends.
#include <ostream>
#include <string_view>

#include "base/AtomicFile.h"
#include "cli/Command.h"
#include "cli/StateOptions.h"
#include "midi/StatusBytes.h"
#include "midifile/MidiFileExport.h"

namespace varnox::cli {
namespace {

// Loads the mixer with the shared state options, turns its state into MIDI file bytes through
// ExportMixerState, and writes those bytes to the output path through WriteFileAtomically. Cut
// System Exclusive messages that the export leaves out are counted and reported on the error
// stream. The command still goes on and can succeed after that report. On success a line from
// ExportSavedText naming the path and byte count is printed.
constexpr const char* kName = "export";

int RunExport(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    const std::string parseError = ParseCommandLine(args, {}, line);
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    if (line.positional.size() != 2) {
        return UsageError(kName, err,
                          line.positional.size() < 2 ? "a mixer and an output file are needed" : "too many arguments");
    }
    const std::string& outPath = line.positional[1];
    Document doc;
    if (!LoadMixerForCommand(doc, line, err)) return kExitFailure;
    const MidiFileExport exported = ExportMixerState(doc);
    // Left-out messages are a warning only: the file is still written and the exit status depends
    // on the write alone.
    if (exported.cutSysexLeftOut > 0)
        err << "varnox-cli export: " << exported.cutSysexLeftOut
            << " System Exclusive message(s) left out: " << kCutSysexReason << "\n";
    // Views the exported byte vector as characters in place, with no copy, for the file writer.
    const std::string_view bytes(reinterpret_cast<const char*>(exported.bytes.data()), exported.bytes.size());
    const WriteResult written = WriteFileAtomically(outPath, bytes);
    if (!written.ok) {
        err << "cannot write " << outPath << ": " << written.error << "\n";
        return kExitFailure;
    }
    out << ExportSavedText(outPath, exported.bytes.size(), 0) << "\n";
    // A failed standard output, such as a closed pipe, still turns a written file into a failure
    // exit.
    return out ? kExitOk : kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(
    kName, "export MIXER OUT.mid [--page N] [--channel C] [--load FILE]... [--set KEY=VALUE]... [--text TEXT]...",
    "write the mixer's state as a standard MIDI file (format 0, one track)", RunExport);

}  // namespace varnox::cli
