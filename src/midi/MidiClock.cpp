/*
 * Reads steady_clock two ways: whole milliseconds cut to 32 bits, and fractional seconds; a wait
 * of zero or less returns at once.
 */
#include "midi/MidiClock.h"

#include <chrono>
#include <thread>

namespace varnox {

std::uint32_t SteadyMidiClock::NowMs() {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

void SteadyMidiClock::SleepMs(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace varnox
