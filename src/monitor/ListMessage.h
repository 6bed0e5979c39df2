#pragma once
// The listing: one line of MIDI text per message, appended to the monitor's lines or
// handed straight on to an output.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "monitor/LineStore.h"

namespace varnox {

// What the monitor keeps for its listing.
struct ListingSettings {
    int messageCounter = 0;   // advanced once per listed message; Clear resets it
    bool showNumbers = true;  // message lines start with "#counter"
    bool showTime = true;     // message lines carry their time
};

// Where listed lines go, one at a time: the text (valid only during the call) and its kind.
class LineSink {
public:
    virtual void AddLine(std::string_view text, std::int32_t kind) = 0;

protected:
    ~LineSink() = default;
};

// The sink that appends to the monitor's lines.
class LineStoreSink final : public LineSink {
public:
    explicit LineStoreSink(LineStore& pad) : pad_(pad) {}
    void AddLine(std::string_view text, std::int32_t kind) override { pad_.AddLine(text, kind); }

private:
    LineStore& pad_;
};

// Gives exactly one line describing bytes at time (seconds). An empty message gives an
// empty line of kind 0. File chunk heads ("MThd", "MTrk") and the end of track get their
// own marker lines, which carry no number or time and leave the counter alone.
void ListMessage(LineSink& out, ListingSettings& settings, std::span<const std::uint8_t> bytes, double time);
void ListMessage(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> bytes, double time);

// The line listed where incoming messages were lost because the input queue was full:
// "... 1234 messages dropped".
std::string DroppedLine(std::uint64_t count);

}  // namespace varnox
