// A standard MIDI file from anyone, listed line by line in the monitor.
#include <cstddef>
#include <cstdint>

#include "monitor/MidiFileListing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    varnox::LineStore pad;
    varnox::ListingSettings settings;
    varnox::ListMidiFile(pad, settings, {data, size});
    return 0;
}
