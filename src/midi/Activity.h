#pragma once
// The MIDI traffic lights: two bits of activityState and the two 100 ms timers that put
// them out again, as logic. The window supplies the timers and redraws the tray icon.
#include <functional>

namespace varnox {

inline constexpr int kActivityOut = 0;  // bit 0: outgoing traffic shown
inline constexpr int kActivityIn = 1;   // bit 1: incoming traffic shown
inline constexpr int kActivityTimerMs = 100;

enum class ActivityTimer { TimerOut, TimerIn };

// Starts and stops the window's timers; a started timer calls back
// ActivityLights::OutputLightElapsed / InputLightElapsed every interval until stopped.
class ActivityTimerHost {
public:
    virtual ~ActivityTimerHost() = default;
    virtual void StartTimer(ActivityTimer timer, int intervalMs) = 0;
    virtual void StopTimer(ActivityTimer timer) = 0;
};

class ActivityLights {
public:
    // `refresh` runs after every change of activityState (RefreshTrayIcon).
    explicit ActivityLights(ActivityTimerHost* timers = nullptr, std::function<void()> refresh = {});

    void SetTimerHost(ActivityTimerHost* timers) { timers_ = timers; }
    void SetRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }

    int activityState() const { return activityState_; }
    void SetActivity(int bit);
    void ToggleActivity(int bit);

    // Traffic: set the bit and enable the timer (a running timer is not restarted).
    void Outgoing();
    void Incoming();

    void OutputLightElapsed();
    void InputLightElapsed();

    bool TimerEnabled(ActivityTimer timer) const;

private:
    void Enable(ActivityTimer timer);
    void Disable(ActivityTimer timer);

    ActivityTimerHost* timers_;
    std::function<void()> refresh_;
    int activityState_ = 0;
    bool timerOutEnabled_ = false;
    bool timerInEnabled_ = false;
};

// The tray icon for the ports' state and activityState: icons 1..9.
int TrayIconNumber(bool inputOpen, bool outputOpen, int activityState);

}  // namespace varnox
