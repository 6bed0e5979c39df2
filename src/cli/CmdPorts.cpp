// varnox-cli ports
// Prints both MIDI port lists as the program sees them, entry 0 "None" included.
#include <ostream>

#include "cli/Command.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"

namespace varnox::cli {

namespace {

// Lists the input and output ports of one chosen system MIDI API, each line "in N: name" or "out
// N: name" for N from 0 below the device count. When no MIDI system is available, the reason goes
// to the error stream. The lists are still printed and the command still returns success.
constexpr const char* kName = "ports";

void PrintList(const char* label, const MidiPort& midi, std::ostream& out) {
    for (int i = 0; i < midi.deviceCount; ++i)
        out << label << ' ' << i << ": " << midi.names[static_cast<std::size_t>(i)] << '\n';
}

int Ports(const Args& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) return UsageError(kName, err, "takes no arguments");
    // Both directions are built from this one API choice, so the two lists come from the same MIDI
    // system.
    SystemMidiApi api = ChooseSystemMidiApi();
    MidiPort midiIn(PortDirection::In, CreateSystemBackend(PortDirection::In, api));
    MidiPort midiOut(PortDirection::Out, CreateSystemBackend(PortDirection::Out, api));
    midiIn.ListDevices();
    midiOut.ListDevices();
    if (api.api == MidiApiChoice::None) err << "varnox-cli ports: no MIDI system: " << api.why << "\n";
    PrintList("in", midiIn, out);
    PrintList("out", midiOut, out);
    out.flush();
    return kExitOk;
}

}  // namespace

VARNOX_CLI_COMMAND(kName, "ports", "list the MIDI input and output ports, entry 0 \"None\" included", Ports);

}  // namespace varnox::cli
