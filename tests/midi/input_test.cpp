#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "midi/FakeMidiBackend.h"
#include "midi/InputListing.h"
#include "midi/Midi.h"
#include "midi/SysexAssembler.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(InputListing, ShortMessagesAreListedWithTheirStatusLength) {
    struct Case {
        Bytes in;
        bool lights, listed;
        int count;
        Bytes shown;
    };
    const Case cases[] = {
        {{0x90, 0x3C, 0x64}, true, true, 3, {0x90, 0x3C, 0x64}},
        {{0x80, 0xBC, 0xE4}, true, true, 3, {0x80, 0x3C, 0x64}},  // data masked to 7 bits
        {{0xB5, 0x07}, true, true, 3, {0xB5, 0x07, 0x00}},
        {{0xC0, 0x05}, true, true, 2, {0xC0, 0x05}},
        {{0xDF, 0x40}, true, true, 2, {0xDF, 0x40}},
        {{0xE0, 0x00, 0x40}, true, true, 3, {0xE0, 0x00, 0x40}},
        {{0x3C, 0x40}, true, true, 2, {0x3C, 0x40}},
        {{0xF7}, true, true, 3, {0xF7, 0x00, 0x00}},
        {{0xF8}, true, false, 0, {}},  // clock: lights, not listed
        {{0xF2, 0x01, 0x02}, true, false, 0, {}},
        {{0xFE}, false, false, 0, {}},  // active sensing: neither
    };
    for (const Case& c : cases) {
        InputListing l = ClassifyInput(c.in);
        EXPECT_FALSE(l.isLong);
        EXPECT_EQ(l.lightsActivity, c.lights) << int(c.in[0]);
        EXPECT_EQ(l.listed, c.listed) << int(c.in[0]);
        EXPECT_EQ(l.shortCount, c.count) << int(c.in[0]);
        EXPECT_EQ(Bytes(l.shortBytes.begin(), l.shortBytes.begin() + c.count), c.shown) << int(c.in[0]);
    }
}

TEST(InputListing, LongMessagesAlwaysLightAndAreListedUnlessEmpty) {
    InputListing sysex = ClassifyInput(Bytes{0xF0, 0x7E, 0xF7});
    EXPECT_TRUE(sysex.isLong && sysex.lightsActivity && sysex.listed);
    InputListing empty = ClassifyInput(Bytes{});
    EXPECT_TRUE(empty.isLong && empty.lightsActivity);
    EXPECT_FALSE(empty.listed);
}

std::vector<Bytes> Assemble(const std::vector<Bytes>& chunks, std::size_t max = SysexAssembler::kMaxMessage) {
    SysexAssembler assembler(max);
    std::vector<Bytes> out;
    auto emit = [&](Bytes&& m) { out.push_back(std::move(m)); };
    for (const Bytes& c : chunks) assembler.Push(c, emit);
    assembler.Flush(emit);
    return out;
}

TEST(SysexAssembler, JoinsPiecesUntilF7AndLetsRealTimeThrough) {
    using ::testing::ElementsAre;
    EXPECT_THAT(Assemble({{0xF0, 0x41}, {0x10, 0x42}, {0xF8}, {0x12, 0xF7}, {0x90, 1, 2}}),
                ElementsAre(Bytes{0xF8}, Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7}, Bytes{0x90, 1, 2}));
    EXPECT_THAT(Assemble({{0xF0, 0x01, 0xF7}, {0xF0, 0x02}, {0xF7}}),
                ElementsAre(Bytes{0xF0, 0x01, 0xF7}, Bytes{0xF0, 0x02, 0xF7}));
    // A new status before the F7: the unfinished message is kept, not dropped.
    EXPECT_THAT(Assemble({{0xF0, 0x01, 0x02}, {0xB0, 0x07, 0x7F}}),
                ElementsAre(Bytes{0xF0, 0x01, 0x02}, Bytes{0xB0, 0x07, 0x7F}));
    // Never terminated: delivered at the end.
    EXPECT_THAT(Assemble({{0xF0, 0x01}, {0x02}}), ElementsAre(Bytes{0xF0, 0x01, 0x02}));
    EXPECT_THAT(Assemble({{}, {0xF0}, {0xF7}}), ElementsAre(Bytes{0xF0, 0xF7}));
}

TEST(SysexAssembler, EndlessDataIsDeliveredInBoundedPiecesWithNothingLost) {
    std::vector<Bytes> chunks{{0xF0}};
    for (int i = 0; i < 10; ++i) chunks.push_back(Bytes(3, 0x55));
    chunks.push_back({0xF7});
    std::vector<Bytes> out = Assemble(chunks, 8);
    std::size_t total = 0;
    for (const Bytes& m : out) {
        EXPECT_LE(m.size(), 8u);
        total += m.size();
    }
    EXPECT_EQ(total, 32u);
    EXPECT_EQ(out.back().back(), 0xF7);
}

TEST(MidiInput, MessagesFromAnotherThreadArriveWholeAndInOrder) {
    auto backend = std::make_unique<FakeMidiBackend>(PortDirection::In, std::vector<std::string>{"Keys"});
    FakeMidiBackend* fake = backend.get();
    MidiPort in(PortDirection::In, std::move(backend));
    in.ListDevices();
    in.port = 1;
    ASSERT_EQ(in.OpenPort(), OpenResult::Ok);
    std::atomic<int> notifications{0};
    in.SetInputNotify([&] { ++notifications; });

    constexpr int kCount = 20000;
    std::thread api([&] {
        for (int i = 0; i < kCount; ++i) {
            if (i % 100 == 0) {
                fake->Deliver({0xF0, 0x7D});
                fake->Deliver({static_cast<std::uint8_t>(i / 100 % 128), 0xF7});
            } else {
                fake->Deliver({0x90, static_cast<std::uint8_t>(i % 128), 0x40});
            }
        }
    });
    std::vector<MidiMessage> got;
    while (got.size() < kCount) {
        if (!in.WaitForInput(5000)) break;
        for (MidiMessage& m : in.TakeInput()) got.push_back(std::move(m));
    }
    api.join();
    ASSERT_EQ(got.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        if (i % 100 == 0) {
            ASSERT_EQ(got[i].bytes, (Bytes{0xF0, 0x7D, static_cast<std::uint8_t>(i / 100 % 128), 0xF7})) << i;
        } else {
            ASSERT_EQ(got[i].bytes[1], i % 128) << i;
        }
        if (i > 0) {
            ASSERT_GE(got[i].seconds, got[i - 1].seconds);
        }
    }
    EXPECT_GE(notifications.load(), 1);
}

}  // namespace
}  // namespace varnox
