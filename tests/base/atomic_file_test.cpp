/*
 * Checks WriteFileAtomically in a fresh folder for each process: content written and replaced, a
 * failure injected part way through, and a missing folder. After the tests, the folder's entries
 * are counted, so a leftover temporary file would show up as a second entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/AtomicFile.h"

namespace fs = std::filesystem;
using namespace varnox;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct AtomicFileTest : ::testing::Test {
    // The process id in the name keeps test runs that happen at the same time from sharing a
    // folder.
    fs::path dir = fs::temp_directory_path() / ("varnox-atomic-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        // The failure setting lives outside the fixture, so it is reset here, which runs even
        // after a failed assertion.
        SetAtomicWriteFailureAfter(-1);
        fs::remove_all(dir);
    }
    std::size_t filesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
};

}  // namespace

TEST_F(AtomicFileTest, WritesAndReplacesContent) {
    fs::path p = dir / "a.snap";
    ASSERT_TRUE(WriteFileAtomically(p, "first").ok);
    ASSERT_TRUE(WriteFileAtomically(p, std::string("se\0cond", 7)).ok);
    EXPECT_EQ(ReadAll(p), std::string("se\0cond", 7));
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(AtomicFileTest, FailureMidWriteKeepsOldFileAndLeavesNoTemporary) {
    fs::path p = dir / "slot.snap";
    ASSERT_TRUE(WriteFileAtomically(p, "old content").ok);
    SetAtomicWriteFailureAfter(3);
    WriteResult r = WriteFileAtomically(p, "new content that fails half way");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(ReadAll(p), "old content");
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderIsAnError) {
    WriteResult r = WriteFileAtomically(dir / "no" / "such" / "x.txt", "x");
    EXPECT_FALSE(r.ok);
}
