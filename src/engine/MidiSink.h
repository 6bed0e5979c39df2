#pragma once
// The engine's two outlets: the MIDI output port and the debug log. The MIDI layer and the
// window implement them; tests record what passes through.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace varnox {

class MidiSink {
public:
    virtual ~MidiSink() = default;
    // One whole message; `pauseMs` is waited after it (0 for a control, the event delay for
    // the messages of a dump). The bytes are valid only during the call.
    virtual void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) = 0;
};

class DebugSink {
public:
    virtual ~DebugSink() = default;
    // Appends the text unchanged; callers begin their entries with CR LF.
    virtual void WriteDebugLog(std::string_view text) = 0;
};

}  // namespace varnox
