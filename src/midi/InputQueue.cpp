#include "midi/InputQueue.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace varnox {

InputQueue::InputQueue(std::size_t capacity)
    : slots_(std::make_unique<Slot[]>(std::bit_ceil(capacity < 2 ? std::size_t{2} : capacity))),
      mask_(std::bit_ceil(capacity < 2 ? std::size_t{2} : capacity) - 1) {}

bool InputQueue::Push(std::span<const std::uint8_t> bytes, double seconds) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) > mask_) {
        unreportedDrops_.fetch_add(1, std::memory_order_relaxed);
        droppedTotal_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    Slot& slot = slots_[head & mask_];
    slot.seconds = seconds;
    slot.dropped = unreportedDrops_.exchange(0, std::memory_order_relaxed);
    slot.size = static_cast<std::uint32_t>(bytes.size());
    if (bytes.size() <= slot.small.size())
        std::copy(bytes.begin(), bytes.end(), slot.small.begin());
    else
        slot.large.assign(bytes.begin(), bytes.end());
    head_.store(head + 1, std::memory_order_release);

    // Pairs with the consumer's fence: either it sees this message or this sees it waiting.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (wakeArmed_.exchange(false, std::memory_order_acq_rel)) {
        std::lock_guard lock(notifyMutex_);
        if (notify_) notify_();
    }
    if (waiting_.load(std::memory_order_acquire)) {
        std::lock_guard lock(wakeMutex_);
        wake_.notify_one();
    }
    return true;
}

void InputQueue::TakeInto(std::vector<MidiMessage>& out, std::size_t most) {
    std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t head = head_.load(std::memory_order_acquire);
    for (; tail != head && most > 0; ++tail, --most) {
        Slot& slot = slots_[tail & mask_];
        MidiMessage message;
        message.seconds = slot.seconds;
        message.dropped = slot.dropped;
        if (slot.size <= slot.small.size())
            message.bytes.assign(slot.small.begin(), slot.small.begin() + slot.size);
        else
            message.bytes = std::move(slot.large);
        slot.large = {};
        out.push_back(std::move(message));
        // Each slot is handed back as soon as it is read, so a long batch frees room early.
        tail_.store(tail + 1, std::memory_order_release);
    }
    if (tail != head_.load(std::memory_order_acquire)) {
        // More arrived while these were read. The wake-up is armed only when the ring is found
        // empty, so nothing would tell the owner of them: it is told now, unless it asked for
        // fewer and knows to come back.
        if (most > 0) {
            std::lock_guard lock(notifyMutex_);
            if (notify_) notify_();
        }
        return;
    }
    // Empty: drops after the last queued message would otherwise wait for the next one.
    if (std::uint64_t late = unreportedDrops_.exchange(0, std::memory_order_relaxed); late > 0)
        out.push_back(MidiMessage{{}, 0.0, late});
    wakeArmed_.store(true, std::memory_order_release);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // A message pushed between the check and the arming would find the wake-up unarmed.
    if (tail != head_.load(std::memory_order_acquire) && wakeArmed_.exchange(false, std::memory_order_acq_rel)) {
        std::lock_guard lock(notifyMutex_);
        if (notify_) notify_();
    }
}

bool InputQueue::Empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_relaxed) &&
           unreportedDrops_.load(std::memory_order_relaxed) == 0;
}

bool InputQueue::WaitForInput(int timeoutMs) {
    if (!Empty()) return true;
    std::unique_lock lock(wakeMutex_);
    waiting_.store(true, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const bool ready = wake_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !Empty(); });
    waiting_.store(false, std::memory_order_relaxed);
    return ready;
}

void InputQueue::SetNotify(std::function<void()> notify) {
    std::lock_guard lock(notifyMutex_);
    notify_ = std::move(notify);
}

}  // namespace varnox
