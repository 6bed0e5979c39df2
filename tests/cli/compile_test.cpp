/*
 * Runs the compile command on one patch fixture and checks its three outputs. The first is a
 * listing of each compiled line as kind, time and bytes. The second is a .syx file holding only
 * the sysex bytes, and the third is a raw .mid stream of every line's bytes. The last test walks a
 * table of bad arguments and paths, expecting exit code 2 for usage errors and 1 for file errors,
 * with out left empty in every case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/Command.h"

using varnox::cli::RunCli;

namespace {

const std::string kPatch = std::string(VARNOX_FIXTURES) + "/monitor/patch.txt";

// Creates the folder on each call, so any test can write into it whichever runs first.
std::filesystem::path OutputDir() {
    const auto dir = std::filesystem::path(VARNOX_BINARY_DIR) / "cli_compile_test";
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CliCompile, PrintsKindTimeAndBytesOfEveryLine) {
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"compile", kPatch}, out, err), 0) << err.str();
    // Rows with nothing after the colon are printed too, so the expected listing also counts lines
    // that carry no bytes.
    EXPECT_EQ(out.str(),
              "0 0.00000 :\n"
              "90 0.00000 : 90 3C 64\n"
              "B0 1.25000 : B0 07 7F\n"
              "0 0.00000 :\n"
              "C0 0.00000 : C0 05\n"
              "E0 0.00000 : E0 00 40\n"
              "FF51 0.00000 : 20\n"
              "F0 0.00000 : F0 41 10 42 12 40 00 7F 00 41 F7\n"
              "F0 0.00000 : F0 7E 7F 09 01 F7\n"
              "F7 0.00000 : F7 01 02 F7\n"
              "70 0.00000 : 3C 40\n");
    EXPECT_EQ(err.str(), "");
}

TEST(CliCompile, ExportsSysexAndRawMidi) {
    const auto dir = OutputDir();
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"compile", kPatch, "--syx", (dir / "patch.syx").string()}, out, err), 0) << err.str();
    // The 21 bytes are the three sysex rows of the listing together: 11 + 6 + 4.
    EXPECT_EQ(out.str(), "Saved to " + (dir / "patch.syx").string() + " (21 bytes)\n");
    EXPECT_EQ(ReadAll(dir / "patch.syx"),
              std::string("\xF0\x41\x10\x42\x12\x40\x00\x7F\x00\x41\xF7\xF0\x7E\x7F\x09\x01\xF7\xF7\x01\x02\xF7", 21));

    std::ostringstream out2;
    ASSERT_EQ(RunCli({"compile", kPatch, "--mid", (dir / "patch.mid").string()}, out2, err), 0) << err.str();
    const std::string raw = ReadAll(dir / "patch.mid");
    // The raw file is every row's bytes back to back: 3+3+2+3+1 from the rows before the sysex, 21
    // of sysex, and 2 for the last row, 35 in all, which the saved message repeats.
    EXPECT_EQ(raw.size(), 3u + 3 + 2 + 3 + 1 + 21 + 2);
    EXPECT_EQ(raw.substr(0, 6), std::string("\x90\x3C\x64\xB0\x07\x7F", 6));
    EXPECT_EQ(out2.str(), "Saved to " + (dir / "patch.mid").string() + " (35 bytes)\n");
}

TEST(CliCompile, ReportsUsageAndFileErrors) {
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* message;
    };
    const auto dir = OutputDir();
    // Each case pairs arguments with the expected exit code and a fragment of the error text; a
    // path that is missing, a folder, or in a folder that does not exist gives 1, anything the
    // parser rejects gives 2.
    const std::vector<Case> cases = {
        {{"compile"}, 2, "no input file"},
        {{"compile", kPatch, "--syx"}, 2, "--syx needs an output file"},
        {{"compile", kPatch, "--syx", "a.syx", "--mid", "b.mid"}, 2, "give only one of --syx and --mid"},
        {{"compile", kPatch, "--hex"}, 2, "unknown option '--hex'"},
        {{"compile", kPatch, kPatch}, 2, "too many arguments"},
        {{"compile", (dir / "missing.txt").string()}, 1, "no such file"},
        {{"compile", dir.string()}, 1, "it is a folder"},
        {{"compile", kPatch, "--syx", (dir / "no" / "such" / "x.syx").string()}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(c.args, out, err), c.exit) << c.message;
        // The fragment is searched for rather than compared, so only its presence in err is
        // checked.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
