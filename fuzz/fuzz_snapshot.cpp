// A snapshot text from anyone, applied to the demo mixer, then written again.
#include "FuzzSupport.h"
#include "snapshot/SnapshotReader.h"
#include "snapshot/SnapshotWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnox;
    static Document doc;
    static const bool loaded = (fuzz::LoadSourceMixer(doc, "mixer/demo.mixer"), true);
    (void)loaded;
    ReadSnapshot(doc, fuzz::AsText(data, size));
    WriteSnapshot(doc, "", false, true);
    return 0;
}
