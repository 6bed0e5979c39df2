#include <gtest/gtest.h>

#include <sstream>

#include "cli/CliRun.h"
#include "cli/Command.h"

namespace varnox::cli {
namespace {

const std::string kMixer = VARNOX_FIXTURES "/snapshot/every-kind.mixer";

std::string ChannelLines(const char* dataBytes, int loud = -1, const char* loudBytes = "") {
    std::string lines;
    for (int c = 0; c < 16; ++c) {
        lines += "B";
        lines += "0123456789ABCDEF"[c];
        lines += c == loud ? loudBytes : dataBytes;
        lines += "\n";
    }
    return lines;
}

// Checked by hand against the templates of every-kind.mixer.
const std::string kPageOne =
    "B0 07 40\n"                          // fader at its default 0.5: 64 of 0..127
    "E0 7F 7F\n"                          // twobyte 0:16383 at the top
    "F0 41 10 42 12 40 00 7F 40 01 F7\n"  // default 40h, Roland checksum over 40 00 7F 40
    "F0 00 0F 0F F7\n"                    // nibble2 of 255
    "F0 42 7F 7F F7\n"                    // korg: -1 of -64..63 as 14 bits
    "C0 02\n"                             // only the radio button that is on
    "B0 0A 7F\n"                          // the button's plain message and its `on` message;
    "B0 0B 7F\n"                          // the `off` one stays silent while it is on
    "90 30 7F\n"                          // the plane's selected cell
    "C1 01\n"                             // the select list's default entry
    "B2 01 20\n"                          // X at 0.25
    "B2 02 60\n"                          // Y at 0.75
    "F0 7D 7F 00 F7\n";                   // the multicontrol group, once

TEST(DumpCommand, TotalDumpSendsEveryPageInTableOrder) {
    const CliRun run = RunCli({"dump", kMixer});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kPageOne + ChannelLines(" 07 40"));
}

TEST(DumpCommand, PageDumpAfterStateOptions) {
    // Options apply in a fixed order: page, channel, loaded files, sets, texts.
    const CliRun run =
        RunCli({"dump", kMixer, "--text", "#ch chn05=1.0", "--page-only", "--channel", "5", "--page", "2"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, ChannelLines(" 07 40", 4, " 07 7F"));
}

TEST(DumpCommand, LoadAndSetChangeTheValues) {
    const CliRun run = RunCli({"dump", kMixer, "--page-only", "--set", "#bend=0.5", "--load",
                               VARNOX_FIXTURES "/snapshot/every-kind.snap", "--set=@0=1"});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string expected = "B0 07 7F\nE0 00 40\n";
    EXPECT_EQ(run.out.substr(0, expected.size()), expected);
}

TEST(DumpCommand, ReportsErrorsClearly) {
    struct Case {
        Args args;
        int code;
        const char* errStart;
    } cases[] = {
        {{"dump", VARNOX_FIXTURES "/snapshot/missing.mixer"},
         1,
         "cannot open " VARNOX_FIXTURES "/snapshot/missing.mixer: No such file or directory\n"},
        {{"dump", kMixer, "--load", "/nonexistent/x.snap"},
         1,
         "cannot open /nonexistent/x.snap: No such file or directory\n"},
        {{"dump", kMixer, "--loud"}, 2, "varnox-cli dump: unknown option '--loud'\nusage: varnox-cli dump MIXER"},
        {{"dump", kMixer, "--page", "0"}, 2, "varnox-cli dump: --page takes a page number 1..20, not '0'"},
        {{"dump", kMixer, "--channel", "17"}, 2, "varnox-cli dump: --channel takes a MIDI channel 1..16"},
        {{"dump", kMixer, "--channel", "3x"}, 2, "varnox-cli dump: --channel takes a MIDI channel 1..16"},
        {{"dump", kMixer, "--channel"}, 2, "varnox-cli dump: --channel needs a value"},
        {{"dump", kMixer, "--set", "#vol=loud"}, 2, "varnox-cli dump: --set: bad number 'loud'"},
        {{"dump", kMixer, "--set", "vol=0.5"}, 2, "varnox-cli dump: --set: the key must be #id or @index"},
        {{"dump", kMixer, "--set", "#ch=0.5"}, 1, "--set #ch=0.5: no control #ch on page 1\n"},
        {{"dump"}, 2, "varnox-cli dump: no mixer given"},
        {{"dump", kMixer, kMixer}, 2, "varnox-cli dump: too many arguments"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_EQ(run.err.substr(0, std::string(c.errStart).size()), c.errStart);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace varnox::cli
