#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "monitor/FakePadHost.h"
#include "monitor/MonitorCommands.h"

namespace varnox {
namespace {

using test::PadFixture;
using Bytes = std::vector<std::uint8_t>;

TEST(MonitorInput, ShortMessagesUnpackToTheirLength) {
    struct Case {
        std::uint32_t packed;
        int count;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {0x643C90, 3, {0x90, 0x3C, 0x64}},
        {0xFFFFC5, 2, {0xC5, 0x7F}},  // data bytes keep their low 7 bits
        {0x0007B0, 3, {0xB0, 0x07, 0x00}},
        {0x000000FE, 0, {}},  // active sensing and the other system messages are not listed
        {0x000000F8, 0, {}},
        {0x0000017F, 2, {0x7F, 0x01}},
    };
    for (const Case& c : cases) {
        std::uint8_t out[3] = {};
        ASSERT_EQ(ShortMessageBytes(c.packed, out), c.count) << std::hex << c.packed;
        EXPECT_EQ(Bytes(out, out + c.count), c.bytes) << std::hex << c.packed;
    }
}

TEST(MonitorInput, IncomingMessagesAreListedWithTheirTimeAfterClear) {
    PadFixture f;
    MonitorState state;
    f.pad.store.AddLine("old", 0);
    state.listing.messageCounter = 7;
    ClearMonitor(f.pad, state, 100.0);
    EXPECT_EQ(f.pad.count(), 0);
    const Bytes noteOn = {0x90, 0x3C, 0x64};
    DisplayIncoming(f.pad, state, noteOn, 101.5);
    ASSERT_EQ(f.pad.count(), 1);
    EXPECT_EQ(f.pad.store.lines[0].chars, "#1       1.500,00:    noteon       90  60 100");
    EXPECT_EQ(f.pad.CaretLine(), 0);
    EXPECT_TRUE(f.host.Running(PadTimer::Cursor));
    // A reading before the time base counts as 0; a hidden monitor lists nothing.
    DisplayIncoming(f.pad, state, noteOn, 99.0);
    EXPECT_EQ(f.pad.store.lines[1].chars.str().substr(0, 17), "#2       0.000,00");
    EXPECT_EQ(f.pad.CaretLine(), 1);
    f.pad.shown = false;
    DisplayIncoming(f.pad, state, noteOn, 102.0);
    EXPECT_EQ(f.pad.count(), 2);
}

TEST(MonitorSend, PacesFiveTimesTheRecordedDistance) {
    PadFixture f(
        80, 5,
        {"0.000: 90 60 100", "// a comment sends nothing", "0.250: 80 60 0", "0.125: 90 62 100", "0.750: 80 62 0"});
    PadSendLines lines(f.pad);
    std::vector<std::int64_t> dueAt;
    std::vector<Bytes> sent;
    Bytes bytes;
    std::int64_t atMs = -1;
    while (lines.Next(f.pad, bytes, atMs)) {
        dueAt.push_back(atMs);
        sent.push_back(bytes);
        // What arrives while sending is listed but not sent again.
        f.pad.store.AddLine("90 40 40", 0);
    }
    // An earlier time stamp adds no delay; the distances add up from the start.
    EXPECT_EQ(dueAt, (std::vector<std::int64_t>{0, 1250, 1250, 4375}));
    EXPECT_EQ(sent[1], (Bytes{0x80, 0x3C, 0x00}));
    EXPECT_EQ(lines.linesDone(), 5);
    EXPECT_EQ(lines.lines(), 5);
    EXPECT_EQ(f.pad.count(), 9);
}

TEST(MonitorSend, ClearingWhileSendingEndsTheSend) {
    PadFixture f(80, 5, {"90 3C 64", "80 3C 00", "90 3E 64"});
    PadSendLines lines(f.pad);
    Bytes bytes;
    std::int64_t atMs = 0;
    EXPECT_TRUE(lines.Next(f.pad, bytes, atMs));
    f.pad.ClearPad();
    EXPECT_FALSE(lines.Next(f.pad, bytes, atMs));
}

}  // namespace
}  // namespace varnox
