#pragma once
// The monitor's commands that need no window: listing an incoming message, Clear, and
// the pad's lines with their recorded timing as Send takes them. The window sends them on its
// timer, so the timing runs on fake clocks in tests.
#include <cstdint>
#include <span>
#include <vector>

#include "monitor/ListMessage.h"
#include "monitor/TextPad.h"

namespace varnox {

struct MonitorState {
    ListingSettings listing;  // message counter, show numbers, show time
    bool colourMode = true;
    double timeBase = 0;  // clock reading (seconds) at which monitor times are 0
};

// Seconds since the time base; a reading before it counts as 0.
double MonitorTime(const MonitorState& state, double nowSeconds);

// The bytes of a packed short message (status in bits 0-7, data in 8-14 and 16-22): 2 or 3
// of them, or 0 for the system messages F1-FF other than F0 and F7, which are not listed.
int ShortMessageBytes(std::uint32_t packed, std::uint8_t out[3]);

// The display step for one incoming message, while the pad is shown: one line at the end of
// the pad, the caret on it.
void DisplayIncoming(TextPad& pad, MonitorState& state, std::span<const std::uint8_t> bytes, double nowSeconds);

// Clear: counter 0, times count from now, the pad emptied.
void ClearMonitor(TextPad& pad, MonitorState& state, double nowSeconds);

// The lines Send takes, one at a time: every line that yields bytes, due five times its
// recorded distance from the first, counted from the start. Only the lines there at the
// start are taken: what is listed while sending (perhaps our own messages coming back) is
// not sent again; lines removed meanwhile end it.
class PadSendLines {
public:
    explicit PadSendLines(const TextPad& pad) : lines_(pad.count()) {}
    // Compiles the next line that yields bytes; false when none is left.
    bool Next(TextPad& pad, std::vector<std::uint8_t>& bytes, std::int64_t& atMs);
    std::int64_t linesDone() const { return next_; }
    std::int64_t lines() const { return lines_; }

private:
    std::int64_t lines_;
    std::int64_t next_ = 0;
    double delay_ = 0;  // accumulated recorded distance, seconds
    double previous_ = 0;
    bool first_ = true;
};

}  // namespace varnox
