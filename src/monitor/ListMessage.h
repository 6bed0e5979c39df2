#pragma once
// The listing: one line of MIDI text per message, appended to the monitor's lines.
#include <cstdint>
#include <span>

#include "monitor/LineStore.h"

namespace varnox {

// What the monitor keeps for its listing.
struct ListingSettings {
    int messageCounter = 0;   // advanced once per listed message; Clear resets it
    bool showNumbers = true;  // message lines start with "#counter"
    bool showTime = true;     // message lines carry their time
};

// Appends exactly one line describing bytes at time (seconds). An empty message leaves an
// empty line of kind 0. File chunk heads ("MThd", "MTrk") and the end of track get their
// own marker lines, which carry no number or time and leave the counter alone.
void ListMessage(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> bytes, double time);

}  // namespace varnox
