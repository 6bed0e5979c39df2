#pragma once
// Joins System Exclusive that arrives in pieces into one message ending in F7. Real-time
// bytes that arrive between the pieces pass through at once; a new status byte before the
// F7 ends the unfinished message, which is delivered as it is rather than dropped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace varnox {

class SysexAssembler {
public:
    using Emit = std::function<void(std::vector<std::uint8_t>&& message)>;

    // A message under assembly never grows past this; at the limit the piece so far is
    // delivered and assembly goes on in a new one, so endless data cannot exhaust memory.
    static constexpr std::size_t kMaxMessage = 4u << 20;

    explicit SysexAssembler(std::size_t maxMessage = kMaxMessage) : maxMessage_(maxMessage) {}

    void Push(std::span<const std::uint8_t> chunk, const Emit& emit);
    // Delivers an unfinished message, e.g. when the port closes.
    void Flush(const Emit& emit);
    bool Collecting() const { return collecting_; }

private:
    void Append(std::span<const std::uint8_t> chunk, const Emit& emit);

    std::size_t maxMessage_;
    std::vector<std::uint8_t> pending_;
    bool collecting_ = false;
};

}  // namespace varnox
