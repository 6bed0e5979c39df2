#pragma once
#include <cstdint>
#include <vector>

namespace varnox {

// One incoming message: its bytes and its arrival time in steady-clock seconds.
struct MidiMessage {
    std::vector<std::uint8_t> bytes;
    double seconds = 0.0;
};

}  // namespace varnox
