/*
 * Checks the `snapshot` command's text for the every-kind fixture mixer. Snapshot runs the command
 * with extra arguments, passes the exit code back through an optional pointer, expects stderr to
 * stay empty and returns stdout. The tests pin the exact layout of each kind of control and the
 * reading back of a saved snapshot. They also cover how --set, --page and --text change the values
 * and MIDI bytes shown.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Command.h"

namespace varnox::cli {
namespace {

const std::string kMixer = VARNOX_FIXTURES "/snapshot/every-kind.mixer";

std::string Snapshot(const Args& extra, int* code = nullptr) {
    Args args{"snapshot", kMixer};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    const int result = RunCli(args, out, err);
    // The pointer may be null when a caller needs only the text.
    if (code) *code = result;
    EXPECT_EQ(err.str(), "");
    return out.str();
}

TEST(SnapshotCommand, PrintsTheSnapshotTextWithCrLf) {
    int code = -1;
    const std::string text = Snapshot({}, &code);
    EXPECT_EQ(code, 0);
    // val=0.5 on the 0..128 range gives the data byte 40 (64). #bend at 1.0 shows its 14-bit
    // maximum, 16383, as the two bytes 7F,7F.
    const std::string start =
        "globalmidiChannel=1\r\n\r\n"
        "#vol \tval=0.50000\t\tmidi=B0,07,40\r\n\tminmax=0,128,0,0\r\n\r\n"
        "#bend \tval=1.0\t\tmidi=E0,7F,7F\r\n\tminmax=0,16383,0,0\r\n\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    // In radio group 1 the button that is off lists its bytes as groupdata=, and the one that is
    // on lists them as midi=.
    const std::string radio =
        "#r1 \tval=0.0\t\tgroup=1\r\n\t\t\tgroupdata=C0,01\r\n\tminmax=0,0,0,0\r\n\r\n"
        "#r2 \tval=1.0\t\tgroup=1\r\n\t\t\tmidi=C0,02\r\n\tminmax=0,0,0,0\r\n\r\n";
    EXPECT_NE(text.find(radio), std::string::npos);
    const std::string plane =
        "#grid \tval=1.0\t\tplane=0,0\r\n\t\t\tpole[0][0]=90,30,7F\r\n\t\t\tpole[1][0]=90,31,7F"
        "\r\n\t\t\tpole[0][1]=90,32,7F\r\n\t\t\tpole[1][1]=90,33,7F\r\n\t\t\tmidi=90,30,7F\r\n\tminmax=0,0,0,0\r\n\r\n";
    EXPECT_NE(text.find(plane), std::string::npos);
    const std::string list = "#sel \tval=0.0\t\t\r\n\t\t\tmidi=C1,01\r\n\tminmax=0,0,0,0\r\n\tlistIndex=1\r\n\r\n";
    EXPECT_NE(text.find(list), std::string::npos);
    const std::string pad =
        "#xy \tval=0.25000\t\t\r\n\tYval=0.75000 "
        "\tmidi=B2,01,20\r\n\t\t\tmidi=B2,02,60\r\n\tminmax=0,128,0,128\r\n\r\n";
    EXPECT_NE(text.find(pad), std::string::npos);
    const std::string group =
        "#m1 \tval=1.0\t\tmidi=F0,7D,7F,00,F7\r\n\tminmax=0,128,0,0\r\n\r\n"
        "#m2 \tval=0.0\t\t\r\n\tminmax=0,128,0,0\r\n\r\n";
    EXPECT_NE(text.find(group), std::string::npos);
    const std::string channels = "#ch \tval=0.50000\t\t\r\n\tminmax=0,128,0,0\r\n\tchn01=0.50000 \tmidi=B0,07,40\r\n";
    EXPECT_NE(text.find(channels), std::string::npos);
    // Channel values run chn01 to chn16, and the last one, channel 16, uses status byte BF.
    EXPECT_TRUE(text.ends_with("\r\n\tchn16=0.50000 \tmidi=BF,07,40\r\n\r\n"));
    // The first LF must sit right after a CR, so the first line ends in CRLF.
    EXPECT_EQ(text.find('\n', 0), text.find("\r\n", 0) + 1);
}

TEST(SnapshotCommand, ReadsBackWhatItWrote) {
    // A snapshot file changes the channel, a value of page 1 and a channel value of page 2.
    const std::string loaded = Snapshot({"--load", VARNOX_FIXTURES "/snapshot/every-kind.snap"});
    EXPECT_NE(loaded.find("globalmidiChannel=3\r\n"), std::string::npos);
    EXPECT_NE(loaded.find("#vol \tval=0.25000\t\tmidi=B0,07,20\r\n"), std::string::npos);
    EXPECT_NE(loaded.find("\tchn03=1.0 \tmidi=B2,07,7F\r\n"), std::string::npos);
    // The channel-marked control of page 2 shows channel 3's value.
    EXPECT_NE(loaded.find("#ch \tval=1.0\t\t"), std::string::npos);

    // Applying the printed snapshot to a fresh load gives the same text again.
    EXPECT_EQ(Snapshot({"--text", loaded}), loaded);
}

TEST(SnapshotCommand, SetsApplyInTheirOrderToControlsOfTheCurrentPage) {
    const std::string text = Snapshot({"--set", "@1=0.5", "--set", "#bend=0.25", "--set", "#vol=1"});
    // 0.25 of 0..16383 is 4095.75, shown as 00,20, that is 32 * 128 = 4096, least significant byte
    // first; #vol at 1.0 shows 7F.
    EXPECT_NE(text.find("#bend \tval=0.25000\t\tmidi=E0,00,20\r\n"), std::string::npos);
    EXPECT_NE(text.find("#vol \tval=1.0\t\tmidi=B0,07,7F\r\n"), std::string::npos);
    // A channel-marked control takes the value remembered for the global channel: --set moves
    // the current channel's, as a drag does; `val=` alone in a snapshot text does not.
    const std::string marked = Snapshot({"--page", "2", "--set", "#ch=0.25"});
    EXPECT_NE(marked.find("#ch \tval=0.25000\t\t"), std::string::npos);
    const std::string valOnly = Snapshot({"--page", "2", "--text", "#ch val=0.25"});
    EXPECT_NE(valOnly.find("#ch \tval=0.50000\t\t"), std::string::npos);
    // chn01 is the value remembered for channel 1, which is the global channel here, so the marked
    // control shows 0.25.
    const std::string channel = Snapshot({"--page", "2", "--text", "#ch chn01=0.25"});
    EXPECT_NE(channel.find("#ch \tval=0.25000\t\t"), std::string::npos);
}

}  // namespace
}  // namespace varnox::cli
