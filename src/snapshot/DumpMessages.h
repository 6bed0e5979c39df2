#pragma once
// What a dump sends: every "midi=" entry of a snapshot text, in its order.
#include <cstdint>
#include <string_view>
#include <vector>

namespace varnox {

// One message per "midi=" occurrence with at least one byte: after the '=' and after every
// ',' one hexadecimal byte (0 when no hexadecimal digit follows), at most 512 bytes, up to
// the first character below '!'.
std::vector<std::vector<uint8_t>> DumpMessages(std::string_view snapshotText);

}  // namespace varnox
