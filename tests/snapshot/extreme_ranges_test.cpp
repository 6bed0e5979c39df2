#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "document/ScriptReader.h"
#include "engine/LoadMixer.h"
#include "snapshot/SnapshotReader.h"

namespace varnox {
namespace {

const Control& ControlById(const Document& doc, const std::string& id) {
    for (const Control& item : doc.items)
        if (item.id == id) return item;
    throw std::runtime_error("no control " + id);
}

// Saved ranges as wide as a number goes: the rescaling stays in range and keeps its rule.
TEST(ReadSnapshot, SavedRangesAtTheEndsOfTheNumberRangeRescaleSafely) {
    Document doc;
    LoadMixer(doc, std::string(VARNOX_FIXTURES) + "/snapshot/every-kind.mixer", LoadOptions{});
    const FileBytes snap = ReadWholeFile(std::string(VARNOX_FIXTURES) + "/snapshot/extreme-minmax.snap");
    ASSERT_TRUE(snap.ok) << snap.error;
    ReadSnapshot(doc, snap.bytes);
    // Half of -2^31..2^31-1 is 0: in the script's 0..127 that is position 0.
    EXPECT_EQ(ControlById(doc, "#vol").value, 0);
    for (const char* id : {"#vol", "#xy", "#cut"}) {
        const Control& item = ControlById(doc, id);
        EXPECT_GE(item.value, 0) << id;
        EXPECT_LE(item.value, FullScale) << id;
        EXPECT_GE(item.value2, 0) << id;
        EXPECT_LE(item.value2, FullScale) << id;
    }
}

}  // namespace
}  // namespace varnox
