/*
 * Loads the snapshot file named in the document, when it can be found and read. Every control's
 * resulting values then become its defaults.
 */
#include "snapshot/Autoload.h"

#include "base/FileBytes.h"
#include "base/Paths.h"
#include "snapshot/SnapshotReader.h"

namespace varnox {

bool ApplyAutoload(Document& doc) {
    if (doc.autoloadPath.empty()) return false;
    const auto path = FindExistingPath(doc.autoloadPath);
    if (!path) return false;
    const FileBytes file = ReadWholeFile(*path);
    if (!file.ok) return false;
    ReadSnapshot(doc, file.bytes);
    // This runs after ReadSnapshot, so controls the snapshot did not touch keep their current
    // values as defaults.
    for (Control& item : doc.items) {
        item.defaultValue = item.value;
        item.defaultValue2 = item.value2;
    }
    return true;
}

}  // namespace varnox
