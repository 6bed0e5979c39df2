#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/Command.h"

using varnox::cli::runCli;

namespace {

std::string Fixture(const std::string& name) { return std::string(VARNOX_FIXTURES) + "/" + name; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes) {
    const auto dir = std::filesystem::path(VARNOX_BINARY_DIR) / "cli_list_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
}

TEST(CliList, ListsAMidiFileAsTheMonitorDoes) {
    std::ostringstream out, err;
    ASSERT_EQ(runCli({"list", Fixture("midi/format1_tempo_changes.mid")}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), ReadAll(Fixture("midi/format1_tempo_changes.list")));
}

TEST(CliList, NumbersAndTimeCanBeSwitchedOff) {
    std::ostringstream out, err;
    ASSERT_EQ(runCli({"list", "--no-numbers", Fixture("midi/format0_running_status.mid"), "--no-time"}, out, err), 0);
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "<--- MIDIFILE Format:0 Tracks:1 PPQ:96 --->");
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, "name         \"Bass\"");
}

TEST(CliList, ListsSyxFilesBySysexLines) {
    const auto syx = WriteTemp("two.SYX", std::string("\xF0\x41\x10\xF7\xF0\x7E\xF7", 7));
    std::ostringstream out, err;
    ASSERT_EQ(runCli({"list", syx.string()}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "#1     sysex F0 41 10 F7\n#2     sysex F0 7E F7\n");

    std::ostringstream plain;
    ASSERT_EQ(runCli({"list", syx.string(), "--no-numbers"}, plain, err), 0);
    EXPECT_EQ(plain.str(), "sysex F0 41 10 F7\nsysex F0 7E F7\n");

    const auto empty = WriteTemp("empty.syx", "");
    std::ostringstream none;
    ASSERT_EQ(runCli({"list", empty.string()}, none, err), 0);
    EXPECT_EQ(none.str(), "\n");  // the one empty line of an empty import
}

TEST(CliList, BrokenAndForeignFilesListWithoutFailing) {
    for (const std::string& bytes : {std::string(), std::string("MThd\0\0\0\6\0\1", 10), std::string("hello world")}) {
        const auto path = WriteTemp("broken.mid", bytes);
        std::ostringstream out, err;
        EXPECT_EQ(runCli({"list", path.string()}, out, err), 0);
        EXPECT_EQ(err.str(), "");
    }
}

TEST(CliList, ReportsUsageAndFileErrors) {
    std::ostringstream out, err;
    EXPECT_EQ(runCli({"list"}, out, err), 2);
    EXPECT_EQ(runCli({"list", "a.mid", "b.mid"}, out, err), 2);
    EXPECT_EQ(runCli({"list", "a.mid", "--numbers"}, out, err), 2);
    EXPECT_NE(err.str().find("unknown option '--numbers'"), std::string::npos);
    std::ostringstream err2;
    EXPECT_EQ(runCli({"list", Fixture("midi/no-such-file.mid")}, out, err2), 1);
    EXPECT_NE(err2.str().find("no such file"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
