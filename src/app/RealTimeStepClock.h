#pragma once
// The steady step clock, with the timing thread raised to real-time scheduling where the
// system allows it, so that a busy machine delays a step as little as it delays JACK.
#include <atomic>

#include "engine/StepClock.h"

namespace varnox {

// The real-time priority asked for: low, below the audio threads of a JACK server (which
// run at 10 or more), yet above every ordinary thread.
inline constexpr int kTimingThreadPriority = 5;

class RealTimeStepClock : public SteadyStepClock {
public:
    // Asks for SCHED_FIFO at kTimingThreadPriority; without the right to it (no rtprio limit
    // for the user) the thread keeps ordinary scheduling, as before.
    void TimingThreadStarted() override;
    // Whether the last timing thread got real-time priority.
    bool realTime() const { return realTime_.load(); }

private:
    std::atomic<bool> realTime_{false};
};

}  // namespace varnox
