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

int SendMidi(TextPad& pad, const SendMidiHooks& hooks) {
    const std::int64_t start = hooks.nowMs();
    // Only the lines there at the start: what arrives while sending (perhaps our own
    // messages coming back) is listed but not sent again.
    const std::int64_t lines = pad.count();
    double delay = 0;
    double previous = 0;
    bool first = true;
    int sent = 0;
    std::vector<std::uint8_t> bytes;
    for (std::int64_t i = 0; i < lines && i < pad.count(); ++i) {
        PadLine& line = pad.store.lines[static_cast<std::size_t>(i)];
        CompileLine(line, &bytes);
        if (bytes.empty()) continue;
        if (!first && line.time > previous) delay += line.time - previous;
        previous = line.time;
        first = false;
        const auto waitMs = static_cast<std::int64_t>(delay * 1000);
        // Five times the recorded distance, as the monitor has always paced its sending.
        while (hooks.nowMs() - start < 5 * (waitMs > 0 ? waitMs : 0)) hooks.waitOneMs();
        hooks.send(bytes);
        ++sent;
        hooks.pump();
    }
    return sent;
}

}  // namespace varnox
