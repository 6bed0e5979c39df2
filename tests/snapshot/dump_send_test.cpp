/*
 * Tests page and total dumps sent as paced MIDI. DumpPage and DumpAll turn the written snapshot's
 * messages into a run on PacedSend, which sends the first message at once and asks its PaceHost
 * for a step after the event delay. FakePace is a hand-moved clock, and RunSteps fires each step
 * at its due time until no step is asked for. DumpRecorder logs every send with the clock and the
 * sender's busy state, and the outlets' cursor and repaint callbacks append to the same event
 * list. That shared list lets the tests check the order of sends, cursor changes and repaints,
 * along with reset, randomize, logging and failure cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/Assemble.h"
#include "engine/BulkRandom.h"
#include "engine/EngineTestSupport.h"
#include "snapshot/Dump.h"
#include "snapshot/DumpActions.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

using test::RecordingLog;
using test::Template;
using test::TestDocument;

// The window's timer as a dump sees it: a fake clock that moves only when the test runs
// the steps that are due.
struct FakePace : PaceHost {
    int64_t now = 0;
    int64_t stepDue = -1;  // -1: no step asked for
    // One (done, total) pair per progress report, in call order.
    std::vector<std::pair<int64_t, int64_t>> progress;
    int ends = 0;
    int64_t NowMs() override { return now; }
    void StepAfter(int ms) override { stepDue = now + ms; }
    void StopSteps() override { stepDue = -1; }
    void ShowProgress(int64_t done, int64_t total) override { progress.emplace_back(done, total); }
    void RunEnded() override { ++ends; }
};

// Records every send with the state of the dump at that moment.
struct DumpRecorder : MidiSink {
    // Read at each send, to record whether the dump still counted as running at that moment.
    const PacedSend* sender = nullptr;
    const int64_t* clock = nullptr;
    std::vector<std::string> sent;
    std::vector<int64_t> at;
    std::vector<int> pauses;
    std::vector<bool> busyWhileSending;
    std::vector<std::string> events;  // sends and cursor changes in order
    void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) override {
        sent.push_back(test::Hex(bytes, length));
        at.push_back(*clock);
        pauses.push_back(pauseMs);
        busyWhileSending.push_back(sender->running());
        events.push_back("send");
    }
};

struct DumpFixture : ::testing::Test {
    TestDocument t;
    FakePace pace;
    PacedSend sender{pace};
    DumpRecorder sink;
    DumpOutlets outlets;

    // The recorder and outlets point at this fixture's own members, so the wiring is done here
    // after all members exist.
    void SetUp() override {
        sink.sender = &sender;
        sink.clock = &pace.now;
        outlets.out = &sink;
        outlets.eventDelayMs = 7;
        outlets.busyCursor = [this](bool on) { sink.events.push_back(on ? "hourglass" : "cursor"); };
        outlets.repaint = [this] { sink.events.push_back("repaint"); };
    }

    // Fires the timer at each step's time until the run is over.
    void RunSteps(const std::function<void()>& betweenSteps = {}) {
        // The clock jumps straight to the due time, and the request is cleared before Step. That
        // way only a new StepAfter inside the step keeps the loop going.
        while (pace.stepDue >= 0) {
            pace.now = pace.stepDue;
            pace.stepDue = -1;
            sender.Step();
            if (betweenSteps) betweenSteps();
        }
    }

    // The control is assembled after its value is set, so its messages carry the value that a dump
    // sends.
    Control& Fader(const std::string& message, int value, int page = 0) {
        Control& fader = t.Fader({Template(message)});
        fader.page = page;
        fader.value = value;
        AssembleControl(t.doc, fader);
        return fader;
    }
};

TEST_F(DumpFixture, PageDumpSendsTheFieldsOfThePageWithTheEventDelayWhileBusy) {
    // The expected bytes fit value × 128 / 100000, capped at 127: 50000 gives 64 (0x40). The page
    // 1 fader is not part of a page dump.
    Fader("B0 07 0:7F", 50000);
    Fader("B0 08 0:7F", 100000, 1);

    EXPECT_TRUE(DumpPage(t.doc, sender, outlets));
    // The first message goes at once; the dump lasts its event delay after it.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"hourglass", "send"}));
    EXPECT_TRUE(sender.running());
    // The next step is due at 0 + the event delay of 7.
    EXPECT_EQ(pace.stepDue, 7);
    RunSteps();

    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 07 40"}));
    EXPECT_EQ(sink.at, (std::vector<int64_t>{0}));
    EXPECT_EQ(sink.pauses, (std::vector<int>{0}));  // the timer paces, the port never waits
    EXPECT_EQ(sink.busyWhileSending, (std::vector<bool>{true}));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"hourglass", "send", "cursor"}));
    EXPECT_EQ(pace.now, 7);
    EXPECT_FALSE(sender.running());
    EXPECT_EQ(pace.ends, 1);
}

TEST_F(DumpFixture, TotalDumpSendsEveryPageInTableOrderLeavingOutSequencerControls) {
    // The page 2 fader goes out first, so a total dump follows the control table, not page
    // numbers. Controls with a sequencer number are left out.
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

    EXPECT_TRUE(DumpAll(t.doc, sender, outlets));
    RunSteps();
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 01 00", "B0 02 7F", "C0 02"}));
    EXPECT_EQ(sink.at, (std::vector<int64_t>{0, 7, 14}));
    // There are three messages in all, one progress report after each.
    EXPECT_EQ(pace.progress, (std::vector<std::pair<int64_t, int64_t>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(DumpFixture, ChannelMarkedControlGoesOutOncePerChannelWithThatChannelsValue) {
    MessageTemplate marked = Template("B0 07 0:7F");
    marked.usesChannel = 1;
    Control& fader = t.Fader({marked});
    t.doc.channelMarkUsed = 1;
    // The marked message's status gets the channel added, so channel c sends B0 + c with its own
    // stored value.
    for (int c = 0; c < kChannelCount; ++c) fader.channelValues[c] = c * 6250;  // c x 8 in MIDI units
    fader.value = fader.channelValues[0];
    AssembleControl(t.doc, fader);

    DumpPage(t.doc, sender, outlets);
    RunSteps();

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
    EXPECT_TRUE(DumpAll(t.doc, sender, outlets));
    // One try happens right after the start and one after the first step. The second step ends the
    // run, so the count is 2.
    int tries = 0;
    const auto tryAnother = [&] {
        if (!sender.running()) return;
        ++tries;
        EXPECT_FALSE(DumpAll(t.doc, sender, outlets));
        EXPECT_FALSE(DumpPage(t.doc, sender, outlets));
    };
    tryAnother();
    RunSteps(tryAnother);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(sink.sent.size(), 2u);
    EXPECT_FALSE(sender.running());
    EXPECT_TRUE(DumpPage(t.doc, sender, outlets));  // once it is over, the next one starts
}

TEST_F(DumpFixture, StoppingADumpSendsNothingMoreAndRestoresTheCursor) {
    for (int i = 0; i < 5; ++i) Fader("B0 07 0:7F", 0);
    EXPECT_TRUE(DumpPage(t.doc, sender, outlets));
    // One manual step sends the second message. Stop then leaves RunSteps nothing to fire.
    pace.now = pace.stepDue;
    sender.Step();
    sender.Stop();
    RunSteps();
    EXPECT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(sink.events.back(), "cursor");
    EXPECT_EQ(pace.stepDue, -1);
    EXPECT_FALSE(sender.running());
}

// A delay of 0 sends in batches, one batch per timer step, so the window gets its turn
// between them; a delay above the longest is held to it.
TEST_F(DumpFixture, EventDelayPacesEveryMessageInTheSnapshotsOrder) {
    for (int i = 0; i < 200; ++i)
        Fader("B0 " + test::Hex(std::vector<uint8_t>{static_cast<uint8_t>(i % 120)}.data(), 1) + " 0:7F", 0);
    // The expected order comes from the messages of the written snapshot, which is the order a
    // dump must follow.
    const std::vector<std::vector<uint8_t>> expected = DumpMessages(WriteSnapshot(t.doc, {}, true, false));
    ASSERT_EQ(expected.size(), 200u);
    std::vector<std::string> expectedHex;
    for (const auto& m : expected) expectedHex.push_back(test::Hex(m.data(), m.size()));

    struct Case {
        int delay;
        size_t sentAtOnce;
        int64_t lastAt;
    };
    // With a delay of 50 the last of 200 messages goes at 199 × 50 ms. A delay of 100000 is held
    // to kLongestEventDelayMs.
    for (const Case& c : {Case{0, PacedSend::kMostPerStep, 3}, Case{50, 1, 199 * 50},
                          Case{100000, 1, 199 * int64_t{kLongestEventDelayMs}}}) {
        SCOPED_TRACE(c.delay);
        sink.sent.clear();
        sink.at.clear();
        pace.now = 0;
        outlets.eventDelayMs = c.delay;
        ASSERT_TRUE(DumpPage(t.doc, sender, outlets));
        EXPECT_EQ(sink.sent.size(), c.sentAtOnce);
        RunSteps();
        EXPECT_EQ(sink.sent, expectedHex);
        EXPECT_EQ(sink.at.back(), c.lastAt);
        EXPECT_FALSE(sender.running());
    }
}

TEST_F(DumpFixture, AFailingSendStillEndsTheDump) {
    Fader("B0 07 0:7F", 0);
    struct ThrowingSink : MidiSink {
        void SendBytes(const uint8_t*, size_t, int) override { throw std::runtime_error("port gone"); }
    } broken;
    outlets.out = &broken;
    // The exception reaches the caller, but the run is already ended: not running, cursor restored
    // and no step pending.
    EXPECT_THROW(DumpPage(t.doc, sender, outlets), std::runtime_error);
    EXPECT_FALSE(sender.running());
    EXPECT_EQ(sink.events.back(), "cursor");
    EXPECT_EQ(pace.stepDue, -1);
}

TEST_F(DumpFixture, NothingToSendAndNoPortAreQuiet) {
    Control label;
    label.label = t.label;
    label.messages = {Template("B0 07 7F")};
    // The label's message is never sent. DumpAll still returns true and shows the busy cursor,
    // then restores it at once, as it also does with no port.
    AssembleControl(t.doc, t.Add(std::move(label)));  // labels have no fields
    EXPECT_TRUE(DumpAll(t.doc, sender, outlets));
    EXPECT_FALSE(sender.running());
    Fader("B0 07 0:7F", 0);
    outlets.out = nullptr;
    EXPECT_TRUE(DumpAll(t.doc, sender, outlets));
    EXPECT_FALSE(sender.running());
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(sink.events, (std::vector<std::string>{"hourglass", "cursor", "hourglass", "cursor"}));
}

TEST_F(DumpFixture, DebugLogReceivesTheSnapshotBetweenItsMarks) {
    Fader("B0 07 0:7F", 50000);
    RecordingLog log;
    outlets.log = &log;
    DumpAll(t.doc, sender, outlets);
    RunSteps();
    DumpPage(t.doc, sender, outlets);
    RunSteps();

    const std::string snapshot = WriteSnapshot(t.doc, {}, false, false);
    ASSERT_NE(snapshot.find("midi=B0,07,40"), std::string::npos);
    // Each dump writes its title line, then the snapshot text between the DATA and END marks, then
    // a blank line.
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

    // Only controls on the current page take their defaults; the page 1 fader stays at 0. The
    // repaint comes before anything is sent.
    ResetPage(t.doc, sender, outlets);
    RunSteps();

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

    // The value matches the source's number, 75000, which sends as 75000 × 128 / 100000 = 96
    // (0x60).
    RandomizePage(t.doc, random, sender, outlets);
    RunSteps();

    EXPECT_EQ(fader.value, 75000);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 07 60"}));
    // The dump's end restores the cursor, after its last pause.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"hourglass", "repaint", "hourglass", "send", "cursor"}));
}

}  // namespace
}  // namespace varnox
