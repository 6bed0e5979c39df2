// A .syx file from anyone, listed in the monitor, then compiled back for both byte exports.
#include <cstddef>
#include <cstdint>

#include "monitor/SysexFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varnox::LineStore pad;
    varnox::ListingSettings settings;
    varnox::ImportSysex(pad, settings, {data, size});
    varnox::SysexExportBytes(pad);
    varnox::RawMidiExportBytes(pad);
    return 0;
}
