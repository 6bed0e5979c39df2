// A mixer script from anyone: read, sized, checked and defaulted as the window loads it, then
// every control assembled, the snapshot written and read back.
#include "FuzzSupport.h"
#include "engine/Assemble.h"
#include "snapshot/SnapshotReader.h"
#include "snapshot/SnapshotWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnox;
    static Document doc;
    fuzz::LoadScriptBytes(doc, fuzz::AsText(data, size));
    AssembleAll(doc);
    const std::string snapshot = WriteSnapshot(doc, "fuzz", false, true);
    ReadSnapshot(doc, snapshot);
    return 0;
}
