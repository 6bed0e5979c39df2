/*
 * Tests ApplyAutoload, which reads the document's autoload snapshot into control values and also
 * makes those values the defaults. An empty or missing path returns false and leaves values and
 * defaults as they were.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "snapshot/Autoload.h"

namespace varnox {
namespace {

TEST(ApplyAutoload, AppliesTheSnapshotAndMakesItTheDefaults) {
    test::TestDocument t;
    Control& fader = t.Fader({test::Template("B0 07 0:7F")}, "#vol");
    fader.defaultValue = 100;
    // Written on Windows: a backslash and another letter case than the file on disk.
    t.doc.autoloadPath = VARNOX_FIXTURES "/snapshot\\EVERY-KIND.snap";
    // The path is still found despite the backslash and the different letter case.
    EXPECT_TRUE(ApplyAutoload(t.doc));
    EXPECT_EQ(fader.value, 25000);
    EXPECT_EQ(fader.defaultValue, 25000);
    EXPECT_EQ(t.doc.globalChannel, 2);
}

TEST(ApplyAutoload, MissingOrEmptyPathChangesNothing) {
    for (const char* path : {"", VARNOX_FIXTURES "/snapshot/absent.snap"}) {
        test::TestDocument t;
        Control& fader = t.Fader({test::Template("B0 07 0:7F")}, "#vol");
        fader.value = 7;
        fader.defaultValue = 100;
        t.doc.autoloadPath = path;
        EXPECT_FALSE(ApplyAutoload(t.doc));
        EXPECT_EQ(fader.value, 7);
        EXPECT_EQ(fader.defaultValue, 100);
    }
}

}  // namespace
}  // namespace varnox
