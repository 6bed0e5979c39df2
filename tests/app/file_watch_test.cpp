// The window's file watch on real files: a save in place, a new file renamed over the old
// one (after which the new file is watched), and a file that comes back after removal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/TempDir.h"
#include "app/qt/FileWatch.h"
#include "view/ViewTestSupport.h"

namespace varnox::test {
namespace {

// Lets the notifications of the file system arrive: until `done`, at most `limitMs`.
bool RunUntil(const std::function<bool()>& done, int limitMs = 5000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(FileWatch, SavesInPlaceRenamesOverAndReturningFilesAllCount) {
    EnsureGuiApp();
    varnox::testing::TempDir dir;
    const std::filesystem::path script = dir.Write("my.mixer", "one");
    int changes = 0;
    FileWatch watch([&changes] { ++changes; });
    watch.Watch({script.string()});

    std::ofstream(script, std::ios::binary | std::ios::app) << " two";
    ASSERT_TRUE(RunUntil([&] { return changes >= 1; })) << "a save in place";

    int before = changes;
    dir.Write("my.mixer.new", "three, written elsewhere");
    std::filesystem::rename(dir / "my.mixer.new", script);
    ASSERT_TRUE(RunUntil([&] { return changes > before; })) << "a file renamed over the script";

    before = changes;
    std::ofstream(script, std::ios::binary | std::ios::app) << " four";
    ASSERT_TRUE(RunUntil([&] { return changes > before; })) << "the renamed file is watched";

    // A removed file is no change to reload for; its return is.
    std::filesystem::remove(script);
    before = changes;
    dir.Write("my.mixer", "five, back again");
    ASSERT_TRUE(RunUntil([&] { return changes > before; })) << "a file that comes back";

    watch.Watch({});
    before = changes;
    std::ofstream(script, std::ios::binary | std::ios::app) << " six";
    RunUntil([] { return false; }, 200);
    EXPECT_EQ(changes, before);  // nothing watched any more
}

}  // namespace
}  // namespace varnox::test
