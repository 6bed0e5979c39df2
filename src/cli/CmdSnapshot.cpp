// varnox-cli snapshot MIXER [STATE]
// Prints the snapshot text of the mixer (all pages, sequencer controls included, no name)
// exactly as a snapshot file holds it, CR LF line ends included.
#include <ostream>

#include "cli/Command.h"
#include "cli/StateOptions.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox::cli {
namespace {

constexpr const char* kName = "snapshot";

int RunSnapshot(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    const std::string parseError = ParseCommandLine(args, {}, line);
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    if (line.positional.size() != 1)
        return UsageError(kName, err, line.positional.empty() ? "no mixer given" : "too many arguments");
    Document doc;
    if (!LoadMixerForCommand(doc, line, err)) return kExitFailure;
    out << WriteSnapshot(doc, "", false, true);
    return out ? kExitOk : kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(kName,
                   "snapshot MIXER [--page N] [--channel C] [--load FILE]... [--set KEY=VALUE]... [--text TEXT]...",
                   "print the mixer's snapshot text (CR LF line ends) after applying the given state", RunSnapshot);

}  // namespace varnox::cli
