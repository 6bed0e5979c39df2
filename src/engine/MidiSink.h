#pragma once
// The engine's two outlets: the MIDI output port and the debug log. The MIDI layer and the
// window implement them; tests record what passes through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnox {

class MidiSink {
public:
    virtual ~MidiSink() = default;
    // One whole message; `pauseMs` is waited after it (0 for a control, the event delay for
    // the messages of a dump). The bytes are valid only during the call.
    virtual void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) = 0;
};

// What the port said of a message the timing thread sent, kept for the window to show
// afterwards. The engine only carries it from SendNow to ReportSent.
struct SendReceipt {
    bool attempted = false;  // the port was open and the message went to the system
    bool sent = false;
    std::uint32_t timeMs = 0;  // the port's clock when it went
    std::string error;         // why it was not sent
};

// The output as the sequencers' timing thread uses it. SendNow runs on that thread and shares
// one serialised path with every other send to the port, so no message is ever interleaved
// inside another; the window's own chores for a sent message (the output light, the debug
// log) wait for ReportSent, which runs on the window's thread.
class StepOutput {
public:
    virtual ~StepOutput() = default;
    virtual SendReceipt SendNow(const uint8_t* bytes, size_t length) = 0;
    virtual void ReportSent(const SendReceipt& receipt, const uint8_t* bytes, size_t length) = 0;
};

class DebugSink {
public:
    virtual ~DebugSink() = default;
    // Appends the text unchanged; callers begin their entries with CR LF.
    virtual void WriteDebugLog(std::string_view text) = 0;
};

}  // namespace varnox
