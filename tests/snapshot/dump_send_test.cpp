#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Assemble.h"
#include "engine/BulkRandom.h"
#include "engine/EngineTestSupport.h"
#include "snapshot/Dump.h"
#include "snapshot/DumpActions.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

using test::RecordingLog;
using test::Template;
using test::TestDocument;

// Records every send with the state of the dump at that moment.
struct DumpRecorder : MidiSink {
    const bool* busy = nullptr;
    std::vector<std::string> sent;
    std::vector<int> pauses;
    std::vector<bool> busyWhileSending;
    std::vector<std::string> events;  // sends, pumps and cursor changes in order
    void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) override {
        sent.push_back(test::Hex(bytes, length));
        pauses.push_back(pauseMs);
        busyWhileSending.push_back(busy && *busy);
        events.push_back("send");
    }
};

struct DumpFixture : ::testing::Test {
    TestDocument t;
    DumpRecorder sink;
    bool dumpBusy = false;
    DumpOutlets outlets;

    void SetUp() override {
        sink.busy = &dumpBusy;
        outlets.out = &sink;
        outlets.eventDelayMs = 7;
        outlets.pump = [this] { sink.events.push_back("pump"); };
        outlets.busyCursor = [this](bool on) { sink.events.push_back(on ? "hourglass" : "cursor"); };
        outlets.repaint = [this] { sink.events.push_back("repaint"); };
    }

    Control& Fader(const std::string& message, int value, int page = 0) {
        Control& fader = t.Fader({Template(message)});
        fader.page = page;
        fader.value = value;
        AssembleControl(t.doc, fader);
        return fader;
    }
};

TEST_F(DumpFixture, PageDumpSendsTheFieldsOfThePageWithTheEventDelayWhileBusy) {
    Fader("B0 07 0:7F", 50000);
    Fader("B0 08 0:7F", 100000, 1);

    EXPECT_TRUE(DumpPage(t.doc, dumpBusy, outlets));

    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 07 40"}));
    EXPECT_EQ(sink.pauses, (std::vector<int>{7}));
    EXPECT_EQ(sink.busyWhileSending, (std::vector<bool>{true}));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"hourglass", "send", "pump", "cursor"}));
    EXPECT_FALSE(dumpBusy);
}

TEST_F(DumpFixture, TotalDumpSendsEveryPageInTableOrderLeavingOutSequencerControls) {
    Fader("B0 01 0:7F", 0, 2);
    Fader("B0 02 0:7F", 100000, 0);
    Control& step = Fader("90 3C 0:7F", 100000);
    step.seqNumber = 1;
    Control& play = t.Button({Template("FA")});
    play.seqNumber = 1;
    play.seqCommand = 2;
    // Of a radio group only the button that is on goes out.
    Control& off = t.Button({Template("C0 01")});
    off.radioGroup = 3;
    Control& on = t.Button({Template("C0 02")});
    on.radioGroup = 3;
    on.value = 100000;
    for (Control* item : {&play, &off, &on}) AssembleControl(t.doc, *item);

    EXPECT_TRUE(DumpAll(t.doc, dumpBusy, outlets));
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 01 00", "B0 02 7F", "C0 02"}));
    EXPECT_EQ(sink.pauses, (std::vector<int>(3, 7)));
}

TEST_F(DumpFixture, ChannelMarkedControlGoesOutOncePerChannelWithThatChannelsValue) {
    MessageTemplate marked = Template("B0 07 0:7F");
    marked.usesChannel = 1;
    Control& fader = t.Fader({marked});
    t.doc.channelMarkUsed = 1;
    for (int c = 0; c < kChannelCount; ++c) fader.channelValues[c] = c * 6250;  // c x 8 in MIDI units
    fader.value = fader.channelValues[0];
    AssembleControl(t.doc, fader);

    DumpPage(t.doc, dumpBusy, outlets);

    std::vector<std::string> expected;
    for (int c = 0; c < kChannelCount; ++c) {
        expected.push_back(test::Hex(
            std::vector<uint8_t>{static_cast<uint8_t>(0xB0 + c), 0x07, static_cast<uint8_t>(c * 8)}.data(), 3));
    }
    EXPECT_EQ(sink.sent, expected);
}

TEST_F(DumpFixture, ADumpStartedDuringADumpDoesNothing) {
    Fader("B0 07 0:7F", 0);
    Fader("B0 08 0:7F", 0);
    int nested = 0;
    outlets.pump = [&] {
        ++nested;
        EXPECT_FALSE(DumpAll(t.doc, dumpBusy, outlets));
        EXPECT_FALSE(DumpPage(t.doc, dumpBusy, outlets));
    };
    EXPECT_TRUE(DumpAll(t.doc, dumpBusy, outlets));
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(sink.sent.size(), 2u);
    EXPECT_FALSE(dumpBusy);
}

TEST_F(DumpFixture, AFailingSendStillEndsTheDump) {
    Fader("B0 07 0:7F", 0);
    struct ThrowingSink : MidiSink {
        void SendBytes(const uint8_t*, size_t, int) override { throw std::runtime_error("port gone"); }
    } broken;
    outlets.out = &broken;
    EXPECT_THROW(DumpPage(t.doc, dumpBusy, outlets), std::runtime_error);
    EXPECT_FALSE(dumpBusy);
    EXPECT_EQ(sink.events.back(), "cursor");
}

TEST_F(DumpFixture, NothingToSendAndNoPortAreQuiet) {
    Control label;
    label.label = t.label;
    label.messages = {Template("B0 07 7F")};
    AssembleControl(t.doc, t.Add(std::move(label)));  // labels have no fields
    EXPECT_TRUE(DumpAll(t.doc, dumpBusy, outlets));
    Fader("B0 07 0:7F", 0);
    outlets.out = nullptr;
    EXPECT_TRUE(DumpAll(t.doc, dumpBusy, outlets));
    EXPECT_TRUE(sink.sent.empty());
}

TEST_F(DumpFixture, DebugLogReceivesTheSnapshotBetweenItsMarks) {
    Fader("B0 07 0:7F", 50000);
    RecordingLog log;
    outlets.log = &log;
    DumpAll(t.doc, dumpBusy, outlets);
    DumpPage(t.doc, dumpBusy, outlets);

    const std::string snapshot = WriteSnapshot(t.doc, {}, false, false);
    ASSERT_NE(snapshot.find("midi=B0,07,40"), std::string::npos);
    EXPECT_EQ(log.text, "\r\n------------ TOTAL DUMP ALL --------------\r\n--------SNAP DATA-------\r\n" + snapshot +
                            "--------SNAP END-------\r\n\r\n"
                            "\r\n------------ DUMP PAGE --------------\r\n--------SNAP DATA-------\r\n" +
                            snapshot + "--------SNAP END-------\r\n\r\n");
}

TEST_F(DumpFixture, ResetRestoresThePageDefaultsAndDumpsIt) {
    Control& fader = Fader("B0 07 0:7F", 0);
    fader.defaultValue = 100000;
    Control& other = Fader("B0 08 0:7F", 0, 1);
    other.defaultValue = 100000;

    ResetPage(t.doc, dumpBusy, outlets);

    EXPECT_EQ(fader.value, 100000);
    EXPECT_EQ(other.value, 0);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 07 7F"}));
    EXPECT_EQ(sink.events.front(), "repaint");
}

TEST_F(DumpFixture, RandomRepaintsThenDumpsThePageItChanged) {
    Control& fader = Fader("B0 07 0:7F", 0);
    struct Fixed : RandomSource {
        uint32_t Next() override { return 75000; }
    } random;

    RandomizePage(t.doc, random, dumpBusy, outlets);

    EXPECT_EQ(fader.value, 75000);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 07 60"}));
    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"hourglass", "repaint", "hourglass", "send", "pump", "cursor", "cursor"}));
}

}  // namespace
}  // namespace varnox
