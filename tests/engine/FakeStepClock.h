#pragma once
// A step clock that moves only when the test advances it. AdvanceTo walks through the timing
// thread's deadlines one by one: it sets the time to the next deadline, lets the thread run
// and waits until the thread sleeps again, so every step goes out at exactly its due time and
// the test never waits for real time.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "engine/StepClock.h"

namespace varnox::test {

class FakeStepClock : public StepClock {
public:
    explicit FakeStepClock(int64_t startMs = 0) : now_(std::chrono::milliseconds(startMs)) {}

    time_point Now() override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    int64_t NowMs() {
        std::lock_guard lock(mutex_);
        return std::chrono::duration_cast<std::chrono::milliseconds>(now_.time_since_epoch()).count();
    }

    void WaitUntil(std::unique_lock<std::mutex>& waiterLock, time_point deadline) override {
        std::unique_lock lock(mutex_);
        waiterLock.unlock();
        if (!woken_) {
            sleeping_ = true;
            deadline_ = deadline;
            changed_.notify_all();
            changed_.wait(lock, [this] { return woken_ || !sleeping_; });
        }
        woken_ = false;
        sleeping_ = false;
        lock.unlock();
        waiterLock.lock();
    }
    void Wake() override {
        std::lock_guard lock(mutex_);
        woken_ = true;
        changed_.notify_all();
    }

    // Plays every deadline up to `ms` (milliseconds since the clock's start), then stands there.
    void AdvanceTo(int64_t ms) {
        const time_point until{std::chrono::milliseconds(ms)};
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return sleeping_ && !woken_; });
            if (deadline_ > until) break;
            if (deadline_ > now_) now_ = deadline_;
            sleeping_ = false;  // lets the thread run at its deadline
            changed_.notify_all();
            if (afterStep) {
                changed_.wait(lock, [this] { return sleeping_ && !woken_; });
                lock.unlock();
                afterStep();
                lock.lock();
            }
        }
        if (until > now_) now_ = until;
    }
    // Moves the time on without letting the thread see the deadlines in between, as a
    // machine that stalled; the thread runs once, late.
    void JumpTo(int64_t ms) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return sleeping_ && !woken_; });
        now_ = time_point{std::chrono::milliseconds(ms)};
        sleeping_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return sleeping_ && !woken_; });
    }

    // Runs on the test's thread once the thread has played the steps of a deadline, as the
    // window hears of them.
    std::function<void()> afterStep;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    time_point now_;
    time_point deadline_ = kNever;
    bool sleeping_ = false;  // the thread waits for deadline_
    bool woken_ = false;     // Wake came and the thread has not yet looked again
};

}  // namespace varnox::test
