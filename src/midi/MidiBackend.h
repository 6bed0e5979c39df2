#pragma once
// The few things the port layer needs from a system MIDI API: a list of port names, open by
// index with "busy" told apart from other failures, a port of the program's own that other
// programs connect to, a send that copies the bytes before it returns, and input delivered as
// byte chunks on whatever thread the API uses.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnox {

enum class PortDirection { In, Out };

enum class OpenResult {
    Ok,
    Busy,    // the device is in use by another program
    Failed,  // anything else, including a port that no longer exists
};

enum class SendResult {
    Ok,
    Full,      // the API's queue is full for now; the same bytes may be tried again
    TooLarge,  // larger than the API can carry in one message
    Refused,   // never handed to the API: a System Exclusive cut without its F7
    Failed,
};

// Called by the backend for every chunk of incoming bytes, possibly on the API's own thread.
using InputChunkSink = std::function<void(std::span<const std::uint8_t> bytes)>;

class MidiBackend {
public:
    virtual ~MidiBackend() = default;

    virtual PortDirection Direction() const = 0;
    // "ALSA", "JACK", "None", or a test backend's name.
    virtual std::string ApiName() const = 0;
    // The system's ports of this backend's direction, in the API's order.
    virtual std::vector<std::string> PortNames() = 0;
    // Opens the port at `index` of PortNames(); `expectedName` guards against a list that
    // changed since it was read: a port whose name differs no longer exists.
    virtual OpenResult Open(int index, const std::string& expectedName) = 0;
    // Creates a port of the program's own named `portName` (the "virtual" port).
    virtual OpenResult OpenVirtual(const std::string& portName) {
        (void)portName;
        return OpenResult::Failed;
    }
    virtual bool SupportsVirtual() const { return false; }
    // For input, once Close returns the sink is not running and is not called again until the
    // port opens again: a call already under way is waited for, later ones are dropped. So the
    // sink must never close the port it was called for.
    virtual void Close() = 0;
    // False once the port is closed, and once the MIDI server behind it went away.
    virtual bool IsOpen() const = 0;
    // True when the MIDI server this backend talked to went away (a killed JACK server).
    virtual bool ServerGone() const { return false; }

    // Output only. The bytes are copied or handed to the system before this returns.
    virtual SendResult Send(std::span<const std::uint8_t> bytes) = 0;
    // The largest single message Send accepts.
    virtual std::size_t MaxMessageSize() const { return std::numeric_limits<std::size_t>::max(); }

    // Input only. Set before Open; the sink may run on another thread.
    virtual void SetInputSink(InputChunkSink sink) = 0;

    // The last error text the API reported, for the debug log and the command line.
    virtual std::string LastError() const = 0;
};

}  // namespace varnox
