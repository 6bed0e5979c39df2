// A standard MIDI file from anyone, matched against the controls of a mixer with channel,
// System Exclusive, nibble, checksum and two-byte messages.
#include "FuzzSupport.h"
#include "midifile/MidiFileImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnox;
    static Document doc;
    static const bool loaded = (fuzz::LoadSourceMixer(doc, "fuzz/mixers/import.mixer"), true);
    (void)loaded;
    ImportMidiFile(doc, {data, size});
    return 0;
}
