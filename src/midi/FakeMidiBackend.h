#pragma once
// A backend without a system behind it, for tests of everything above the port layer:
// it lists the names it is given, fails to open when told to, records what is sent and
// delivers input when the test says.
#include <mutex>

#include "midi/DeliveryGate.h"
#include "midi/MidiBackend.h"

namespace varnox {

class FakeMidiBackend : public MidiBackend {
public:
    explicit FakeMidiBackend(PortDirection direction, std::vector<std::string> ports = {});

    PortDirection Direction() const override { return direction_; }
    std::string ApiName() const override { return "Fake"; }
    std::vector<std::string> PortNames() override { return ports; }
    OpenResult Open(int index, const std::string& expectedName) override;
    OpenResult OpenVirtual(const std::string& portName) override;
    bool SupportsVirtual() const override { return true; }
    void Close() override {
        gate_.Close();
        open_ = false;
        openIndex = -1;
        virtualName.clear();
    }
    bool IsOpen() const override { return open_ && !serverGone; }
    bool ServerGone() const override { return serverGone; }
    SendResult Send(std::span<const std::uint8_t> bytes) override;
    std::size_t MaxMessageSize() const override { return maxMessage; }
    void SetInputSink(InputChunkSink sink) override { sink_ = std::move(sink); }
    std::string LastError() const override { return lastError; }

    // Feeds one chunk of input as the API's thread would: dropped while the port is closed, and
    // waited for by a Close on another thread.
    void Deliver(std::vector<std::uint8_t> chunk);
    // Whether a delivery would pass now; false as soon as a Close began.
    bool TakesInput() const { return gate_.IsOpen(); }
    std::vector<std::vector<std::uint8_t>> Sent() const;

    std::vector<std::string> ports;
    OpenResult nextOpen = OpenResult::Ok;  // what the next Open answers
    int fullAnswers = 0;                   // Send answers Full this many times first
    std::size_t maxMessage = 1u << 20;
    int openIndex = -1;
    int openCount = 0;
    std::string virtualName;  // the name of the program's own port while it is open
    bool serverGone = false;  // as if the server was killed: nothing opens or sends
    std::string lastError;

private:
    PortDirection direction_;
    bool open_ = false;
    InputChunkSink sink_;
    DeliveryGate gate_;
    mutable std::mutex sentMutex_;
    std::vector<std::vector<std::uint8_t>> sent_;
};

}  // namespace varnox
