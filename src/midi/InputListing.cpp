/*
 * Decides for each incoming message whether the window lights input activity and lists it. It
 * takes the long path for F0, for an empty message and for anything over three bytes, and
 * otherwise builds a fixed three-byte short form.
 */
#include "midi/InputListing.h"

#include "midi/StatusBytes.h"

namespace varnox {

InputListing ClassifyInput(std::span<const std::uint8_t> message) {
    InputListing result;
    if (message.empty() || message.size() > 3 || message[0] == kSysexStart) {
        result.isLong = true;
        result.lightsActivity = true;
        result.listed = !message.empty();
        return result;
    }
    std::uint8_t status = message[0];
    result.lightsActivity = status != kActiveSensing;
    result.shortCount = ShortFormLength(status);
    // A status whose ShortFormLength is 0 is not listed, though its status and data bytes are
    // still filled in below.
    result.listed = result.shortCount > 0;
    result.shortBytes[0] = status;
    for (std::size_t i = 1; i < 3; ++i)
        result.shortBytes[i] = i < message.size() ? static_cast<std::uint8_t>(message[i] & 0x7F) : 0;
    return result;
}

}  // namespace varnox
