/*
 * Tests for the input side of the port layer. ClassifyInput decides whether an incoming message
 * lights the activity light, is listed, and how many short bytes it shows. SysexAssembler joins
 * System Exclusive that arrives in pieces. MidiPort, over a FakeMidiBackend, moves messages from a
 * delivering thread to a reader that waits and takes them in batches. DeliveryGate, through the
 * StoppedDelivery fixture, makes a close or a destruction wait for a delivery already under way.
 * When a delivery stops inside the notify callback, the port must not be closed or destroyed until
 * that callback has returned.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "midi/DeliveryGate.h"
#include "midi/FakeMidiBackend.h"
#include "midi/InputListing.h"
#include "midi/Midi.h"
#include "midi/SysexAssembler.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each case gives the raw bytes, whether they light and are listed, the short count, and the bytes
// shown. A control change missing its value shows three bytes with a zero pad, and a lone F7 is
// shown as three bytes too; realtime and song position show nothing.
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
        // Only the first c.count bytes of shortBytes are compared, so whatever the array holds
        // past them is not checked.
        EXPECT_EQ(Bytes(l.shortBytes.begin(), l.shortBytes.begin() + c.count), c.shown) << int(c.in[0]);
    }
}

TEST(InputListing, LongMessagesAlwaysLightAndAreListedUnlessEmpty) {
    // Both the three-byte SysEx and the empty input come back as long; the empty one still lights
    // but is not listed.
    InputListing sysex = ClassifyInput(Bytes{0xF0, 0x7E, 0xF7});
    EXPECT_TRUE(sysex.isLong && sysex.lightsActivity && sysex.listed);
    InputListing empty = ClassifyInput(Bytes{});
    EXPECT_TRUE(empty.isLong && empty.lightsActivity);
    EXPECT_FALSE(empty.listed);
}

// Feeds every chunk through one assembler capped at `max` bytes and collects each emitted message
// in order; Flush then hands out whatever is still unfinished.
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
    // The clock byte inside an open SysEx is emitted at once, so it comes before the SysEx it
    // interrupted; the note after the F7 comes last.
    EXPECT_THAT(Assemble({{0xF0, 0x41}, {0x10, 0x42}, {0xF8}, {0x12, 0xF7}, {0x90, 1, 2}}),
                ElementsAre(Bytes{0xF8}, Bytes{0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7}, Bytes{0x90, 1, 2}));
    EXPECT_THAT(Assemble({{0xF0, 0x01, 0xF7}, {0xF0, 0x02}, {0xF7}}),
                ElementsAre(Bytes{0xF0, 0x01, 0xF7}, Bytes{0xF0, 0x02, 0xF7}));
    // A new status before the F7: the unfinished message is kept, not dropped.
    EXPECT_THAT(Assemble({{0xF0, 0x01, 0x02}, {0xB0, 0x07, 0x7F}}),
                ElementsAre(Bytes{0xF0, 0x01, 0x02}, Bytes{0xB0, 0x07, 0x7F}));
    // Never terminated: delivered at the end.
    EXPECT_THAT(Assemble({{0xF0, 0x01}, {0x02}}), ElementsAre(Bytes{0xF0, 0x01, 0x02}));
    // An empty chunk adds nothing, and F0 followed by F7 gives a two-byte message.
    EXPECT_THAT(Assemble({{}, {0xF0}, {0xF7}}), ElementsAre(Bytes{0xF0, 0xF7}));
}

// F0, ten runs of three bytes and F7 make 32 bytes with a cap of 8. Every piece must stay within 8
// bytes and their sum must still be 32, so nothing is lost, and the last piece carries the closing
// F7.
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

// Every hundredth message goes out as two deliveries that must come back joined into one four-byte
// SysEx in its own place; the rest are note-ons. The reader gives up if 5000 ms pass without
// input, and the timestamps must never go backwards.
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

TEST(DeliveryGate, CloseWaitsForADeliveryUnderWayAndTurnsLaterOnesAway) {
    DeliveryGate gate;
    bool ran = false;
    // A gate starts closed: Pass returns false and does not run the callback.
    EXPECT_FALSE(gate.Pass([&] { ran = true; }));  // closed until the port opens
    EXPECT_FALSE(ran);
    gate.Open();

    std::latch inside(1);
    std::atomic<bool> closeReturned{false};
    bool returnedWhileInside = true;
    std::thread api([&] {
        // The callback signals that it is inside, then spins until Close has started. It then
        // records whether Close had already returned, which must be false because Close waits for
        // the delivery.
        EXPECT_TRUE(gate.Pass([&] {
            inside.count_down();
            while (gate.IsOpen()) std::this_thread::yield();  // the closing thread began
            returnedWhileInside = closeReturned.load();
        }));
    });
    inside.wait();
    std::thread closer([&] {
        gate.Close();
        closeReturned = true;
    });
    api.join();
    closer.join();
    EXPECT_FALSE(returnedWhileInside);

    // Once closed, later deliveries are turned away without running.
    EXPECT_FALSE(gate.Pass([&] { ran = true; }));
    EXPECT_FALSE(ran);
    gate.Close();  // nothing under way: returns at once
    gate.Open();
    EXPECT_TRUE(gate.Pass([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

// An input port with an unfinished System Exclusive, whose next delivery stops inside the
// queue's wake-up until the port began to close.
struct StoppedDelivery {
    // Non-owning pointer to the backend that `in` owns; it is valid only while `in` lives.
    FakeMidiBackend* fake;
    std::unique_ptr<MidiPort> in;
    std::latch inside{1};
    std::atomic<bool> closed{false};
    // Starts true so the test fails unless the callback actually ran and saw `closed` still false.
    bool closedWhileInside = true;
    std::thread api;

    // The unfinished SysEx F0 01 02 is delivered before the notify is set. The clock delivered
    // later on the api thread then runs the notify, which holds that thread until the fake stops
    // taking input. The constructor returns only once the callback is inside.
    StoppedDelivery() {
        auto backend = std::make_unique<FakeMidiBackend>(PortDirection::In, std::vector<std::string>{"Keys"});
        fake = backend.get();
        in = std::make_unique<MidiPort>(PortDirection::In, std::move(backend));
        in->ListDevices();
        in->port = 1;
        EXPECT_EQ(in->OpenPort(), OpenResult::Ok);
        fake->Deliver({0xF0, 0x01, 0x02});
        in->SetInputNotify([this] {
            inside.count_down();
            while (fake->TakesInput()) std::this_thread::yield();
            closedWhileInside = closed.load();
        });
        // A clock between the pieces is queued at once, and wakes the owner.
        api = std::thread([this] { fake->Deliver({0xF8}); });
        inside.wait();
    }
    // The closer runs `close` and then sets `closed`. The api thread can finish only after the
    // callback sees the backend stop taking input, so both joins return only after the close has
    // begun.
    void Close(const std::function<void()>& close) {
        std::thread closer([&] {
            close();
            closed = true;
        });
        api.join();
        closer.join();
    }
};

// After the close, the clock comes first and the unfinished SysEx is kept after it. The note
// delivered once the port is closed is not listed.
TEST(MidiInput, ClosingWaitsForAMessageOnItsWayThenKeepsTheUnfinishedOneAfterIt) {
    StoppedDelivery delivery;
    delivery.Close([&] { delivery.in->ClosePort(); });
    EXPECT_FALSE(delivery.closedWhileInside);
    delivery.fake->Deliver({0x90, 0x3C, 0x40});  // after the close: dropped
    std::vector<MidiMessage> got = delivery.in->TakeInput();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].bytes, Bytes{0xF8});
    EXPECT_EQ(got[1].bytes, (Bytes{0xF0, 0x01, 0x02}));
}

// Destroying the port through reset must wait for the stopped callback just as ClosePort does.
TEST(MidiInput, APortDestroyedWhileAMessageIsOnItsWayWaitsForIt) {
    StoppedDelivery delivery;
    delivery.Close([&] { delivery.in.reset(); });
    EXPECT_FALSE(delivery.closedWhileInside);
}

}  // namespace
}  // namespace varnox
