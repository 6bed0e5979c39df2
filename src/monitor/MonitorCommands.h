#pragma once
// The monitor's commands that need no window: listing an incoming message, Clear, and
// sending the pad's lines with their recorded timing. Clocks, the output and the message
// pump come in as callbacks, so the timing runs on fake clocks in tests.
#include <cstdint>
#include <functional>
#include <span>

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

struct SendMidiHooks {
    std::function<std::int64_t()> nowMs;                      // a monotonic millisecond clock
    std::function<void()> waitOneMs;                          // sleeps about a millisecond
    std::function<void(std::span<const std::uint8_t>)> send;  // one message to the output port
    std::function<void()> pump;                               // lets incoming MIDI be listed
};

// Compiles and sends every line that yields bytes, each after five times its recorded
// distance from the first, counted from the start. Lines listed while sending are not
// sent. Returns the number of messages sent.
int SendMidi(TextPad& pad, const SendMidiHooks& hooks);

}  // namespace varnox
