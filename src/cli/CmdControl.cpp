// varnox-cli control MIXER KEY [STATE] [--at POS]
// Prints the messages the control KEY (#id or @index) sends at its position, one per line in
// the dump's hexadecimal form. Unlike a dump it shows one-state buttons, and a button's on or
// off messages as its state chooses them. --at moves the control to POS first (0..1, or X,Y
// for an XY pad), on whatever page it is.
#include <ostream>

#include "cli/Command.h"
#include "cli/HexLine.h"
#include "cli/StateOptions.h"
#include "engine/MidiSink.h"
#include "engine/SendControl.h"
#include "snapshot/SnapshotReader.h"

namespace varnox::cli {
namespace {

constexpr const char* kName = "control";

class MessagePrinter : public MidiSink {
public:
    void SendBytes(const uint8_t* bytes, size_t length, int) override { AppendHexLine(bytes, length, text); }
    std::string text;
};

int RunControl(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    const std::string parseError = ParseCommandLine(args, {}, line, {"--at"});
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    if (line.positional.size() != 2)
        return UsageError(kName, err, line.positional.size() < 2 ? "give a mixer and a control" : "too many arguments");
    const std::string& key = line.positional[1];
    if (key.empty() || (key[0] != '#' && key[0] != '@'))
        return UsageError(kName, err, "the control must be #id or @index, not '" + key + "'");
    const std::string* at = line.Value("--at");
    if (at && !IsPosition(*at)) return UsageError(kName, err, "--at takes a position 0..1 or X,Y, not '" + *at + "'");

    Document doc;
    const std::string error = LoadMixerWithState(doc, line.positional[0], line.state);
    if (!error.empty()) {
        err << error << "\n";
        return kExitFailure;
    }
    // Identifiers are matched in lower case, as the script reader stores them.
    std::string lowerKey = key;
    for (char& c : lowerKey) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const Control* found = FindControl(doc, lowerKey);
    if (!found) {
        err << "no control " << key << " in " << line.positional[0] << "\n";
        return kExitFailure;
    }
    if (at) {
        if (!found->xy && at->find(',') != std::string::npos) {
            err << "--at " << *at << ": " << key << " is not an XY pad; it takes one position\n";
            return kExitFailure;
        }
        // The snapshot text moves controls of the current page only: the control's page is current meanwhile.
        const int page = doc.currentPage;
        doc.currentPage = found->page;
        ReadSnapshot(doc, PositionSnapshot(doc, *found, lowerKey, *at));
        doc.currentPage = page;
    }
    MessagePrinter printer;
    SendControl(*found, printer, nullptr);
    out << printer.text;
    return out ? kExitOk : kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(kName,
                   "control MIXER KEY [--page N] [--channel C] [--load FILE]... [--set KEY=VALUE]... [--text TEXT]... "
                   "[--at POS]",
                   "print the messages the control KEY (#id or @index) sends at its position, one per line in "
                   "hexadecimal",
                   RunControl);

}  // namespace varnox::cli
