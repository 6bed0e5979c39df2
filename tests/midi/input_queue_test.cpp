// The input queue between the MIDI API's thread and the thread that lists: every message
// once and in order, or counted as dropped at the place where it was lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "midi/InputQueue.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Numbered(int n) { return {0xB0, static_cast<std::uint8_t>(n >> 7 & 0x7F), static_cast<std::uint8_t>(n & 0x7F)}; }
int NumberOf(const Bytes& b) { return b[1] << 7 | b[2]; }

TEST(InputQueue, AFloodFromAnotherThreadIsListedInOrderOrCountedWhereItWasLost) {
    // A small queue and a slow reader: many messages are dropped, and each message says how
    // many were lost just before it.
    InputQueue queue(64);
    constexpr int kCount = 16000;
    std::atomic<bool> done{false};
    std::thread api([&] {
        for (int i = 0; i < kCount; ++i) {
            const Bytes b = Numbered(i);
            queue.Push(b, i);
        }
        done = true;
    });
    std::vector<MidiMessage> got;
    while (!done || !queue.Empty()) {
        queue.TakeInto(got, 7);
        std::this_thread::yield();
    }
    api.join();
    queue.TakeInto(got);

    int expected = 0;
    std::uint64_t dropped = 0;
    for (const MidiMessage& m : got) {
        expected += static_cast<int>(m.dropped);
        dropped += m.dropped;
        if (m.bytes.empty()) continue;  // drops after the last queued message
        ASSERT_EQ(NumberOf(m.bytes), expected);
        EXPECT_EQ(m.seconds, expected);
        ++expected;
    }
    EXPECT_EQ(expected, kCount);
    EXPECT_EQ(dropped, queue.DroppedTotal());
}

TEST(InputQueue, LongMessagesPassWholeAndLateDropsAreReportedOnceTheQueueIsEmpty) {
    InputQueue queue(4);
    Bytes sysex(300, 0x11);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    EXPECT_TRUE(queue.Push(sysex, 1.0));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(queue.Push(Numbered(i), 2.0));
    EXPECT_FALSE(queue.Push(Numbered(3), 3.0));
    EXPECT_FALSE(queue.Push(Numbered(4), 3.0));

    std::vector<MidiMessage> got;
    queue.TakeInto(got);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[0].bytes, sysex);
    EXPECT_EQ(got[3].bytes, Numbered(2));
    EXPECT_TRUE(got[4].bytes.empty());
    EXPECT_EQ(got[4].dropped, 2u);
    EXPECT_TRUE(queue.Empty());

    // The slots are used again, and the drops are not counted twice.
    got.clear();
    EXPECT_TRUE(queue.Push(Numbered(5), 4.0));
    queue.TakeInto(got);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].dropped, 0u);
    EXPECT_EQ(queue.DroppedTotal(), 2u);
}

TEST(InputQueue, TheOwnerIsToldOncePerBatchNotPerMessage) {
    InputQueue queue(16);
    int notified = 0;
    queue.SetNotify([&] { ++notified; });
    queue.Push(Numbered(1), 0);
    queue.Push(Numbered(2), 0);
    EXPECT_EQ(notified, 1);
    std::vector<MidiMessage> got;
    queue.TakeInto(got, 1);  // not drained: no new call while messages wait
    queue.Push(Numbered(3), 0);
    EXPECT_EQ(notified, 1);
    queue.TakeInto(got);
    queue.Push(Numbered(4), 0);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(queue.WaitForInput(0));
}

TEST(InputQueue, AnOwnerThatDrainsOnlyWhenToldGetsEveryMessage) {
    // As the window does: it takes the queue only when told. Messages that arrive while it
    // reads must still reach it, however the two threads meet.
    InputQueue queue(1 << 16);
    constexpr int kCount = 16000;
    std::mutex mutex;
    std::condition_variable told;
    int calls = 0;
    queue.SetNotify([&] {
        std::lock_guard lock(mutex);
        ++calls;
        told.notify_one();
    });
    std::thread api([&] {
        for (int i = 0; i < kCount; ++i) {
            queue.Push(Numbered(i), i);
            if (i % 64 == 0) std::this_thread::yield();
        }
    });
    std::vector<MidiMessage> got;
    int taken = 0;
    while (got.size() < static_cast<std::size_t>(kCount)) {
        std::unique_lock lock(mutex);
        if (!told.wait_for(lock, std::chrono::seconds(5), [&] { return calls > taken; })) break;
        taken = calls;
        lock.unlock();
        queue.TakeInto(got);
    }
    api.join();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kCount)) << "the owner was not told of every message";
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(NumberOf(got[static_cast<std::size_t>(i)].bytes), i);
}

}  // namespace
}  // namespace varnox
