/*
 * Tests ActivityLights, which sets bit 1 of activityState on outgoing traffic and bit 2 on
 * incoming traffic, and clears each bit when its timer elapses. Also tests TrayIconNumber, which
 * picks an icon from the two port flags and that state. FakeTimers stands in for the window
 * timers, and time moves only when a test calls Advance.
 */
#include <gtest/gtest.h>

#include "midi/Activity.h"

namespace varnox {
namespace {

// Window timers that fire only when the test advances time.
class FakeTimers : public ActivityTimerHost {
public:
    // Records when the timer is next due. starts counts every start, so a test can tell whether
    // traffic restarted a running timer.
    void StartTimer(ActivityTimer t, int intervalMs) override {
        Slot& s = slot(t);
        s.running = true;
        s.due = now + intervalMs;
        s.interval = intervalMs;
        ++starts;
    }
    void StopTimer(ActivityTimer t) override { slot(t).running = false; }

    // Time moves one millisecond at a time, so each timer fires at exactly its due millisecond.
    // due then moves on by the interval, so a timer that is not stopped fires again every
    // interval. The out timer is checked before the in timer.
    void Advance(int ms, ActivityLights& lights) {
        for (int i = 0; i < ms; ++i) {
            ++now;
            if (out.running && now >= out.due) {
                out.due += out.interval;
                lights.OutputLightElapsed();
            }
            if (in.running && now >= in.due) {
                in.due += in.interval;
                lights.InputLightElapsed();
            }
        }
    }

    struct Slot {
        bool running = false;
        int due = 0;
        int interval = 0;
    };
    Slot& slot(ActivityTimer t) { return t == ActivityTimer::TimerOut ? out : in; }
    Slot out, in;
    int now = 0;
    int starts = 0;
};

// The interval is 100 ms: at 99 ms the light is still on, and at 100 it is off with the timer
// stopped. refreshes counts one call for lighting and one for clearing.
TEST(ActivityLights, ASingleMessageLightsForOneTimerInterval) {
    FakeTimers timers;
    int refreshes = 0;
    ActivityLights lights(&timers, [&] { ++refreshes; });

    lights.Outgoing();
    EXPECT_EQ(lights.activityState(), 1);
    timers.Advance(99, lights);
    EXPECT_EQ(lights.activityState(), 1);
    timers.Advance(1, lights);
    EXPECT_EQ(lights.activityState(), 0);
    EXPECT_FALSE(lights.TimerEnabled(ActivityTimer::TimerOut));
    EXPECT_EQ(refreshes, 2);

    lights.Incoming();
    EXPECT_EQ(lights.activityState(), 2);
    timers.Advance(100, lights);
    EXPECT_EQ(lights.activityState(), 0);
}

// The second Outgoing at 60 ms keeps the running timer, so the out light goes off at 100 ms, while
// the in light started at 60 ms goes off at 160.
TEST(ActivityLights, TrafficWhileTheTimerRunsDoesNotRestartIt) {
    FakeTimers timers;
    ActivityLights lights(&timers);
    lights.Outgoing();
    timers.Advance(60, lights);
    lights.Outgoing();
    lights.Incoming();
    EXPECT_EQ(lights.activityState(), 3);
    timers.Advance(40, lights);  // 100 ms after the first message
    EXPECT_EQ(lights.activityState(), 2);
    EXPECT_EQ(timers.starts, 2);  // one per timer
    timers.Advance(60, lights);
    EXPECT_EQ(lights.activityState(), 0);
    lights.Outgoing();  // the next traffic lights it again
    EXPECT_EQ(lights.activityState(), 1);
}

// Each row holds the expected icons for one pair of port flags, indexed by activity state 0 to 3.
TEST(TrayIcon, FollowsThePortsAndTheTraffic) {
    struct Case {
        bool in, out;
        int icons[4];
    };
    const Case table[] = {
        {false, false, {5, 7, 9, 4}},
        {false, true, {6, 7, 3, 4}},
        {true, false, {8, 2, 9, 4}},
        {true, true, {1, 2, 3, 4}},
    };
    for (const Case& c : table)
        for (int state = 0; state < 4; ++state)
            EXPECT_EQ(TrayIconNumber(c.in, c.out, state), c.icons[state]) << c.in << c.out << state;
}

}  // namespace
}  // namespace varnox
