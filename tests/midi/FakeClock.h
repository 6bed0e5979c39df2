#pragma once
#include <cstdint>
#include <vector>

#include "midi/MidiClock.h"

namespace varnox::testing {

// A millisecond clock that moves only when read or slept on: each reading advances it by
// `step`, a sleep by its length, so no test waits for real time.
class FakeMidiClock : public MidiClock {
public:
    explicit FakeMidiClock(std::uint32_t start = 0, std::uint32_t step = 1) : now(start), step(step) {}
    std::uint32_t NowMs() override {
        std::uint32_t t = now;
        now += step;
        ++readings;
        return t;
    }
    void SleepMs(int ms) override {
        if (ms > 0) now += static_cast<std::uint32_t>(ms);
    }
    std::uint32_t now;
    std::uint32_t step;
    int readings = 0;
};

}  // namespace varnox::testing
