#pragma once
#include <cstdint>
#include <vector>

namespace varnox {

// One incoming message: its bytes and its arrival time in steady-clock seconds. `dropped`
// counts the messages lost just before this one because the input queue was full; a
// message without bytes only carries such a count.
struct MidiMessage {
    std::vector<std::uint8_t> bytes;
    double seconds = 0.0;
    std::uint64_t dropped = 0;
};

}  // namespace varnox
