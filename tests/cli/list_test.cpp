/*
 * Checks the list command, which prints a MIDI or sysex file the way the monitor lists it;
 * --no-numbers and --no-time drop the line numbers and times. The extension picks the reading:
 * .syx, in either case, lists sysex messages, .mid a MIDI file. The last test compares the command
 * with the library directly. PadListing imports the bytes into a LineStore as the monitor does.
 * For every fixture, each truncation, several mangled copies and one long file, the printed text
 * must match it byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/FileBytes.h"
#include "cli/Command.h"
#include "monitor/LineStore.h"
#include "monitor/MidiFileListing.h"
#include "monitor/SysexFile.h"

using varnox::cli::RunCli;

namespace {

std::string Fixture(const std::string& name) { return std::string(VARNOX_FIXTURES) + "/" + name; }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites any earlier file of the same name, so one path is reused for many inputs.
std::filesystem::path WriteTemp(const std::string& name, const std::string& bytes) {
    const auto dir = std::filesystem::path(VARNOX_BINARY_DIR) / "cli_list_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
}

TEST(CliList, ListsAMidiFileAsTheMonitorDoes) {
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"list", Fixture("midi/format1_tempo_changes.mid")}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), ReadAll(Fixture("midi/format1_tempo_changes.list")));
}

TEST(CliList, NumbersAndTimeCanBeSwitchedOff) {
    std::ostringstream out, err;
    // Options may come before or after the file.
    ASSERT_EQ(RunCli({"list", "--no-numbers", Fixture("midi/format0_running_status.mid"), "--no-time"}, out, err), 0);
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
    ASSERT_EQ(RunCli({"list", syx.string()}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "#1     sysex F0 41 10 F7\n#2     sysex F0 7E F7\n");

    std::ostringstream plain;
    ASSERT_EQ(RunCli({"list", syx.string(), "--no-numbers"}, plain, err), 0);
    EXPECT_EQ(plain.str(), "sysex F0 41 10 F7\nsysex F0 7E F7\n");

    const auto empty = WriteTemp("empty.syx", "");
    std::ostringstream none;
    ASSERT_EQ(RunCli({"list", empty.string()}, none, err), 0);
    EXPECT_EQ(none.str(), "\n");  // the one empty line of an empty import
}

TEST(CliList, BrokenAndForeignFilesListWithoutFailing) {
    // Empty bytes, a header cut short, and plain text: each must still exit 0 with nothing on err.
    for (const std::string& bytes : {std::string(), std::string("MThd\0\0\0\6\0\1", 10), std::string("hello world")}) {
        const auto path = WriteTemp("broken.mid", bytes);
        std::ostringstream out, err;
        EXPECT_EQ(RunCli({"list", path.string()}, out, err), 0);
        EXPECT_EQ(err.str(), "");
    }
}

TEST(CliList, ReportsUsageAndFileErrors) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"list"}, out, err), 2);
    EXPECT_EQ(RunCli({"list", "a.mid", "b.mid"}, out, err), 2);
    // Numbers are on unless --no-numbers is given, so --numbers is rejected.
    EXPECT_EQ(RunCli({"list", "a.mid", "--numbers"}, out, err), 2);
    EXPECT_NE(err.str().find("unknown option '--numbers'"), std::string::npos);
    std::ostringstream err2;
    EXPECT_EQ(RunCli({"list", Fixture("midi/no-such-file.mid")}, out, err2), 1);
    EXPECT_NE(err2.str().find("no such file"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

// The listing as the monitor's pad holds it after an import, one line break after each line:
// what the command printed before it printed line by line.
std::string PadListing(const std::string& bytes, bool asSysex, bool numbers, bool time) {
    varnox::LineStore pad;
    varnox::ListingSettings settings;
    settings.showNumbers = numbers;
    settings.showTime = time;
    if (asSysex)
        varnox::ImportSysex(pad, settings, varnox::AsBytes(bytes));
    else
        varnox::ListMidiFile(pad, settings, varnox::AsBytes(bytes));
    std::string text;
    // One line break after each pad line, matching what the command must print.
    for (const varnox::PadLine& line : pad.lines) {
        text += line.chars.view();
        text += '\n';
    }
    return text;
}

// A track of many events: its listing is longer than the command's output buffer.
std::string LongMidiFile() {
    // Each event is a delta of 1 and two data bytes, with a 90h status byte before every
    // hundredth, so the rest rely on running status; events whose index divides by 3 get velocity
    // 0, the others 40h.
    std::string track;
    for (int i = 0; i < 20000; ++i) {
        track += '\x01';
        if (i % 100 == 0) track += "\x90";
        track += static_cast<char>(i % 128);
        track += static_cast<char>(i % 3 ? 0x40 : 0);
    }
    track += std::string("\x00\xFF\x2F\x00", 4);
    std::string file("MThd\0\0\0\6\0\0\0\1\0\x60MTrk", 18);
    // The 32-bit track length goes most significant byte first; here it is 20000 × 3 + 200 status
    // bytes + 4 = 60204.
    for (int shift = 24; shift >= 0; shift -= 8) file += static_cast<char>(track.size() >> shift);
    return file + track;
}

TEST(CliList, PrintsWhatThePadOfAnImportHoldsForAnyBytes) {
    struct Input {
        std::string name;
        std::string bytes;
        bool allSettings;  // also with --no-numbers and --no-time
    };
    std::vector<Input> inputs;
    // Every .mid and .syx file anywhere under the fixtures folder is an input.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VARNOX_FIXTURES)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".mid" && extension != ".syx") continue;
        const std::string bytes = ReadAll(entry.path().string());
        const std::string name = entry.path().filename().string();
        inputs.push_back({name, bytes, true});
        // Every truncation, and copies with bytes turned into status, data and meta bytes.
        for (std::size_t cut = 0; cut < bytes.size(); ++cut)
            inputs.push_back({name + " cut", bytes.substr(0, cut), false});
        for (const char mangle : {'\x80', '\x00', '\xFF', '\xF0', '\x7F'}) {
            std::string mangled = bytes;
            // Every seventh byte, from index 3 on, is overwritten.
            for (std::size_t i = 3; i < mangled.size(); i += 7) mangled[i] = mangle;
            inputs.push_back({name + " mangled", mangled, true});
        }
    }
    ASSERT_FALSE(inputs.empty()) << "no fixtures found";
    inputs.push_back({"long", LongMidiFile(), true});

    for (const Input& input : inputs) {
        // Each input is written under both extensions, so the same bytes are read as a MIDI file
        // and as sysex.
        for (const bool asSysex : {false, true}) {
            const auto path = WriteTemp(asSysex ? "input.syx" : "input.mid", input.bytes);
            for (const int settings : {0, 1, 2, 3}) {
                // Bit 1 turns numbers on and bit 2 time, so 0..3 covers each combination.
                const bool numbers = settings & 1, time = settings & 2;
                if (!input.allSettings && !(numbers && time)) continue;
                std::vector<std::string> args = {"list", path.string()};
                if (!numbers) args.push_back("--no-numbers");
                if (!time) args.push_back("--no-time");
                std::ostringstream out, err;
                ASSERT_EQ(RunCli(args, out, err), 0) << input.name;
                ASSERT_EQ(out.str(), PadListing(input.bytes, asSysex, numbers, time))
                    << input.name << " (" << input.bytes.size() << " bytes) sysex " << asSysex << " numbers " << numbers
                    << " time " << time;
            }
        }
    }
}

}  // namespace
