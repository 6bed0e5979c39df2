/*
 * Lets the caller script what a MIDI port does. Public fields choose the outcomes: serverGone,
 * nextOpen, fullAnswers and maxMessage. Sends that pass are recorded under a mutex and read back
 * as a copy through Sent. Deliver pushes an input chunk through the delivery gate to the sink, the
 * way a real input thread would.
 */
#include "midi/FakeMidiBackend.h"

namespace varnox {

FakeMidiBackend::FakeMidiBackend(PortDirection direction, std::vector<std::string> portNames)
    : ports(std::move(portNames)), direction_(direction) {}

OpenResult FakeMidiBackend::Open(int index, const std::string& expectedName) {
    // Checked first, so a vanished server wins over a bad index.
    if (serverGone) {
        lastError = "the server went away";
        return OpenResult::Failed;
    }
    // The name must still match the index, so a reordered or renamed port list fails the open.
    if (index < 0 || index >= static_cast<int>(ports.size()) ||
        ports[static_cast<std::size_t>(index)] != expectedName) {
        lastError = "no such port";
        return OpenResult::Failed;
    }
    // A scripted result is used once, then resets to Ok. A result other than Ok leaves the gate
    // closed and openCount unchanged.
    OpenResult result = nextOpen;
    nextOpen = OpenResult::Ok;
    if (result == OpenResult::Ok) {
        gate_.Open();
        open_ = true;
        openIndex = index;
        ++openCount;
    }
    return result;
}

// No name check and no nextOpen here; only serverGone makes it fail.
OpenResult FakeMidiBackend::OpenVirtual(const std::string& portName) {
    if (serverGone) return OpenResult::Failed;
    gate_.Open();
    open_ = true;
    virtualName = portName;
    ++openCount;
    return OpenResult::Ok;
}

SendResult FakeMidiBackend::Send(std::span<const std::uint8_t> bytes) {
    if (!IsOpen()) {
        lastError = serverGone ? "the server went away" : "not open";
        return SendResult::Failed;
    }
    // Too large wins over a scripted full queue and sets no lastError.
    if (bytes.size() > maxMessage) return SendResult::TooLarge;
    // Each Full answer uses up one count, and that message is not recorded.
    if (fullAnswers > 0) {
        --fullAnswers;
        lastError = "queue full";
        return SendResult::Full;
    }
    std::lock_guard lock(sentMutex_);
    sent_.emplace_back(bytes.begin(), bytes.end());
    return SendResult::Ok;
}

void FakeMidiBackend::Deliver(std::vector<std::uint8_t> chunk) {
    // A closed gate or a missing sink drops the chunk.
    gate_.Pass([&] {
        if (sink_) sink_({chunk.data(), chunk.size()});
    });
}

// A copy, so the caller can look at it while sends go on.
std::vector<std::vector<std::uint8_t>> FakeMidiBackend::Sent() const {
    std::lock_guard lock(sentMutex_);
    return sent_;
}

}  // namespace varnox
