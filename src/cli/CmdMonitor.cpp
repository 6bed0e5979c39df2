// varnox-cli monitor --in NAME [--no-numbers] [--no-time] [--count N] [--seconds S]
// Lists every incoming message of one input port as the monitor does, a line at a time,
// until N messages were listed, S seconds have passed, the port or its server went away or
// the user interrupts it. `--in virtual` makes a port of the program's own to connect to.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ostream>

#include "cli/Command.h"
#include "midi/InputListing.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "monitor/ListMessage.h"

namespace varnox::cli {

namespace {

constexpr const char* kName = "monitor";
// How often the port is checked for having gone away; the command ends within 2 s of that.
constexpr double kPortCheckSeconds = 0.5;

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

// Parses a positive number of seconds (a fraction is allowed); false for anything else.
bool ParseSeconds(const std::string& text, double& seconds) {
    if (text.empty() || text[0] == '-' || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(seconds) && seconds > 0.0;
}

void PrintKnownPorts(const MidiPort& midi, std::ostream& err) {
    err << "known input ports:\n";
    for (const std::string& name : midi.names) err << "  " << name << "\n";
}

// One message through the input rules; true when it was listed. Messages lost just before
// it because the queue was full are said first, where they were lost.
bool ListIncoming(const MidiMessage& message, double timeBase, LineStore& pad, ListingSettings& listing,
                  std::ostream& out) {
    if (message.dropped > 0) out << DroppedLine(message.dropped) << "\n";
    InputListing what = ClassifyInput(message.bytes);
    if (!what.listed) return false;
    std::span<const std::uint8_t> bytes =
        what.isLong ? std::span<const std::uint8_t>(message.bytes)
                    : std::span<const std::uint8_t>(what.shortBytes.data(), static_cast<std::size_t>(what.shortCount));
    double time = message.seconds - timeBase;
    ListMessage(pad, listing, bytes, time < 0 ? 0.0 : time);
    for (const PadLine& line : pad.lines) {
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
    double seconds = -1.0;  // no time limit
    ListingSettings listing;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--no-numbers") {
            listing.showNumbers = false;
        } else if (a == "--no-time") {
            listing.showTime = false;
        } else if (a == "--in" || a == "--count" || a == "--seconds") {
            if (i + 1 >= args.size()) return UsageError(kName, err, a + " needs a value");
            const std::string& value = args[++i];
            if (a == "--in") {
                portName = value;
                havePort = true;
            } else if (a == "--count") {
                if (!ParseCount(value, count))
                    return UsageError(kName, err, "--count needs a positive number, not '" + value + "'");
            } else if (!ParseSeconds(value, seconds)) {
                return UsageError(kName, err, "--seconds needs a positive number, not '" + value + "'");
            }
        } else {
            return UsageError(kName, err, "unknown argument '" + a + "'");
        }
    }
    if (!havePort) return UsageError(kName, err, "no input port given (--in NAME)");
    if (portName == kVirtualPortArgument) portName = kVirtualPortName;

    SystemMidiApi api = ChooseSystemMidiApi();
    MidiPort midiIn(PortDirection::In, CreateSystemBackend(PortDirection::In, api));
    midiIn.offerVirtual = portName == kVirtualPortName;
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
    const double deadline = seconds > 0.0 ? timeBase + seconds : INFINITY;
    LineStore pad;
    long long listed = 0;
    bool timedOut = false;
    std::string gone;
    double nextCheck = timeBase + kPortCheckSeconds;
    while (!g_interrupted && (count < 0 || listed < count)) {
        const double now = SteadySeconds();
        const double left = deadline - now;
        if (left <= 0.0) {
            timedOut = true;
            break;
        }
        if (now >= nextCheck) {
            nextCheck = now + kPortCheckSeconds;
            if (midiIn.CheckPort() == PortChange::Vanished) {
                gone = midiIn.backend() && midiIn.backend()->ServerGone()
                           ? "the MIDI server went away"
                           : "the input port '" + portName + "' went away";
                break;
            }
        }
        const int waitMs = static_cast<int>(std::clamp(std::ceil(left * 1000.0), 1.0, 100.0));
        if (!midiIn.WaitForInput(waitMs)) continue;
        for (const MidiMessage& m : midiIn.TakeInput()) {
            if (count >= 0 && listed >= count) break;
            if (ListIncoming(m, timeBase, pad, listing, out)) ++listed;
        }
    }
    std::signal(SIGINT, previous);
    std::signal(SIGTERM, previousTerm);
    // Whatever arrived before the port went away is still listed.
    if (!gone.empty())
        for (const MidiMessage& m : midiIn.TakeInput()) {
            if (count >= 0 && listed >= count) break;
            if (ListIncoming(m, timeBase, pad, listing, out)) ++listed;
        }
    midiIn.ClosePort();
    if (!gone.empty()) {
        err << "varnox-cli monitor: " << gone << " after " << listed << " messages\n";
        return kExitFailure;
    }
    if (timedOut && count > 0) {
        // Asked for a number of messages that did not come: a script must be able to tell.
        err << "varnox-cli monitor: " << listed << " of " << count << " messages arrived in " << seconds
            << " seconds\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

VARNOX_CLI_COMMAND(kName, "monitor --in NAME|virtual [--no-numbers] [--no-time] [--count N] [--seconds S]",
                   "list incoming MIDI of one input port as the monitor does, a line per message", Monitor);

}  // namespace varnox::cli
