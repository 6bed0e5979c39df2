// varnox-cli monitor --in NAME [--no-numbers] [--no-time] [--count N]
// Lists every incoming message of one input port as the monitor does, a line at a time,
// until N messages were listed or the user interrupts it.
#include <csignal>
#include <ostream>

#include "cli/Command.h"
#include "midi/InputListing.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "monitor/ListMessage.h"

namespace varnox::cli {

namespace {

constexpr const char* kName = "monitor";

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) { g_interrupted = 1; }

// Parses a positive count; false for anything else.
bool ParseCount(const std::string& text, long long& count) {
    if (text.empty() || text.size() > 18) return false;
    count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + (c - '0');
    }
    return count > 0;
}

void PrintKnownPorts(const MIDI& midi, std::ostream& err) {
    err << "known input ports:\n";
    for (const std::string& name : midi.names) err << "  " << name << "\n";
}

// One message through the input rules; true when it was listed.
bool ListIncoming(const MidiMessage& message, double timeBase, LineStore& pad, ListingSettings& listing,
                  std::ostream& out) {
    InputListing what = ClassifyInput(message.bytes);
    if (!what.listed) return false;
    std::span<const std::uint8_t> bytes =
        what.isLong ? std::span<const std::uint8_t>(message.bytes)
                    : std::span<const std::uint8_t>(what.shortBytes.data(), static_cast<std::size_t>(what.shortCount));
    double time = message.seconds - timeBase;
    ListMessage(pad, listing, bytes, time < 0 ? 0.0 : time);
    for (const LINE& line : pad.lines) {
        out.write(line.chars.data(), static_cast<std::streamsize>(line.chars.size()));
        out.put('\n');
    }
    out.flush();
    pad.lines.clear();  // printed; the pad need not grow for a long session
    return true;
}

int Monitor(const Args& args, std::ostream& out, std::ostream& err) {
    std::string portName;
    bool havePort = false;
    long long count = -1;
    ListingSettings listing;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--no-numbers") {
            listing.showNumbers = false;
        } else if (a == "--no-time") {
            listing.showTime = false;
        } else if (a == "--in" || a == "--count") {
            if (i + 1 >= args.size()) return usageError(kName, err, a + " needs a value");
            const std::string& value = args[++i];
            if (a == "--in") {
                portName = value;
                havePort = true;
            } else if (!ParseCount(value, count)) {
                return usageError(kName, err, "--count needs a positive number, not '" + value + "'");
            }
        } else {
            return usageError(kName, err, "unknown argument '" + a + "'");
        }
    }
    if (!havePort) return usageError(kName, err, "no input port given (--in NAME)");

    SystemMidiApi api = ChooseSystemMidiApi();
    MIDI midiIn(PortDirection::In, CreateSystemBackend(PortDirection::In, api));
    midiIn.ListDevices();
    if (!midiIn.SelectByName(portName) || midiIn.port == 0) {
        err << "varnox-cli monitor: no input port named '" << portName << "'\n";
        if (api.api == MidiApiChoice::None) err << "no MIDI system: " << api.why << "\n";
        PrintKnownPorts(midiIn, err);
        return kExitFailure;
    }
    std::string failed;
    OpenResult opened = midiIn.OpenPort(&failed);
    if (opened != OpenResult::Ok) {
        err << "varnox-cli monitor: " << OpenFailureMessage(PortDirection::In, opened, failed, 0);
        if (midiIn.backend()) err << " (" << midiIn.backend()->LastError() << ")";
        err << "\n";
        return kExitFailure;
    }

    g_interrupted = 0;
    auto previous = std::signal(SIGINT, OnInterrupt);
    auto previousTerm = std::signal(SIGTERM, OnInterrupt);
    const double timeBase = SteadySeconds();
    LineStore pad;
    long long listed = 0;
    while (!g_interrupted && (count < 0 || listed < count)) {
        if (!midiIn.WaitForInput(100)) continue;
        for (const MidiMessage& m : midiIn.TakeInput()) {
            if (count >= 0 && listed >= count) break;
            if (ListIncoming(m, timeBase, pad, listing, out)) ++listed;
        }
    }
    std::signal(SIGINT, previous);
    std::signal(SIGTERM, previousTerm);
    midiIn.ClosePort();
    return kExitOk;
}

}  // namespace

VARNOX_CLI_COMMAND(kName, "monitor --in NAME [--no-numbers] [--no-time] [--count N]",
                   "list incoming MIDI of one input port as the monitor does, a line per message", Monitor);

}  // namespace varnox::cli
