/*
 * Writes scratch files of known bytes and reads them back with ReadWholeFile. For empty, one-byte,
 * binary, large, missing and unsized files, it checks the ok flag, the bytes and the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/FileBytes.h"

namespace varnox {
namespace {

std::filesystem::path ScratchFolder() {
    const auto folder = std::filesystem::path(VARNOX_BINARY_DIR) / "read-whole-file";
    std::filesystem::create_directories(folder);
    return folder;
}

std::string WriteScratch(const std::string& name, const std::string& bytes) {
    const auto path = ScratchFolder() / name;
    // Binary mode keeps "\r\n" from being translated on any platform, so the file holds exactly
    // the given bytes.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

TEST(ReadWholeFile, ReadsEveryByte) {
    std::string large;
    // Since 7 and 256 share no factor, the first 256 values of i already give every byte value;
    // for example, i = 37 gives 259 % 256 = 3.
    for (int i = 0; i < 100000; ++i) large += static_cast<char>(i * 7 % 256);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.mixer", ""},
        {"one.mixer", "x"},
        {"nul-and-crlf.mixer", std::string("a\0b\r\n", 5)},
        {"large.mixer", large},
    };
    for (const auto& c : cases) {
        const FileBytes file = ReadWholeFile(WriteScratch(c.name, c.bytes));
        EXPECT_TRUE(file.ok) << c.name;
        EXPECT_EQ(file.bytes, c.bytes) << c.name;
        EXPECT_EQ(file.error, "") << c.name;
    }
}

TEST(ReadWholeFile, MissingFileOrFolderGivesAReason) {
    // A missing file and a folder must both fail, with empty bytes and a reason.
    for (const std::string& path : {(ScratchFolder() / "no-such.mixer").string(), ScratchFolder().string()}) {
        const FileBytes file = ReadWholeFile(path);
        EXPECT_FALSE(file.ok) << path;
        EXPECT_TRUE(file.bytes.empty()) << path;
        EXPECT_FALSE(file.error.empty()) << path;
    }
}

#ifdef __linux__
// Such files report a size of 0 yet have bytes to read.
TEST(ReadWholeFile, ReadsAFileWhoseSizeIsUnknown) {
    const FileBytes file = ReadWholeFile("/proc/self/status");
    ASSERT_TRUE(file.ok);
    EXPECT_NE(file.bytes.find("Name:"), std::string::npos);
}
#endif

}  // namespace
}  // namespace varnox
