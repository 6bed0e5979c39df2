#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "midi/StatusBytes.h"

namespace varnox {
namespace {

// Every byte value falls in exactly one row; each row says what every rule gives for it.
struct ByteRange {
    int first;
    int last;
    bool data, channel, sysex, common, realTime, meta;
    int channelDataCount;
    int messageLength;
    int shortFormLength;
};

const std::vector<ByteRange> kRanges = {
    // first last  data   chan   sysex  common rt     meta  chData len short
    {0x00, 0x7F, true, false, false, false, false, false, 2, 0, 2},
    {0x80, 0xBF, false, true, false, false, false, false, 2, 3, 3},
    {0xC0, 0xDF, false, true, false, false, false, false, 1, 2, 2},
    {0xE0, 0xEF, false, true, false, false, false, false, 2, 3, 3},
    {0xF0, 0xF0, false, false, true, false, false, false, 2, 0, 3},
    {0xF1, 0xF1, false, false, false, true, false, false, 2, 2, 0},
    {0xF2, 0xF2, false, false, false, true, false, false, 2, 3, 0},
    {0xF3, 0xF3, false, false, false, true, false, false, 2, 2, 0},
    {0xF4, 0xF6, false, false, false, true, false, false, 2, 1, 0},
    {0xF7, 0xF7, false, false, true, false, false, false, 2, 0, 3},
    {0xF8, 0xFE, false, false, false, false, true, false, 2, 1, 0},
    {0xFF, 0xFF, false, false, false, false, true, true, 2, 1, 0},
};

TEST(StatusBytes, EveryByteValueFollowsItsRange) {
    int covered = 0;
    for (const ByteRange& r : kRanges) {
        for (int value = r.first; value <= r.last; ++value, ++covered) {
            const auto b = static_cast<std::uint8_t>(value);
            SCOPED_TRACE(testing::Message() << std::hex << "byte " << value);
            EXPECT_EQ(IsDataByte(b), r.data);
            EXPECT_EQ(IsChannelStatus(b), r.channel);
            EXPECT_EQ(IsSysexStartOrEnd(b), r.sysex);
            EXPECT_EQ(IsSystemCommon(b), r.common);
            EXPECT_EQ(IsRealTime(b), r.realTime);
            EXPECT_EQ(IsMetaEvent(b), r.meta);
            EXPECT_EQ(ChannelDataCount(b), r.channelDataCount);
            EXPECT_EQ(MessageLength(b), r.messageLength);
            EXPECT_EQ(ShortFormLength(b), r.shortFormLength);
        }
    }
    EXPECT_EQ(covered, 256);  // the rows leave no byte out and count none twice
}

TEST(StatusBytes, RunningStatusStandsForTheDataBytesOfTheStatusInForce) {
    struct Case {
        std::uint8_t runningStatus;
        int dataBytes;
    };
    const std::vector<Case> cases = {
        {0x00, 2},  // no status seen yet in the track
        {0x90, 2}, {0xB3, 2}, {0xC0, 1}, {0xDF, 1}, {0xE5, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(RunningStatusDataCount(c.runningStatus), c.dataBytes) << int(c.runningStatus);
}

}  // namespace
}  // namespace varnox
