#pragma once
// The one way incoming messages cross from the MIDI API's thread to the thread that lists
// them: a bounded single-producer/single-consumer ring. The producer never blocks, locks or
// waits; when the ring is full a message is dropped and counted, and the count travels with
// the next message that fits, so the listing can say where messages were lost.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "midi/MidiMessage.h"

namespace varnox {

class InputQueue {
public:
    static constexpr std::size_t kDefaultCapacity = 1u << 16;

    // `capacity` is rounded up to a power of two.
    explicit InputQueue(std::size_t capacity = kDefaultCapacity);
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    // Producer side (one thread at a time). False when the message was dropped.
    bool Push(std::span<const std::uint8_t> bytes, double seconds);

    // Consumer side (one thread at a time). Appends up to `most` messages in arrival order.
    // Messages dropped after the last one queued are reported once the ring is empty, as a
    // message without bytes whose `dropped` holds the count.
    void TakeInto(std::vector<MidiMessage>& out, std::size_t most = static_cast<std::size_t>(-1));
    bool Empty() const;
    // Waits up to `timeoutMs` for a message; true when one is queued.
    bool WaitForInput(int timeoutMs);
    // Called on the producer's thread for the first message after the consumer found the
    // ring empty, so the owner need not poll; it must not block.
    void SetNotify(std::function<void()> notify);

    // Every message dropped so far.
    std::uint64_t DroppedTotal() const { return droppedTotal_.load(std::memory_order_relaxed); }

private:
    struct Slot {
        double seconds = 0.0;
        std::uint64_t dropped = 0;
        std::uint32_t size = 0;
        std::array<std::uint8_t, 16> small{};
        std::vector<std::uint8_t> large;  // only for messages longer than `small`
    };

    std::unique_ptr<Slot[]> slots_;
    std::size_t mask_;
    alignas(64) std::atomic<std::size_t> head_{0};  // next slot to write; the producer's
    alignas(64) std::atomic<std::size_t> tail_{0};  // next slot to read; the consumer's
    alignas(64) std::atomic<std::uint64_t> unreportedDrops_{0};
    std::atomic<std::uint64_t> droppedTotal_{0};

    // Wake-ups: the consumer arms them when it found the ring empty.
    std::atomic<bool> wakeArmed_{true};
    std::atomic<bool> waiting_{false};
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::mutex notifyMutex_;  // taken by the producer only for an armed wake-up
    std::function<void()> notify_;
};

}  // namespace varnox
