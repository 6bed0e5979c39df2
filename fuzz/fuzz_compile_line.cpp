// One line of MIDI text from anyone, compiled to bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "monitor/CompileLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varnox::PadLine line;
    line.chars = std::string_view(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> bytes;
    varnox::CompileLine(line, &bytes);
    varnox::CompileLine(line, nullptr);
    return 0;
}
