#pragma once
// The millisecond clock that stamps debug lines and makes the pauses between sent messages.
#include <cstdint>

namespace varnox {

class MidiClock {
public:
    virtual ~MidiClock() = default;
    // Milliseconds since some fixed start; wraps like a 32-bit tick counter.
    virtual std::uint32_t NowMs() = 0;
    // Waits `ms` milliseconds without using the processor.
    virtual void SleepMs(int ms) = 0;
};

// The real clock: std::chrono::steady_clock.
class SteadyMidiClock : public MidiClock {
public:
    std::uint32_t NowMs() override;
    void SleepMs(int ms) override;
};

// Seconds on the steady clock, the time base of incoming messages.
double SteadySeconds();

}  // namespace varnox
