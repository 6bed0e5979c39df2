/*
 * Checks FindExistingPath on a small picture tree built under the build folder, and the separator
 * helpers FolderOf, WithFinalSeparator and NormalizeSeparators. Paths may mix '\' and '/' and
 * differ in case in any element. A found path comes back with '/' and, where names are
 * case-sensitive, with each element spelled as on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/Paths.h"

namespace varnox {
namespace {
namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(VARNOX_BINARY_DIR) / "paths_test" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing the folder first keeps files from an earlier run out of the results; the test
        // name gives each test its own tree.
        fs::remove_all(root_);
        fs::create_directories(root_ / "Pictures" / "Knobs");
        std::ofstream(root_ / "Pictures" / "Knobs" / "Big.BMP") << "x";
        std::ofstream(root_ / "Pictures" / "fader.bmp") << "x";
    }
    // With '/' between elements, as FindExistingPath gives them.
    std::string Root() const { return root_.generic_string(); }
    fs::path root_;
};

// Where the file system matches names without case (Windows), any spelling that names the
// file is right; elsewhere the found path must be spelled as on disk.
::testing::AssertionResult NamesTheFile(const std::optional<std::string>& found, const std::string& onDisk) {
    if (!found) return ::testing::AssertionFailure() << "nothing found for " << onDisk;
#ifdef _WIN32
    std::error_code ec;
    if (fs::equivalent(*found, onDisk, ec)) return ::testing::AssertionSuccess();
#else
    if (*found == onDisk) return ::testing::AssertionSuccess();
#endif
    return ::testing::AssertionFailure() << *found << " is not " << onDisk;
}

TEST_F(PathsTest, ExactPathsAndBackslashes) {
    EXPECT_EQ(FindExistingPath(Root() + "/Pictures/fader.bmp"), Root() + "/Pictures/fader.bmp");
    EXPECT_EQ(FindExistingPath(Root() + "\\Pictures\\Knobs\\Big.BMP"), Root() + "/Pictures/Knobs/Big.BMP");
}

TEST_F(PathsTest, CaseInsensitiveFallbackPerElement) {
    EXPECT_TRUE(NamesTheFile(FindExistingPath(Root() + "/pictures\\KNOBS/big.bmp"), Root() + "/Pictures/Knobs/Big.BMP"));
    // The ".." stays in the result, and the element before it is still matched without regard to
    // case.
    EXPECT_TRUE(NamesTheFile(FindExistingPath(Root() + "/PICTURES/../Pictures/FADER.bmp"),
                             Root() + "/Pictures/../Pictures/fader.bmp"));
}

TEST_F(PathsTest, MissingFilesGiveNothing) {
    EXPECT_FALSE(FindExistingPath(Root() + "/Pictures/none.bmp"));
    EXPECT_FALSE(FindExistingPath(Root() + "/nofolder/fader.bmp"));
    // A file cannot serve as a folder, so a path that goes on past fader.bmp finds nothing.
    EXPECT_FALSE(FindExistingPath(Root() + "/Pictures/fader.bmp/x"));
    EXPECT_FALSE(FindExistingPath(""));
}

TEST(Paths, FoldersAndSeparators) {
    // FolderOf keeps the final separator of either kind; a bare name has no folder and gives an
    // empty string.
    EXPECT_EQ(FolderOf("/a/b/c.mixer"), "/a/b/");
    EXPECT_EQ(FolderOf("c:\\mix\\c.mixer"), "c:\\mix\\");
    EXPECT_EQ(FolderOf("c.mixer"), "");
    // A separator is added only when none ends the text, and an empty path stays empty.
    EXPECT_EQ(WithFinalSeparator("pics"), "pics/");
    EXPECT_EQ(WithFinalSeparator("pics\\"), "pics\\");
    EXPECT_EQ(WithFinalSeparator(""), "");
    EXPECT_EQ(NormalizeSeparators("a\\b/c"), "a/b/c");
}

}  // namespace
}  // namespace varnox
