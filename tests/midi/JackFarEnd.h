#pragma once
// The other end of a test cable: RtMidi JACK ports that the program under test connects to.
// FarIn collects what arrives; FarOut sends. Both need a running JackServer.
#include <RtMidi.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace varnox::testing {

class JackFarIn {
public:
    explicit JackFarIn(const std::string& client = "Far In")
        : in_(std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, client, 100)) {
        in_->ignoreTypes(false, false, false);
        in_->setCallback(&JackFarIn::OnMessage, this);
        in_->openVirtualPort("in");
        portName_ = client + ":in";
    }
    ~JackFarIn() {
        in_->cancelCallback();
        in_->closePort();
    }

    // The name the program's output list shows for this port.
    const std::string& portName() const { return portName_; }

    // Waits until `count` messages arrived, at most `timeoutMs`; returns what arrived.
    std::vector<std::vector<std::uint8_t>> WaitFor(std::size_t count, int timeoutMs = 5000) {
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return messages_.size() >= count; });
        return messages_;
    }
    std::vector<double> Times() {
        std::lock_guard lock(mutex_);
        return times_;
    }

private:
    static void OnMessage(double, std::vector<unsigned char>* message, void* self) {
        auto* far = static_cast<JackFarIn*>(self);
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        {
            std::lock_guard lock(far->mutex_);
            far->messages_.emplace_back(message->begin(), message->end());
            far->times_.push_back(std::chrono::duration<double>(now).count());
        }
        far->arrived_.notify_all();
    }

    std::unique_ptr<RtMidiIn> in_;
    std::string portName_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::vector<std::uint8_t>> messages_;
    std::vector<double> times_;
};

class JackFarOut {
public:
    explicit JackFarOut(const std::string& client = "Far Out")
        : out_(std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, client)) {
        out_->openVirtualPort("out");
        portName_ = client + ":out";
    }
    ~JackFarOut() { out_->closePort(); }

    const std::string& portName() const { return portName_; }
    void Send(const std::vector<std::uint8_t>& bytes) { out_->sendMessage(bytes.data(), bytes.size()); }

private:
    std::unique_ptr<RtMidiOut> out_;
    std::string portName_;
};

}  // namespace varnox::testing
