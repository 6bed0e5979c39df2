/*
 * Turns clock readings into monitor seconds, unpacks a packed short message, lists an incoming
 * message on the shown pad, resets the listing for Clear, and steps through the pad's lines for
 * Send. MonitorState is shared by these: ClearMonitor moves its time base, and MonitorTime
 * subtracts that base from each reading that DisplayIncoming passes on. PadSendLines keeps its own
 * position and running distance between calls to Next.
 */
#include "monitor/MonitorCommands.h"

#include <cstdint>
#include <vector>

#include "midi/StatusBytes.h"
#include "monitor/CompileLine.h"

namespace varnox {

double MonitorTime(const MonitorState& state, double nowSeconds) {
    const double t = nowSeconds - state.timeBase;
    return t > 0 ? t : 0.0;
}

int ShortMessageBytes(std::uint32_t packed, std::uint8_t out[3]) {
    const auto status = static_cast<std::uint8_t>(packed & 0xFF);
    out[0] = status;
    // The 0x7F masks keep each data byte in 0 to 127, and all three bytes are filled even when the
    // length returned is 2.
    out[1] = static_cast<std::uint8_t>((packed >> 8) & 0x7F);
    out[2] = static_cast<std::uint8_t>((packed >> 16) & 0x7F);
    return ShortFormLength(status);
}

void DisplayIncoming(TextPad& pad, MonitorState& state, std::span<const std::uint8_t> bytes, double nowSeconds) {
    if (!pad.shown) return;
    ListMessage(pad.store, state.listing, bytes, MonitorTime(state, nowSeconds));
    pad.ShowLastLine();
}

void ClearMonitor(TextPad& pad, MonitorState& state, double nowSeconds) {
    state.listing.messageCounter = 0;
    state.timeBase = nowSeconds;
    pad.ClearPad();
}

bool PadSendLines::Next(TextPad& pad, std::vector<std::uint8_t>& bytes, std::int64_t& atMs) {
    // Stops at the smaller of the count taken at construction and the pad's present count.
    while (next_ < lines_ && next_ < pad.count()) {
        PadLine& line = pad.store.lines[static_cast<std::size_t>(next_++)];
        CompileLine(line, &bytes);
        if (bytes.empty()) continue;
        // An earlier time stamp adds nothing; the distances add up from the first line.
        if (!first_ && line.time > previous_) delay_ += line.time - previous_;
        previous_ = line.time;
        first_ = false;
        // E.g. stamps 1.0, 1.5, 1.25, 2.0 give delays 0, 0.5, 0.5 and 1.25 s, so the lines are due
        // at 0, 2500, 2500 and 6250 ms.
        const auto waitMs = static_cast<std::int64_t>(delay_ * 1000);
        // Five times the recorded distance, as the monitor has always paced its sending.
        atMs = 5 * (waitMs > 0 ? waitMs : 0);
        return true;
    }
    return false;
}

}  // namespace varnox
