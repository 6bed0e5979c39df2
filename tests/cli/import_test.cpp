/*
 * Checks the import command, which applies a MIDI file's messages to a mixer's controls and prints
 * the resulting snapshot text. One test compares an import of an exported file with the snapshot
 * command given the same options, so export and import must agree on each control set there.
 * Another shows that empty or truncated files leave the snapshot as it was, while a missing file
 * is exit 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "cli/Command.h"

namespace varnox::cli {
namespace {

const std::string kMixer = VARNOX_FIXTURES "/midifile/state.mixer";

std::filesystem::path Scratch(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("varnox-cli-import-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

// Checks the exit code on the side and returns out, so tests compare printed text directly.
std::string RunCommand(const Args& args, int expectedCode = 0) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), expectedCode) << err.str();
    return out.str();
}

TEST(ImportCommand, SetsControlsFromARunningStatusFileAndPrintsTheSnapshot) {
    // Written by another MIDI library: controllers 7 and 10 on channel 2 in running status.
    const std::string text = RunCommand({"import", kMixer, VARNOX_FIXTURES "/midifile/running_status.mid"});
    // rfind at position 0 tests that the text starts with the header line; lines end in CR LF.
    EXPECT_EQ(text.rfind("globalmidiChannel=1\r\n\r\n", 0), 0u);
    // 0.78125 is 100/128 and 0.25 is 32/128, matching data bytes 64h and 20h.
    EXPECT_NE(text.find("#vol \tval=0.78125\t\tmidi=B1,07,64\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("#pan \tval=0.25000\t\tmidi=B1,0A,20\r\n"), std::string::npos) << text;
}

TEST(ImportCommand, ImportOfAnExportGivesBackTheExportedState) {
    const auto path = Scratch("state.mid");
    const Args state = {"--set",     "#vol=0.125", "--set",    "#hold=1", "--set",
                        "#cut=0.25", "--set",      "#xy=0.25", "--text",  "#xy Yval=0.75"};
    Args exportArgs = {"export", kMixer, path.string()};
    exportArgs.insert(exportArgs.end(), state.begin(), state.end());
    RunCommand(exportArgs);
    Args snapshotArgs = {"snapshot", kMixer};
    snapshotArgs.insert(snapshotArgs.end(), state.begin(), state.end());
    EXPECT_EQ(RunCommand({"import", kMixer, path.string()}), RunCommand(snapshotArgs));
}

TEST(ImportCommand, BrokenFilesChangeNothingAndMissingOnesFail) {
    const std::string untouched = RunCommand({"snapshot", kMixer});
    const auto empty = Scratch("empty.mid");
    std::ofstream(empty).close();
    EXPECT_EQ(RunCommand({"import", kMixer, empty.string()}), untouched);
    const auto cut = Scratch("cut.mid");
    // 25 bytes that stop partway through a track.
    std::ofstream(cut, std::ios::binary) << std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\x7F\xFF\xFF\xFF\0\xB1\x07", 25);
    EXPECT_EQ(RunCommand({"import", kMixer, cut.string()}), untouched);

    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"import", kMixer, "/no/such.mid"}, out, err), 1);
    EXPECT_NE(err.str().find("cannot open /no/such.mid"), std::string::npos);
    EXPECT_EQ(out.str(), "");
    // Without a MIDI file the command is a usage error.
    EXPECT_EQ(RunCli({"import", kMixer}, out, err), 2);
}

}  // namespace
}  // namespace varnox::cli
