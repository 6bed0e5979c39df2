/*
 * Drives the dump and control commands against one mixer fixture through the RunCli overload that
 * returns a CliRun with code, out and err. --set moves a control to a normalised position, and the
 * dump lines for that control show what it then sends. control prints only the messages of one
 * control at the position given by --at. Errors split into exit 1 when the key or value does not
 * fit the mixer's control and 2 when an argument cannot be parsed.
 */
#include <gtest/gtest.h>

#include <string>

#include "CliRun.h"

namespace varnox {
namespace {

using cli::RunCli;

const std::string kMoves = std::string(VARNOX_FIXTURES) + "/mixers/moves.mixer";

// The lines of `text` that begin with `prefix`, joined.
std::string LinesStartingWith(const std::string& text, const std::string& prefix) {
    // Keeps the last line even without a trailing newline, because substr with an end of npos
    // takes the rest of the text.
    std::string found;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        // rfind starting at position 0 can only match there, so this is a prefix test.
        if (line.rfind(prefix, 0) == 0) found += line + "\n";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return found;
}

struct SetCase {
    cli::Args options;
    const char* prefix;  // of the dumped lines to compare
    const char* lines;
};

TEST(SetOption, MovesTheControlAsADragWould) {
    // Positions 0.25, 0.5 and 0.75 give data bytes 20h, 40h and 60h, and 1 gives 7Fh; for the
    // four-entry #sel, 0 and 1 pick the first and last entries.
    const SetCase cases[] = {
        {{"--channel", "5", "--set", "#cvol=0.25"}, "B4 07", "B4 07 20\n"},  // the current channel's slot
        {{"--set", "#cvol=1"}, "B0 07", "B0 07 7F\n"},
        {{"--set", "#plain=0.5"}, "B5 09", "B5 09 40\n"},
        {{"--set", "#sel=0.6"}, "C0", "C0 02\n"},  // the entry under 0.6 of four
        {{"--set", "#sel=1"}, "C0", "C0 03\n"},
        {{"--set", "#sel=0"}, "C0", "C0 00\n"},
        {{"--set", "#xy=0.25,0.75"}, "B6 1", "B6 15 20\nB6 16 60\n"},
    };
    for (const SetCase& c : cases) {
        cli::Args args{"dump", kMoves};
        // The options follow "dump MIXER", so cases differ only in what they set.
        args.insert(args.end(), c.options.begin(), c.options.end());
        const cli::CliRun run = RunCli(args);
        ASSERT_EQ(run.code, 0) << run.err;
        // Streaming the last option names the failing --set value in the message.
        EXPECT_EQ(LinesStartingWith(run.out, c.prefix), c.lines) << c.options.back();
    }
}

TEST(SetOption, ChannelSlotsStayApart) {
    // Set on channel 5, then looked at on channel 1: the other channel keeps its own value.
    const cli::CliRun run =
        RunCli({"dump", kMoves, "--channel", "5", "--set", "#cvol=0.25", "--text", "globalmidichannel=1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(LinesStartingWith(run.out, "B0 07"), "B0 07 00\n");
}

TEST(SetOption, Errors) {
    // A pair of numbers only fits an XY pad, so on a plain control it is exit 1; a pair that
    // cannot be parsed is a usage error, exit 2.
    const cli::CliRun notXy = RunCli({"dump", kMoves, "--set", "#plain=0.1,0.2"});
    EXPECT_EQ(notXy.code, 1);
    EXPECT_NE(notXy.err.find("#plain is not an XY pad"), std::string::npos);
    const cli::CliRun bad = RunCli({"dump", kMoves, "--set", "#xy=0.1,x"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("bad number '0.1,x'"), std::string::npos);
}

struct ControlCase {
    cli::Args args;  // after "control MIXER"
    const char* out;
};

TEST(ControlCommand, PrintsWhatTheControlSends) {
    // Without --at each control sends its value at 0, which for #tog is its off message; @1 at 1
    // yields the same bytes as #plain at 1.
    const ControlCase cases[] = {
        {{"#plain"}, "B5 09 00\n"},
        {{"#plain", "--at", "0.5"}, "B5 09 40\n"},
        {{"#cvol", "--channel", "3", "--at", "0.5"}, "B2 07 40\n"},
        {{"#sel", "--at", "0.3"}, "C0 01\n"},
        {{"#xy", "--at", "0.25,0.75"}, "B6 15 20\nB6 16 60\n"},
        {{"#push"}, "90 3C 7F\n"},  // a dump leaves one-state buttons out
        {{"#tog"}, "B0 40 00\n"},   // off: the off message
        {{"#tog", "--at", "1"}, "B0 40 7F\n"},
        {{"@1", "--at", "1"}, "B5 09 7F\n"},
        {{"#FAR", "--at", "1"}, "B2 07 7F\n"},  // on another page, identifiers in any case
    };
    for (const ControlCase& c : cases) {
        cli::Args args{"control", kMoves};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const cli::CliRun run = RunCli(args);
        EXPECT_EQ(run.code, 0) << run.err;
        // The key is streamed so a failure shows which control was asked for.
        EXPECT_EQ(run.out, c.out) << c.args.front();
    }
}

TEST(ControlCommand, Errors) {
    // A key no control has, or a value the control cannot take, is exit 1; an unparsable value, no
    // key, or a key without # or @ is exit 2.
    EXPECT_EQ(RunCli({"control", kMoves, "#nothing"}).code, 1);
    EXPECT_EQ(RunCli({"control", kMoves, "#plain", "--at", "0.1,0.2"}).code, 1);
    EXPECT_EQ(RunCli({"control", kMoves, "#plain", "--at", "half"}).code, 2);
    EXPECT_EQ(RunCli({"control", kMoves}).code, 2);
    EXPECT_EQ(RunCli({"control", kMoves, "plain"}).code, 2);
    EXPECT_NE(RunCli({"--help"}).out.find("control MIXER KEY"), std::string::npos);
}

}  // namespace
}  // namespace varnox
