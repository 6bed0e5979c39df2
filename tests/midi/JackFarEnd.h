#pragma once
// The other end of a test cable: RtMidi JACK ports that the program under test connects to.
// FarIn collects what arrives; FarOut sends. Both need a running JackServer. One whose server
// was killed must be left undestroyed (unique_ptr::release): closing a JACK client of a dead
// server crashes.
#include <RtMidi.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varnox::testing {

// A fresh JACK connection carries data only from a later process cycle on, which can take a
// while on a busy machine. Sends a probe every 20 ms until one comes through (`received`
// returns how many arrived so far), then waits until no straggler has come for 100 ms, so a
// test starts on a connection known to work. Gives up after 20 s.
template <class Send, class Received>
bool AwaitConnection(Send send, Received received) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (received() == 0) {
        if (Clock::now() > deadline) return false;
        send();
        for (int i = 0; i < 4 && received() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::size_t seen = received();
    auto quietSince = Clock::now();
    while (Clock::now() - quietSince < std::chrono::milliseconds(100)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (std::size_t now = received(); now != seen) {
            seen = now;
            quietSince = Clock::now();
        }
    }
    return true;
}

class JackFarIn {
public:
    explicit JackFarIn(const std::string& client = "Far In")
        : in_(std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, client, 100)) {
        in_->ignoreTypes(false, false, false);
        in_->setCallback(&JackFarIn::OnMessage, this);
        in_->openVirtualPort("in");
        portName_ = client + ":in";
    }
    // Closing the client stops its process thread while the callback and what it writes to
    // still exist. Cancelling the callback first would race with a call already on the way:
    // RtMidi reads the callback after checking that one is set.
    ~JackFarIn() { in_.reset(); }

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
    std::size_t Count() {
        std::lock_guard lock(mutex_);
        return messages_.size();
    }
    // Forgets what arrived so far (the probes of AwaitConnection).
    void Clear() {
        std::lock_guard lock(mutex_);
        messages_.clear();
        times_.clear();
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
