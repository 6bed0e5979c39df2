#pragma once
// One MIDI port of the program: MidiIn or MidiOut. Lists the system's ports (entry 0 is
// "None"), opens the chosen one, keeps it by name while it is missing, sends every outgoing
// message (SendBytes) and carries incoming messages from the API's thread to the thread that
// owns the window.
//
// Transmit is the one serialised send path: it may be called from two threads at once (the
// window's and the sequencers' timing thread); each message goes out whole, one after the
// other, and never while the port is being opened, checked or closed.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/Activity.h"
#include "midi/InputQueue.h"
#include "midi/MidiBackend.h"
#include "midi/MidiClock.h"
#include "midi/MidiMessage.h"
#include "midi/SysexAssembler.h"

namespace varnox {

inline constexpr const char* kNoPortName = "None";
// The menu entry, settings value and CLI name ("virtual") of the program's own port.
inline constexpr const char* kVirtualPortName = "Varnox (virtual)";
inline constexpr const char* kVirtualPortArgument = "virtual";
// How the program's own port is named on the system, after the client's name ("Varnox Out").
inline constexpr const char* kVirtualPortSystemName = "virtual";
// A long message not taken by the system within this time is given up.
inline constexpr int kLongSendTimeoutMs = 1000;

struct SendOutcome {
    SendResult result = SendResult::Ok;
    std::string error;  // why the message was not sent; empty when sent or nothing to do
    bool sent() const { return result == SendResult::Ok; }
};

// What CheckPort found.
enum class PortChange {
    None,
    Opened,    // the remembered port appeared and was opened
    Vanished,  // the open port went away (unplugged, or its server stopped)
};

// Debug logging as the window provides it: `enabled` is the Debug menu's check mark,
// `write` appends to the debug log.
struct MidiDebugLog {
    std::function<bool()> enabled;
    std::function<void(const std::string&)> write;
};

class MidiPort {
public:
    // `backend` may be null: the port then lists "None" only.
    MidiPort(PortDirection direction, std::unique_ptr<MidiBackend> backend);
    ~MidiPort();
    MidiPort(const MidiPort&) = delete;
    MidiPort& operator=(const MidiPort&) = delete;

    PortDirection direction() const { return direction_; }
    std::string apiName() const;
    MidiBackend* backend() { return backend_.get(); }

    // Selected entry: 0 "None", then "Varnox (virtual)" when offerVirtual is set, then the
    // system's ports.
    int port = 0;
    int deviceCount = 1;
    std::vector<std::string> names{kNoPortName};
    // Whether ListDevices offers the program's own port as entry 1.
    bool offerVirtual = false;
    // The port the user chose, by name; kept when it fails to open or goes away, so that it
    // is opened again when it appears. Empty for none.
    std::string wanted;

    bool isOpen() const;  // the handle of the open port is set
    // The entry of the system's first port (after None and the program's own port).
    int FirstSystemEntry() const { return offerVirtual ? 2 : 1; }

    // ListInputDevices / ListOutputDevices: rebuild names and deviceCount.
    void ListDevices();
    // Lists the ports again (their menu opens) while the chosen entry keeps its port by name;
    // a chosen port no longer listed leaves None selected, and the port check reports it.
    void RelistDevices();
    // Opens the port named by `port`, if any, and remembers it in `wanted`. On failure `port`
    // becomes 0 and the result tells busy from other failures; `failedName` is names[port]
    // as it was.
    OpenResult OpenPort(std::string* failedName = nullptr);
    // Why the last OpenPort failed, in the MIDI system's words (never empty after a
    // failure); empty after a success.
    std::string OpenError() const;
    // Closes the port and forgets the choice (the user chose another, or the program ends).
    void ClosePort();
    // Selects the last entry named exactly `name`; false when there is none. The name is
    // remembered either way, so that a missing port is opened when it appears (CheckPort).
    bool SelectByName(const std::string& name);
    // Called every few seconds: reports once that the open port went away, and opens the
    // remembered port when it is there again. `name` is the port's name.
    PortChange CheckPort(std::string* name = nullptr);

    // Output: sends one message, writes the debug line, lights the output and pauses.
    // Up to 3 bytes go as one short message, 4 and more as one long message that is handed
    // to the system before this returns. A negative or zero pause gives none. A System
    // Exclusive cut without its F7 is refused; a chosen port that is not open fails quietly.
    SendOutcome SendBytes(const std::uint8_t* bytes, int length, int pause);

    // The two halves of SendBytes, for a sender on another thread (the sequencers' timing
    // thread). Transmit may run on any thread: one mutex takes every message to the system
    // whole, one at a time, and keeps opening, checking and closing out of the way, so no
    // message is ever interleaved inside another. ReportSent lights the output and writes the
    // debug lines on the window's thread afterwards.
    struct Transmission {
        bool attempted = false;  // a port was chosen (open, or kept by name while missing)
        SendOutcome outcome;
        std::uint32_t timeMs = 0;
    };
    Transmission Transmit(const std::uint8_t* bytes, int length);
    void ReportSent(const Transmission& transmission, const std::uint8_t* bytes, int length);

    void SetClock(MidiClock* clock) { clock_ = clock; }
    void SetActivityLights(ActivityLights* lights) { lights_ = lights; }
    void SetDebugLog(MidiDebugLog log) { debugLog_ = std::move(log); }

    // Input: messages are queued in arrival order on the API's thread into one bounded
    // queue; `notify` is then called from that thread for the first message after the owner
    // found the queue empty, and the owner drains it on its own thread with TakeInput. When
    // the queue is full, messages are dropped and counted (MidiMessage::dropped).
    void SetInputNotify(std::function<void()> notify);
    std::vector<MidiMessage> TakeInput(std::size_t most = static_cast<std::size_t>(-1));
    // Waits up to `timeoutMs` for input; true when some is queued.
    bool WaitForInput(int timeoutMs);
    std::uint64_t DroppedInput() const { return input_.DroppedTotal(); }

private:
    void ReceiveChunk(std::span<const std::uint8_t> chunk);
    void QueueMessage(std::vector<std::uint8_t>&& bytes);
    void WriteSendDebugLine(std::uint32_t t, const std::uint8_t* bytes, int length);
    void WriteNotSent(const std::string& reason);
    SendOutcome SendLong(const std::uint8_t* bytes, int length);
    OpenResult OpenLocked(std::string* failedName);
    bool IsVirtualEntry(int entry) const;

    PortDirection direction_;
    std::unique_ptr<MidiBackend> backend_;
    SteadyMidiClock steadyClock_;
    MidiClock* clock_ = &steadyClock_;
    ActivityLights* lights_ = nullptr;
    MidiDebugLog debugLog_;

    // One message at a time reaches the backend (see Transmit), never while the port is
    // opened, checked or closed. Recursive: a check lists, selects and opens under it.
    mutable std::recursive_mutex sendMutex_;
    bool wasOpen_ = false;  // opened, and its going away not yet reported
    std::string openError_;

    // Written only on the API's thread while the port is open; the backend's Close waits for a
    // delivery under way and drops later ones, so the closing thread may then flush.
    SysexAssembler assembler_;
    InputQueue input_;
};

// The wire length of a short message with this status; `given` for running status and for
// F0/F7, whose length the status does not tell.
int ShortMessageWireLength(std::uint8_t status, int given);

// The four open failure messages, English (language != 1) or Polish (language == 1). A failure
// other than busy names `reason` (MidiPort::OpenError) when one is given.
std::string OpenFailureMessage(PortDirection direction, OpenResult result, const std::string& name, int language,
                               const std::string& reason = {});
// What the status bar says when CheckPort opened a port or found it gone; empty for None.
std::string PortChangeMessage(PortDirection direction, PortChange change, const std::string& name, int language);

}  // namespace varnox
