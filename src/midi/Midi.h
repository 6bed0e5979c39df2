#pragma once
// One MIDI port of the program: MidiIn or MidiOut. Lists the system's ports (entry 0 is
// "None"), opens the chosen one, sends every outgoing message (SendBytes) and carries
// incoming messages from the API's thread to the thread that owns the window.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "midi/Activity.h"
#include "midi/MidiBackend.h"
#include "midi/MidiClock.h"
#include "midi/MidiMessage.h"
#include "midi/SysexAssembler.h"

namespace varnox {

inline constexpr const char* kNoPortName = "None";
// A long message not taken by the system within this time is given up.
inline constexpr int kLongSendTimeoutMs = 1000;

struct SendOutcome {
    SendResult result = SendResult::Ok;
    std::string error;  // why the message was not sent; empty when sent or nothing to do
    bool sent() const { return result == SendResult::Ok; }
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

    // Selected entry: 0 "None", n >= 1 the system port n-1.
    int port = 0;
    int deviceCount = 1;
    std::vector<std::string> names{kNoPortName};

    bool isOpen() const;  // the handle of the open port is set

    // ListInputDevices / ListOutputDevices: rebuild names and deviceCount.
    void ListDevices();
    // Opens the port named by `port`, if any. On failure `port` becomes 0 and the result
    // tells busy from other failures; `failedName` is names[port] as it was.
    OpenResult OpenPort(std::string* failedName = nullptr);
    void ClosePort();
    // Selects the last entry named exactly `name`; false when there is none.
    bool SelectByName(const std::string& name);

    // Output: sends one message, writes the debug line, lights the output and pauses.
    // Up to 3 bytes go as one short message, 4 and more as one long message that is handed
    // to the system before this returns. A negative or zero pause gives none.
    SendOutcome SendBytes(const std::uint8_t* bytes, int length, int pause);

    // The two halves of SendBytes, for a sender on another thread (the sequencers' timing
    // thread). Transmit may run on any thread: one mutex takes every message to the system
    // whole, one at a time, and keeps opening and closing out of the way, so no message is
    // ever interleaved inside another. ReportSent lights the output and writes the debug
    // lines on the window's thread afterwards.
    struct Transmission {
        bool attempted = false;  // the port was open
        SendOutcome outcome;
        std::uint32_t timeMs = 0;
    };
    Transmission Transmit(const std::uint8_t* bytes, int length);
    void ReportSent(const Transmission& transmission, const std::uint8_t* bytes, int length);

    void SetClock(MidiClock* clock) { clock_ = clock; }
    void SetActivityLights(ActivityLights* lights) { lights_ = lights; }
    void SetDebugLog(MidiDebugLog log) { debugLog_ = std::move(log); }

    // Input: messages are queued in arrival order on the API's thread; `notify` is then
    // called from that thread when the queue was empty, and the owner drains it on its own
    // thread with TakeInput. Nothing is dropped.
    void SetInputNotify(std::function<void()> notify);
    std::vector<MidiMessage> TakeInput();
    // Waits up to `timeoutMs` for input; true when some is queued.
    bool WaitForInput(int timeoutMs);

private:
    void ReceiveChunk(std::span<const std::uint8_t> chunk);
    void QueueMessage(std::vector<std::uint8_t>&& bytes);
    void WriteSendDebugLine(std::uint32_t t, const std::uint8_t* bytes, int length);
    SendOutcome SendLong(const std::uint8_t* bytes, int length);
    void Pause(int pause);

    PortDirection direction_;
    std::unique_ptr<MidiBackend> backend_;
    SteadyMidiClock steadyClock_;
    MidiClock* clock_ = &steadyClock_;
    ActivityLights* lights_ = nullptr;
    MidiDebugLog debugLog_;

    // Written only on the API's thread while the port is open.
    SysexAssembler assembler_;

    std::mutex sendMutex_;  // one message at a time reaches the backend; see Transmit
    std::mutex inputMutex_;
    std::condition_variable inputArrived_;
    std::deque<MidiMessage> input_;
    std::function<void()> notify_;
};

// The wire length of a short message with this status; `given` for running status and for
// F0/F7, whose length the status does not tell.
int ShortMessageWireLength(std::uint8_t status, int given);

// The four open failure messages, English (language != 1) or Polish (language == 1).
std::string OpenFailureMessage(PortDirection direction, OpenResult result, const std::string& name, int language);

}  // namespace varnox
