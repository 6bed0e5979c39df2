#include "midi/Activity.h"

namespace varnox {

ActivityLights::ActivityLights(ActivityTimerHost* timers, std::function<void()> refresh)
    : timers_(timers), refresh_(std::move(refresh)) {}

void ActivityLights::SetActivity(int bit) {
    activityState_ |= 1 << bit;
    if (refresh_) refresh_();
}

void ActivityLights::ToggleActivity(int bit) {
    activityState_ ^= 1 << bit;
    if (refresh_) refresh_();
}

void ActivityLights::Outgoing() {
    SetActivity(kActivityOut);
    Enable(ActivityTimer::TimerOut);
}

void ActivityLights::Incoming() {
    SetActivity(kActivityIn);
    Enable(ActivityTimer::TimerIn);
}

// A timer runs only while its bit is set, so the toggle puts the light out.
void ActivityLights::OutputLightElapsed() {
    ToggleActivity(kActivityOut);
    Disable(ActivityTimer::TimerOut);
}

void ActivityLights::InputLightElapsed() {
    ToggleActivity(kActivityIn);
    Disable(ActivityTimer::TimerIn);
}

bool ActivityLights::TimerEnabled(ActivityTimer timer) const {
    return timer == ActivityTimer::TimerOut ? timerOutEnabled_ : timerInEnabled_;
}

void ActivityLights::Enable(ActivityTimer timer) {
    bool& enabled = timer == ActivityTimer::TimerOut ? timerOutEnabled_ : timerInEnabled_;
    if (enabled) return;
    enabled = true;
    if (timers_) timers_->StartTimer(timer, kActivityTimerMs);
}

void ActivityLights::Disable(ActivityTimer timer) {
    bool& enabled = timer == ActivityTimer::TimerOut ? timerOutEnabled_ : timerInEnabled_;
    enabled = false;
    if (timers_) timers_->StopTimer(timer);
}

int TrayIconNumber(bool inputOpen, bool outputOpen, int activityState) {
    // Rows: input closed/open x output closed/open; columns: activityState 0..3.
    static constexpr int kIcons[4][4] = {
        {5, 7, 9, 4},  // in closed, out closed
        {6, 7, 3, 4},  // in closed, out open
        {8, 2, 9, 4},  // in open,   out closed
        {1, 2, 3, 4},  // in open,   out open
    };
    int row = (inputOpen ? 2 : 0) + (outputOpen ? 1 : 0);
    return kIcons[row][activityState & 3];
}

}  // namespace varnox
