#pragma once
// The clock the sequencers' timing thread waits on. The real one is the steady clock; tests
// replace it with a clock that moves only when the test says, so no test waits for real time.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace varnox {

class StepClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    // A deadline that never comes: wait until woken.
    static constexpr time_point kNever = time_point::max();

    virtual ~StepClock() = default;
    virtual time_point Now() = 0;
    // Called with `lock` held; releases it while waiting and holds it again on return. Returns
    // at `deadline`, after Wake, or spuriously: the caller looks at its state again either way.
    virtual void WaitUntil(std::unique_lock<std::mutex>& lock, time_point deadline) = 0;
    // Ends the current or the next wait early. Called with the waiter's mutex held.
    virtual void Wake() = 0;
    // Called once on the timing thread before its first wait: a clock may ask the system for
    // a more punctual thread there.
    virtual void TimingThreadStarted() {}
};

// Sleeps until an absolute time on std::chrono::steady_clock, so a late wake-up never moves
// the following deadlines.
class SteadyStepClock : public StepClock {
public:
    time_point Now() override { return std::chrono::steady_clock::now(); }
    void WaitUntil(std::unique_lock<std::mutex>& lock, time_point deadline) override {
        if (deadline == kNever)
            wake_.wait(lock);
        else
            wake_.wait_until(lock, deadline);
    }
    void Wake() override { wake_.notify_all(); }

private:
    std::condition_variable wake_;
};

}  // namespace varnox
