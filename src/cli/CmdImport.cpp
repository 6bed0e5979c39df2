// varnox-cli import MIXER IN.mid [STATE]
// Moves the controls to the positions whose messages the MIDI file holds, then prints the
// snapshot text as `varnox-cli snapshot` does.
#include <cstdint>
#include <ostream>
#include <span>

#include "base/FileBytes.h"
#include "cli/Command.h"
#include "cli/StateOptions.h"
#include "midifile/MidiFileImport.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox::cli {
namespace {

// Loads the mixer with the shared state options and reads the whole MIDI file into memory.
// ImportMidiFile then moves the document's controls to the positions the file's messages give. The
// resulting state is printed as snapshot text through WriteSnapshot, so the output shows the
// controls' new positions.
constexpr const char* kName = "import";

int RunImport(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    const std::string parseError = ParseCommandLine(args, {}, line);
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    if (line.positional.size() != 2) {
        return UsageError(kName, err,
                          line.positional.size() < 2 ? "a mixer and a MIDI file are needed" : "too many arguments");
    }
    const std::string& midiPath = line.positional[1];
    Document doc;
    if (!LoadMixerForCommand(doc, line, err)) return kExitFailure;
    // The mixer is loaded first, so a bad mixer or state option is reported before the MIDI file
    // is opened.
    const FileBytes file = ReadWholeFile(midiPath);
    if (!file.ok) {
        err << "cannot open " << midiPath << ": " << file.error << "\n";
        return kExitFailure;
    }
    ImportMidiFile(doc, AsBytes(file.bytes));
    // Unlike dump and send, the snapshot is written without a name, for every page rather than
    // only the current one, and with its sequencer controls.
    out << WriteSnapshot(doc, "", false, true);
    return out ? kExitOk : kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(
    kName, "import MIXER IN.mid [--page N] [--channel C] [--load FILE]... [--set KEY=VALUE]... [--text TEXT]...",
    "set the controls from the messages of a MIDI file and print the snapshot text (CR LF line ends)", RunImport);

}  // namespace varnox::cli
