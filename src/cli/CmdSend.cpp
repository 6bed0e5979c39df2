// varnox-cli send MIXER --out NAME|virtual [STATE] [--page-only] [--delay MS]
// Sends a total dump (a page dump of the current page with --page-only) to one output port:
// the messages `varnox-cli dump` prints, in that order, each followed by the event delay
// (a sleep). `--out virtual` sends from a port of the program's own.
#include <charconv>
#include <chrono>
#include <ostream>
#include <thread>

#include "cli/Command.h"
#include "cli/StateOptions.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "snapshot/Dump.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox::cli {
namespace {

constexpr const char* kName = "send";

// JACK carries messages on its own cycle: a connection made by opening the port takes a
// cycle or more to carry anything, and messages still queued when the port closes are
// dropped. The window keeps its port open for the whole run; a one-shot command waits this
// long after opening and before closing, so neither the first nor the last messages go lost,
// even on a busy machine where the server runs late.
constexpr auto kSettleTime = std::chrono::milliseconds(500);

// The settings' default event delay.
constexpr int kDefaultDelayMs = 1;

bool ParseDelay(const std::string& text, int& delay) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), delay);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && delay >= 0 &&
           delay <= kLongestEventDelayMs;
}

void PrintKnownPorts(const MidiPort& midi, std::ostream& err) {
    err << "known output ports:\n";
    for (const std::string& name : midi.names) err << "  " << name << "\n";
}

// Opens the output port named exactly `name`; reports why not and returns false otherwise.
bool OpenOutput(MidiPort& midiOut, const SystemMidiApi& api, const std::string& name, std::ostream& err) {
    midiOut.offerVirtual = name == kVirtualPortName;
    midiOut.ListDevices();
    if (!midiOut.SelectByName(name) || midiOut.port == 0) {
        err << "varnox-cli send: no output port named '" << name << "'\n";
        if (api.api == MidiApiChoice::None) err << "no MIDI system: " << api.why << "\n";
        PrintKnownPorts(midiOut, err);
        return false;
    }
    std::string failed;
    const OpenResult opened = midiOut.OpenPort(&failed);
    if (opened == OpenResult::Ok) return true;
    err << "varnox-cli send: " << OpenFailureMessage(PortDirection::Out, opened, failed, 0);
    if (midiOut.backend()) err << " (" << midiOut.backend()->LastError() << ")";
    err << "\n";
    return false;
}

// Sends every message with the pause after it. A message the port refuses is reported and
// the rest still go, as the window's dump does; once the port or its server is gone nothing
// more can go, which is said once. The result tells whether all went.
bool SendMessages(MidiPort& midiOut, const std::vector<std::vector<uint8_t>>& messages, int delay, std::ostream& err) {
    bool allSent = true;
    size_t sent = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        const std::vector<uint8_t>& message = messages[i];
        const SendOutcome outcome = midiOut.SendBytes(message.data(), static_cast<int>(message.size()), delay);
        if (outcome.sent()) {
            ++sent;
            continue;
        }
        allSent = false;
        if (!midiOut.isOpen()) {
            MidiBackend* backend = midiOut.backend();
            err << "varnox-cli send: "
                << (backend && backend->ServerGone() ? std::string("the MIDI server went away")
                                                     : "the port went away (" + outcome.error + ")")
                << " after " << sent << " of " << messages.size() << " messages\n";
            return false;
        }
        err << "varnox-cli send: message " << i + 1 << " of " << messages.size() << " (" << message.size()
            << " bytes) not sent: " << (outcome.error.empty() ? "the port refused it" : outcome.error) << "\n";
    }
    return allSent;
}

int RunSend(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    const std::string parseError = ParseCommandLine(args, {"--page-only"}, line, {"--out", "--delay"});
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    if (line.positional.size() != 1)
        return UsageError(kName, err, line.positional.empty() ? "no mixer given" : "too many arguments");
    const std::string* outArgument = line.Value("--out");
    if (!outArgument) return UsageError(kName, err, "no output port given (--out NAME)");
    const std::string portName = *outArgument == kVirtualPortArgument ? kVirtualPortName : *outArgument;
    int delay = kDefaultDelayMs;
    if (const std::string* text = line.Value("--delay"); text && !ParseDelay(*text, delay))
        return UsageError(
            kName, err,
            "--delay takes milliseconds 0.." + std::to_string(kLongestEventDelayMs) + ", not '" + *text + "'");

    Document doc;
    if (!LoadMixerForCommand(doc, line, err)) return kExitFailure;
    // The same messages as the window's dump and `varnox-cli dump`: the snapshot without a
    // name and without sequencer controls, its midi= entries in order.
    const std::string snapshot = WriteSnapshot(doc, "", line.Has("--page-only"), false);
    const std::vector<std::vector<uint8_t>> messages = DumpMessages(snapshot);

    const SystemMidiApi api = ChooseSystemMidiApi();
    MidiPort midiOut(PortDirection::Out, CreateSystemBackend(PortDirection::Out, api));
    if (!OpenOutput(midiOut, api, portName, err)) return kExitFailure;
    std::this_thread::sleep_for(kSettleTime);
    const bool allSent = SendMessages(midiOut, messages, delay, err);
    std::this_thread::sleep_for(kSettleTime);
    midiOut.ClosePort();
    (void)out;
    return allSent ? kExitOk : kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(kName,
                   "send MIXER --out NAME|virtual [--page N] [--channel C] [--load FILE]... [--set KEY=VALUE]... "
                   "[--text TEXT]... [--page-only] [--delay MS]",
                   "send a total dump (or a page dump) to the output port named NAME", RunSend);

}  // namespace varnox::cli
