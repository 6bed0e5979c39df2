#pragma once
// The lines of the monitor's text pad, with the measures the scroll bars follow.
// Caret, view and editing live with the pad itself; this is only the store.
#include <cstdint>
#include <string_view>
#include <vector>

#include "monitor/PadLine.h"

namespace varnox {

struct LineStore {
    std::vector<PadLine> lines;
    std::int32_t widest = 0;  // longest line length plus one; it only grows
    std::int32_t hRange = 0;  // horizontal scroll range, follows widest
    std::int32_t vRange = 0;  // vertical scroll range, follows the line count

    std::uint32_t count() const { return static_cast<std::uint32_t>(lines.size()); }

    // Appends a line (time 0) and returns it; the reference lasts until the next append.
    PadLine& AddLine(std::string_view text, std::int32_t kind);
};

}  // namespace varnox
