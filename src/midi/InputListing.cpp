#include "midi/InputListing.h"

namespace varnox {

namespace {

constexpr std::uint8_t kActiveSensing = 0xFE;

}  // namespace

int ListedShortLength(std::uint8_t status) {
    if (status < 0x80) return 2;
    if (status >= 0xC0 && status <= 0xDF) return 2;
    if (status <= 0xBF || (status >= 0xE0 && status <= 0xEF)) return 3;
    if (status == 0xF0 || status == 0xF7) return 3;
    return 0;
}

InputListing ClassifyInput(std::span<const std::uint8_t> message) {
    InputListing result;
    if (message.empty() || message.size() > 3 || message[0] == 0xF0) {
        result.isLong = true;
        result.lightsActivity = true;
        result.listed = !message.empty();
        return result;
    }
    std::uint8_t status = message[0];
    result.lightsActivity = status != kActiveSensing;
    result.shortCount = ListedShortLength(status);
    result.listed = result.shortCount > 0;
    result.shortBytes[0] = status;
    for (std::size_t i = 1; i < 3; ++i)
        result.shortBytes[i] = i < message.size() ? static_cast<std::uint8_t>(message[i] & 0x7F) : 0;
    return result;
}

}  // namespace varnox
