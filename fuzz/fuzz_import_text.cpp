// A MIDI text file from anyone, imported into the monitor's lines and saved as text again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "monitor/TextConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varnox::LineStore pad;
    varnox::ImportText(pad, {reinterpret_cast<const char*>(data), size});
    varnox::WholeText(pad);
    return 0;
}
