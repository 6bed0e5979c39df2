#include "monitor/LineStore.h"

#include <algorithm>
#include <utility>

namespace varnox {

namespace {
// Line slots grow in steps of this many lines.
constexpr std::size_t kLineSlotStep = 100;
}  // namespace

PadLine& LineStore::AddLine(std::string_view text, std::int32_t kind) {
    if (lines.size() == lines.capacity()) {
        // Grow geometrically, in whole steps, so long listings append in amortised constant time.
        std::size_t want = std::max(lines.capacity() * 2, lines.capacity() + kLineSlotStep);
        want = (want + kLineSlotStep - 1) / kLineSlotStep * kLineSlotStep;
        lines.reserve(want);
    }
    const auto length = static_cast<std::int64_t>(text.size());
    PadLine& line = lines.emplace_back();
    line.chars = text;
    line.kind = kind;
    const std::int64_t measure = std::min<std::int64_t>(length + 1, INT32_MAX);
    widest = std::max<std::int32_t>(widest, static_cast<std::int32_t>(measure));
    hRange = widest;
    vRange = static_cast<std::int32_t>(std::min<std::size_t>(lines.size(), INT32_MAX));
    return line;
}

}  // namespace varnox
