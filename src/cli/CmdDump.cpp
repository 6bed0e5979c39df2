// varnox-cli dump MIXER [STATE] [--page-only]
// Prints the messages a total dump sends (a page dump of the current page with --page-only),
// in order, one per line: bytes as two upper-case hexadecimal digits separated by blanks.
#include <ostream>

#include "cli/Command.h"
#include "cli/HexLine.h"
#include "cli/StateOptions.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox::cli {
namespace {

constexpr const char* kName = "dump";

int RunDump(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    const std::string parseError = ParseCommandLine(args, {"--page-only"}, line);
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    if (line.positional.size() != 1)
        return UsageError(kName, err, line.positional.empty() ? "no mixer given" : "too many arguments");
    Document doc;
    if (!LoadMixerForCommand(doc, line, err)) return kExitFailure;
    // A dump writes the snapshot without a name and without sequencer controls, and sends
    // its midi= entries.
    const std::string snapshot = WriteSnapshot(doc, "", line.Has("--page-only"), false);
    std::string text;
    for (const std::vector<uint8_t>& message : DumpMessages(snapshot))
        AppendHexLine(message.data(), message.size(), text);
    out << text;
    return out ? kExitOk : kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(kName,
                   "dump MIXER [--page N] [--channel C] [--load FILE]... [--set KEY=VALUE]... [--text TEXT]... "
                   "[--page-only]",
                   "print the messages a total dump (or a page dump) sends, one per line in hexadecimal", RunDump);

}  // namespace varnox::cli
