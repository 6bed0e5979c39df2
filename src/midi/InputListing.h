#pragma once
// What the window does with one incoming message before the listing: whether it lights the
// input activity, whether it is listed, and which bytes are listed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace varnox {

struct InputListing {
    bool lightsActivity = false;  // SetActivity(bit 1) and TimerIn
    bool listed = false;          // goes to the display step
    bool isLong = false;          // System Exclusive or any message longer than 3 bytes
    // A short message as the listing sees it: data bytes masked to 7 bits, missing ones 0.
    std::array<std::uint8_t, 3> shortBytes{};
    int shortCount = 0;  // ShortFormLength of the status: 0 when not listed
};

// A message starting with F0 or longer than 3 bytes is a long message: listed whole unless
// empty, and always lights the input. A short one lights it unless it is Active Sensing.
InputListing ClassifyInput(std::span<const std::uint8_t> message);

}  // namespace varnox
