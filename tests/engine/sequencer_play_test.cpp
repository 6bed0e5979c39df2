#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"
#include "engine/FakeStepClock.h"
#include "engine/Sequencer.h"

namespace varnox {
namespace {

using test::FakeStepClock;
using test::Hex;
using test::Template;
using test::TestDocument;

// The timing thread on a fake clock: steps go out when the test advances the time, each at
// its due millisecond, and the window (the test) hears of them after each deadline. The
// output and the display note the time of what they receive.
struct TimedOutput : StepOutput {
    FakeStepClock* clock = nullptr;
    std::vector<std::string> sent;  // "@500 B0 07 10", written on the timing thread
    int reported = 0;
    SendReceipt SendNow(const uint8_t* bytes, size_t length) override {
        sent.push_back(std::string("@").append(std::to_string(clock->NowMs())) + " " + Hex(bytes, length));
        return SendReceipt{true, true, 0, {}};
    }
    void ReportSent(const SendReceipt&, const uint8_t*, size_t) override { ++reported; }
};

struct FakeSequencerDisplay : SequencerDisplay {
    FakeStepClock* clock = nullptr;
    std::vector<std::string> positions;           // "1 x=5 '   1.1   '"
    std::map<int, std::vector<int64_t>> shownAt;  // per sequencer, when each position was shown
    std::vector<Control*> redrawn;
    int frames = 0;
    void ShowSeqPosition(int seq, int x, std::string_view text) override {
        positions.push_back(std::to_string(seq) + " x=" + std::to_string(x) + " '" + std::string(text) + "'");
        shownAt[seq].push_back(clock->NowMs());
    }
    void RedrawControl(Control& control) override { redrawn.push_back(&control); }
    void PresentFrame() override { ++frames; }
};

// A document with sequencers and the fake window around it.
struct SequencerBench {
    TestDocument t;
    FakeStepClock clock;
    TimedOutput output;
    FakeSequencerDisplay display;
    int notified = 0;  // atomic enough: read only after the thread sleeps again
    SequencerPlayer player{clock, output, [this] { ++notified; }};
    SequencerOutlets outlets{player, display, nullptr};

    SequencerBench() {
        output.clock = &clock;
        display.clock = &clock;
        clock.afterStep = [this] { ShowPlayedSteps(t.doc, outlets); };
    }

    StepSequencer& Sequencer(int n, int length, int rate, int repeat) {
        StepSequencer& seq = t.doc.seqs[static_cast<size_t>(n)];
        PrepareSequencer(seq);
        seq.length = length;
        seq.rate = rate;
        seq.repeat = repeat;
        return seq;
    }
    // A fader step sending "B0 <cc> v" with v the given MIDI value.
    Control& Step(int n, int track, int cc, int midi) {
        Control& fader = t.Fader({Template("B0 " + HexByte(cc) + " 0:7F")});
        SetMidi(fader, midi);
        fader.seqNumber = n;
        fader.seqTrack = track;
        t.doc.seqs[static_cast<size_t>(n)].tracks[static_cast<size_t>(track)].Append(&fader);
        if (t.doc.seqs[static_cast<size_t>(n)].maxTrack < track) t.doc.seqs[static_cast<size_t>(n)].maxTrack = track;
        return fader;
    }
    static void SetMidi(Control& fader, int midi) { fader.value = midi * 100000 / 128; }
    Control& Command(int n, int command) {
        Control& button = t.Button({Template("FA")});
        button.seqNumber = n;
        button.seqCommand = command;
        return button;
    }
    void AssembleAll() {
        for (Control& item : t.doc.items) AssembleControl(t.doc, item);
    }

    // The window shows what was played (and hands on its changes), then the time moves on to
    // `until`, every step at its due time.
    void RunUntil(int64_t until) {
        ShowPlayedSteps(t.doc, outlets);
        clock.AdvanceTo(until);
    }

    static std::string HexByte(int v) {
        const uint8_t b = static_cast<uint8_t>(v);
        return Hex(&b, 1);
    }
};

using Strings = std::vector<std::string>;
using Times = std::vector<int64_t>;

TEST(SeqPeriod, TicksPerTwoSecondsAtTempo120) {
    struct Case {
        int rate;
        float tempo;
        int timerMs;
    };
    for (const Case& c : {Case{4, 120, 500}, Case{16, 120, 125}, Case{3, 120, 666}, Case{4, 60, 1000}, Case{64, 500, 7},
                          Case{0, 120, 2000} /* rate 0 counts as 1 */}) {
        EXPECT_EQ(SeqTimerMs(SeqPeriod(c.rate, c.tempo)), c.timerMs) << c.rate << " at " << c.tempo;
    }
    EXPECT_EQ(SeqTimerMs(0.4f), 1);
    EXPECT_EQ(SeqTimerMs(SeqPeriod(4, 0.0f)), 2147483647);
    EXPECT_EQ(SeqTimerMs(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(SeqPositionText, BarRightAlignedAndStepLeftAlignedInThreeColumns) {
    StepSequencer seq;
    EXPECT_EQ(SeqPositionText(seq), "   1.1   ");
    seq.bar = 9;
    seq.stepInBar = 11;
    EXPECT_EQ(SeqPositionText(seq), "  10.12  ");
    EXPECT_EQ(SeqPositionX(1), 5);
    EXPECT_EQ(SeqPositionX(2), 55);
}

TEST(SeqTick, TwoBarsPlayTheRightStepsAtTheRightTimesThenStop) {
    SequencerBench b;
    b.Sequencer(1, 4, 4, 2);  // 4 steps a bar, 500 ms a tick, 2 bars
    for (int v : {10, 20, 30, 40}) b.Step(1, 1, 7, v);
    for (int v : {5, 6}) b.Step(1, 2, 8, v);  // a shorter track cycles on its own
    Control& stop = b.Command(1, 1);
    Control& play = b.Command(1, 2);
    play.value = 100000;
    b.AssembleAll();

    SeqPlay(b.t.doc, 1, b.outlets);
    b.RunUntil(6000);

    Strings expected;
    const int bytes[4] = {0x0A, 0x14, 0x1E, 0x28};
    for (int tick = 0; tick < 8; ++tick) {
        const std::string at = std::string("@").append(std::to_string(tick * 500));
        expected.push_back(at + " B0 07 " + SequencerBench::HexByte(bytes[tick % 4]));
        expected.push_back(at + " B0 08 " + SequencerBench::HexByte(5 + tick % 2));
    }
    EXPECT_EQ(b.output.sent, expected);
    // A step every 500 ms from 0; the ninth finds both bars played and stops the sequencer.
    EXPECT_EQ(b.display.shownAt[1], (Times{0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000}));
    EXPECT_FALSE(b.player.Running(1));
    ASSERT_EQ(b.display.positions.size(), 9u);
    EXPECT_EQ(b.display.positions[0], "1 x=5 '   1.1   '");
    EXPECT_EQ(b.display.positions[5], "1 x=5 '   2.2   '");
    EXPECT_EQ(b.display.positions[8], "1 x=5 '   3.1   '");
    // Finished on its own: shown stopped.
    EXPECT_EQ(stop.value, 100000);
    EXPECT_EQ(play.value, 0);
    EXPECT_EQ(b.display.redrawn, (std::vector<Control*>{&stop, &play}));
    EXPECT_EQ(b.display.frames, 1);  // and put on the screen
    EXPECT_EQ(b.t.doc.seqs[1].playing, 0);
}

TEST(SeqTick, SixteenStepsAtRateSixteenStopAfterThirtyTwoTicks) {
    SequencerBench b;
    b.Sequencer(1, 16, 16, 2);
    b.Step(1, 1, 7, 1);
    b.Step(1, 1, 7, 2);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    b.RunUntil(10000);
    ASSERT_EQ(b.output.sent.size(), 32u);
    EXPECT_EQ(b.output.sent[1], "@125 B0 07 02");
    EXPECT_EQ(b.output.sent[31], "@3875 B0 07 02");
    ASSERT_EQ(b.display.shownAt[1].size(), 33u);
    EXPECT_EQ(b.display.shownAt[1][1], 125);
    EXPECT_EQ(b.display.shownAt[1].back(), 4000);  // finished, not one step later
    EXPECT_FALSE(b.player.Running(1));
}

TEST(SeqTick, OnlyStepsThatDifferFromTheLastSentGoOut) {
    SequencerBench b;
    b.Sequencer(1, 8, 4, 2);
    for (int v : {10, 10, 20, 20, 20, 30, 10, 10}) b.Step(1, 1, 7, v);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    b.RunUntil(7999);
    // The second bar starts on 10 again, the value last sent: silent until the 20.
    EXPECT_EQ(b.output.sent, (Strings{"@0 B0 07 0A", "@1000 B0 07 14", "@2500 B0 07 1E", "@3000 B0 07 0A",
                                      "@5000 B0 07 14", "@6500 B0 07 1E", "@7000 B0 07 0A"}));
}

TEST(SeqTick, ATempoChangeTakesEffectFromTheNextTickOnEverySequencer) {
    SequencerBench b;
    b.Sequencer(1, 4, 4, 100);
    b.Sequencer(2, 4, 2, 100);
    b.Step(1, 1, 7, 1);
    b.Step(2, 1, 8, 1);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    SeqPlay(b.t.doc, 2, b.outlets);
    b.RunUntil(1200);
    b.t.doc.seqTempo = 60.0f;  // the tempo control was drawn at its new value
    b.RunUntil(6000);
    // Each sequencer plays its next step at the old length, then the new one counts from there.
    EXPECT_EQ(b.display.shownAt[1], (Times{0, 500, 1000, 1500, 2500, 3500, 4500, 5500}));
    EXPECT_EQ(b.display.shownAt[2], (Times{0, 1000, 2000, 4000, 6000}));
    EXPECT_FLOAT_EQ(b.t.doc.appliedTempo, 60.0f);
    EXPECT_EQ(b.t.doc.seqs[1].tick, 8);  // 0, 500, 1000, 1500, 2500, 3500, 4500, 5500
    EXPECT_EQ(b.t.doc.seqs[2].tick, 5);  // 0, 1000, 2000, 4000, 6000
}

TEST(SeqPlay, PauseResumesWhereItStoppedAndStopStartsAgainAtOneOne) {
    SequencerBench b;
    b.Sequencer(1, 4, 4, 8);
    b.Step(1, 1, 7, 9);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    b.RunUntil(1200);  // ticks at 0, 500, 1000
    SeqPause(b.t.doc, 1, b.outlets);
    EXPECT_EQ(b.t.doc.seqs[1].paused, 1);
    EXPECT_EQ(b.t.doc.seqs[1].playing, 0);
    b.RunUntil(3000);
    EXPECT_EQ(b.display.positions.size(), 3u);

    SeqPlay(b.t.doc, 1, b.outlets);
    EXPECT_EQ(b.display.positions.back(), "1 x=5 '   1.4   '");
    // Playing again forgets what was sent: the unchanged step goes out once more.
    EXPECT_EQ(b.output.sent, (Strings{"@0 B0 07 09", "@3000 B0 07 09"}));
    EXPECT_TRUE(b.player.Running(1));

    SeqStop(b.t.doc, 1, b.outlets);
    EXPECT_FALSE(b.player.Running(1));
    EXPECT_EQ(b.t.doc.seqs[1].playing, 0);
    EXPECT_EQ(b.t.doc.seqs[1].paused, 0);
    SeqPlay(b.t.doc, 1, b.outlets);
    EXPECT_EQ(b.display.positions.back(), "1 x=5 '   1.1   '");
}

TEST(SeqPlay, RepeatZeroFinishesAtTheFirstTickAndLeavesNoTimerRunning) {
    SequencerBench b;
    b.Sequencer(1, 0, 0, 0);  // a sequencer line without its numbers
    b.Step(1, 1, 7, 9);
    Control& stop = b.Command(1, 1);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    EXPECT_TRUE(b.output.sent.empty());
    EXPECT_FALSE(b.player.Running(1));
    EXPECT_EQ(stop.value, 100000);
    EXPECT_EQ(b.display.positions, (Strings{"1 x=5 '   1.1   '"}));
}

TEST(SeqKeys, SpacePausesPlayingSequencersAndStartsTheOthersFromTheBeginning) {
    SequencerBench b;
    b.Sequencer(1, 2, 4, 1);
    b.Sequencer(2, 4, 4, 8);
    b.Sequencer(3, 4, 4, 8);  // no tracks: not defined, the keys pass it by
    b.Step(1, 1, 7, 1);
    b.Step(2, 1, 8, 1);
    b.AssembleAll();
    SeqPlayAll(b.t.doc, b.outlets);
    EXPECT_EQ(b.t.doc.seqs[3].playing, 0);
    b.RunUntil(1200);  // 1 finished at 1000 (one bar of two steps), 2 still plays
    EXPECT_EQ(b.t.doc.seqs[1].playing, 0);
    EXPECT_EQ(b.t.doc.seqs[2].playing, 1);

    SeqPlayPauseAll(b.t.doc, b.outlets);
    EXPECT_EQ(b.t.doc.seqs[1].playing, 1);  // started again at 1.1
    EXPECT_EQ(b.t.doc.seqs[1].tick, 1);
    EXPECT_EQ(b.t.doc.seqs[2].paused, 1);

    SeqPlayAll(b.t.doc, b.outlets);
    SeqPlayPauseAll(b.t.doc, b.outlets);  // both playing: both pause
    EXPECT_EQ(b.t.doc.seqs[1].paused, 1);
    EXPECT_EQ(b.t.doc.seqs[2].paused, 1);
    EXPECT_FALSE(b.player.Running(1) || b.player.Running(2));

    SeqStopAll(b.t.doc, b.outlets);
    EXPECT_EQ(b.t.doc.seqs[1].paused + b.t.doc.seqs[2].paused, 0);
}

TEST(RefreshSeqButtons, OnlyTheCommandOfTheSequencersStateIsOn) {
    SequencerBench b;
    b.Sequencer(1, 4, 4, 8);
    b.Sequencer(2, 4, 4, 8);
    b.Step(1, 1, 7, 1);
    b.Step(2, 1, 8, 1);
    Control* buttons[3][3];  // [sequencer][command - 1]
    for (int n = 1; n <= 2; ++n)
        for (int c = 1; c <= 3; ++c) buttons[n][c - 1] = &b.Command(n, c);
    b.AssembleAll();

    auto looks = [&](int n) {
        std::string on;
        for (int c = 0; c < 3; ++c) on += buttons[n][c]->value == FullScale ? '1' : '0';
        return on;
    };
    RunSeqCommand(b.t.doc, *buttons[1][1], b.outlets);  // play 1
    RunSeqCommand(b.t.doc, *buttons[2][1], b.outlets);  // play 2
    RunSeqCommand(b.t.doc, *buttons[2][2], b.outlets);  // pause 2
    RefreshSeqButtons(b.t.doc, b.display);
    EXPECT_EQ(looks(1), "010");
    EXPECT_EQ(looks(2), "001");
    RunSeqCommand(b.t.doc, *buttons[1][0], b.outlets);  // stop 1
    RefreshSeqButtons(b.t.doc, b.display);
    EXPECT_EQ(looks(1), "100");
    EXPECT_EQ(b.display.redrawn.size(), 12u);
    EXPECT_EQ(b.display.frames, 2);
    EXPECT_TRUE(b.output.sent.size() == 2u);  // the commands themselves never send
}

TEST(SequencerPlayer, StepsGoOutOnTimeWhileTheWindowIsBusyAndAreShownAfterwardsInOrder) {
    SequencerBench b;
    b.clock.afterStep = nullptr;  // the window does not get round to it during the run
    b.Sequencer(1, 4, 4, 1);
    for (int v : {1, 2, 3, 4}) b.Step(1, 1, 7, v);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    b.clock.AdvanceTo(2000);
    EXPECT_EQ(b.output.sent, (Strings{"@0 B0 07 01", "@500 B0 07 02", "@1000 B0 07 03", "@1500 B0 07 04"}));
    EXPECT_EQ(b.notified, 1);  // once, for everything the window had not yet taken
    EXPECT_EQ(b.display.positions.size(), 1u);
    EXPECT_EQ(b.t.doc.seqs[1].playing, 1);

    ShowPlayedSteps(b.t.doc, b.outlets);
    EXPECT_EQ(b.display.positions, (Strings{"1 x=5 '   1.1   '", "1 x=5 '   1.2   '", "1 x=5 '   1.3   '",
                                            "1 x=5 '   1.4   '", "1 x=5 '   2.1   '"}));
    EXPECT_EQ(b.output.reported, 4);  // every send is lit and logged on the window's thread
    EXPECT_EQ(b.t.doc.seqs[1].playing, 0);
    EXPECT_EQ(b.t.doc.seqs[1].tick, 4);
    EXPECT_EQ(b.t.doc.seqs[1].lastSent[1], b.t.doc.seqs[1].tracks[1].items[3]->value);
}

TEST(SequencerPlayer, AStepChangedWhilePlayingGoesOutAtItsNextTurn) {
    SequencerBench b;
    b.Sequencer(1, 2, 4, 4);
    Control& first = b.Step(1, 1, 7, 10);
    b.Step(1, 1, 7, 20);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    b.RunUntil(700);
    SequencerBench::SetMidi(first, 30);  // dragged while the second step plays
    AssembleControl(b.t.doc, first);
    b.RunUntil(1000);
    EXPECT_EQ(b.output.sent, (Strings{"@0 B0 07 0A", "@500 B0 07 14", "@1000 B0 07 1E"}));
}

TEST(SequencerPlayer, DeadlinesAreAbsoluteAndALongStallMovesTheGridInsteadOfBunchingSteps) {
    SequencerBench b;
    b.Sequencer(1, 64, 4, 1);
    for (int v = 1; v <= 8; ++v) b.Step(1, 1, 7, v);
    b.AssembleAll();
    SeqPlay(b.t.doc, 1, b.outlets);
    b.clock.JumpTo(700);   // woken 200 ms late for the step due at 500
    b.RunUntil(1500);      // the next ones keep to 1000 and 1500
    b.clock.JumpTo(2600);  // the step due at 2000 comes more than a step late
    b.RunUntil(3100);
    EXPECT_EQ(b.output.sent, (Strings{"@0 B0 07 01", "@700 B0 07 02", "@1000 B0 07 03", "@1500 B0 07 04",
                                      "@2600 B0 07 05", "@3100 B0 07 06"}));
}

TEST(SequencerPlayer, NothingGoesOutAfterStopOrWhenTheDocumentIsCleared) {
    SequencerBench b;
    b.Sequencer(1, 4, 4, 8);
    b.Sequencer(2, 4, 4, 8);
    b.Step(1, 1, 7, 1);
    b.Step(1, 1, 7, 2);
    b.Step(2, 1, 8, 1);
    b.Step(2, 1, 8, 2);
    b.AssembleAll();
    SeqPlayAll(b.t.doc, b.outlets);
    b.RunUntil(600);
    SeqStop(b.t.doc, 1, b.outlets);
    b.RunUntil(1200);
    b.player.Clear();
    b.RunUntil(5000);
    EXPECT_EQ(b.output.sent,
              (Strings{"@0 B0 07 01", "@0 B0 08 01", "@500 B0 07 02", "@500 B0 08 02", "@1000 B0 08 01"}));
    EXPECT_FALSE(b.player.Running(2));
}

}  // namespace
}  // namespace varnox
