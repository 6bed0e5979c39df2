// The sequencers' timing thread asks for real-time scheduling; where the system refuses it,
// the thread keeps ordinary scheduling and plays all the same.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <future>
#include <thread>

#include "app/RealTimeStepClock.h"
#include "engine/SequencerPlayer.h"

namespace varnox::test {
namespace {

struct Scheduling {
    std::thread::id thread;
    int policy = -1;
    int priority = -1;
};

Scheduling SchedulingHere() {
    Scheduling here{std::this_thread::get_id()};
    sched_param param{};
    ::pthread_getschedparam(::pthread_self(), &here.policy, &param);
    here.priority = param.sched_priority;
    return here;
}

// Reports how the timing thread runs once it has asked.
class ObservedClock : public RealTimeStepClock {
public:
    void TimingThreadStarted() override {
        RealTimeStepClock::TimingThreadStarted();
        started.set_value(SchedulingHere());
    }
    std::promise<Scheduling> started;
};

struct NoOutput : StepOutput {
    SendReceipt SendNow(const uint8_t*, size_t) override { return {}; }
    void ReportSent(const SendReceipt&, const uint8_t*, size_t) override {}
};

TEST(RealTimeStepClock, OnlyTheTimingThreadGetsRealTimePriorityAndOnlyWhereAllowed) {
    ObservedClock clock;
    NoOutput output;
    const Scheduling before = SchedulingHere();
    std::future<Scheduling> started = clock.started.get_future();
    SequencerPlayer player(clock, output, {});
    const Scheduling timing = started.get();

    EXPECT_NE(timing.thread, std::this_thread::get_id());
    if (clock.realTime()) {
        EXPECT_EQ(timing.policy, SCHED_FIFO);
        EXPECT_EQ(timing.priority, kTimingThreadPriority);
    } else {
        EXPECT_EQ(timing.policy, before.policy);
    }
    const Scheduling after = SchedulingHere();
    EXPECT_EQ(after.policy, before.policy);
    EXPECT_EQ(after.priority, before.priority);
}

}  // namespace
}  // namespace varnox::test
