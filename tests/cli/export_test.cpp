/*
 * Checks the export command, which writes a mixer's state, after --set and --text changes, to a
 * MIDI file and reports its size. Writes go through the atomic file layer, whose failure hook lets
 * one test make a write fail part-way. That test confirms the previous file survives and the error
 * lands on err. Scratch files live in a temp folder named after the process id, so separate runs
 * of the test binary do not share them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/AtomicFile.h"
#include "cli/Command.h"

namespace varnox::cli {
namespace {

const std::string kMixer = VARNOX_FIXTURES "/midifile/state.mixer";

std::filesystem::path Scratch(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("varnox-cli-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

std::vector<unsigned char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST(ExportCommand, WritesTheStateAsAMidiFileAndReportsItsSize) {
    const auto path = Scratch("state.mid");
    std::ostringstream out, err;
    // --set gives #xy its X position and --text its Y value, and both appear in the exported #xy
    // bytes.
    ASSERT_EQ(RunCli({"export", kMixer, path.string(), "--set", "#xy=0.25", "--text", "#xy Yval=0.75"}, out, err), 0)
        << err.str();
    // 81 is the length of expected below: the 22 bytes before the track data plus the 0x3B (59)
    // track bytes.
    EXPECT_EQ(out.str(), "Saved to " + path.string() + " (81 bytes)\n");
    EXPECT_EQ(err.str(), "");
    const std::vector<unsigned char> expected = {
        'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,    0,    0,
        1,    0,    0x78, 'M',  'T',  'r',  'k',  0,    0,    0,    0x3B,  //
        0x00, 0xFF, 0x03, 0x05, 'M',  'i',  'x',  'e',  'r',               //
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                          //
        0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,                    //
        0x02, 0xB1, 0x07, 0x40,                                            // #vol
        0x02, 0xB1, 0x0A, 0x00,                                            // #pan
        0x02, 0xB1, 0x40, 0x00,                                            // #hold
        0x02, 0xB2, 0x01, 0x20, 0x02, 0xB2, 0x02, 0x60,                    // #xy
        0x10, 0xF0, 0x08, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x00, 0xF7,  // #cut
        0x78, 0xFF, 0x2F, 0x00,
    };
    EXPECT_EQ(FileBytes(path), expected);
}

TEST(ExportCommand, AFailedWriteIsReportedAndKeepsTheOldFile) {
    const auto path = Scratch("kept.mid");
    std::ofstream(path) << "old";
    // Writes fail once 10 bytes have gone out; -1 turns the hook off again.
    SetAtomicWriteFailureAfter(10);  // the disk fills up part-way through the new file
    std::ostringstream out, err;
    const int code = RunCli({"export", kMixer, path.string()}, out, err);
    // Reset before the checks, so the hook never stays armed for later tests.
    SetAtomicWriteFailureAfter(-1);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot write " + path.string()), std::string::npos);
    // The old contents unchanged show the partial new file never replaced it.
    EXPECT_EQ(FileBytes(path), (std::vector<unsigned char>{'o', 'l', 'd'}));

    std::ostringstream noFolderOut, noFolderErr;
    // A folder that does not exist is reported with the same "cannot write" message.
    EXPECT_EQ(RunCli({"export", kMixer, "/no/such/folder/x.mid"}, noFolderOut, noFolderErr), 1);
    EXPECT_NE(noFolderErr.str().find("cannot write /no/such/folder/x.mid"), std::string::npos);
}

TEST(ExportCommand, ReportsBadArgumentsAndMissingMixers) {
    const struct {
        Args args;
        int code;
        const char* message;
    } cases[] = {
        {{"export", kMixer}, 2, "usage: varnox-cli export MIXER OUT.mid"},
        {{"export", kMixer, "a.mid", "b.mid"}, 2, "too many arguments"},
        {{"export", kMixer, "a.mid", "--bogus"}, 2, "unknown option '--bogus'"},
        {{"export", "/no/such.mixer", Scratch("x.mid").string()}, 1, "cannot open /no/such.mixer"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(c.args, out, err), c.code) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    // The one case with a scratch path failed on its mixer, and no output file was left behind.
    EXPECT_FALSE(std::filesystem::exists(Scratch("x.mid")));
}

}  // namespace
}  // namespace varnox::cli
