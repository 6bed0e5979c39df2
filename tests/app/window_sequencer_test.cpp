// The sequencers as the window drives them: command buttons, the keys and one timer each.
#include "app/WindowLogicFixture.h"

namespace varnox::test {
namespace {

class WindowSequencer : public WindowLogicTest {
protected:
    // Sequencer 1: two steps per bar, rate 4 (500 ms at 120 bpm), one bar; its track holds
    // a note step that is on and one that is off.
    void TwoStepSequencer() {
        StepSequencer& seq = doc().seqs[1];
        seq.length = 2;
        seq.rate = 4;
        seq.repeat = 1;
        PrepareSequencer(seq);
        Control& on = Button(10, 100, {Template("90 3C 0:7F")});
        Control& off = Button(40, 100, {Template("90 3C 0:7F")});
        on.value = 100000;
        for (Control* step : {&on, &off}) {
            step->seqNumber = 1;
            seq.tracks[0].Append(step);
        }
        seq.maxTrack = 1;
        Control& play = Button(10, 10, {});
        play.seqNumber = 1;
        play.seqCommand = 2;
        Control& stop = Button(40, 10, {});
        stop.seqNumber = 1;
        stop.seqCommand = 1;
        Ready();
    }
};

TEST_F(WindowSequencer, PlayButtonPlaysTheStepsOnTheSequencersTimerUntilTheBarsAreDone) {
    TwoStepSequencer();
    Press(15, 15);
    Release(15, 15);
    EXPECT_EQ(Sent(), Strings{"90 3C 7F"});
    EXPECT_TRUE(form->SequencerRunning(1));
    Fire(499);
    EXPECT_TRUE(Sent().empty());
    Fire(1);
    EXPECT_EQ(Sent(), Strings{"90 3C 00"});
    const int presentsBefore = host.presents;
    Fire(500);  // one bar played: finished
    EXPECT_TRUE(Sent().empty());
    EXPECT_GT(host.presents, presentsBefore);  // the stopped look reaches the screen
    EXPECT_FALSE(form->SequencerRunning(1));
    EXPECT_EQ(doc().items[3].value, 100000);  // the stop button shows stopped
    ASSERT_FALSE(host.surfaceTexts.empty());
    EXPECT_EQ(host.surfaceTexts.front().substr(0, 6), "5,360:");
}

TEST_F(WindowSequencer, KeysPlayPauseAndStopEverySequencer) {
    TwoStepSequencer();
    int key = kKeyReturn;
    form->page().KeyDown(key, 0);
    EXPECT_EQ(key, kKeyNone);
    EXPECT_TRUE(form->SequencerRunning(1));
    key = kKeySpace;
    form->page().KeyDown(key, 0);
    EXPECT_FALSE(form->SequencerRunning(1));
    EXPECT_EQ(doc().seqs[1].paused, 1);
    key = kKeySpace;
    form->page().KeyDown(key, 0);
    EXPECT_TRUE(form->SequencerRunning(1));
    key = kKeyS;
    form->page().KeyDown(key, 0);
    EXPECT_FALSE(form->SequencerRunning(1));
    EXPECT_EQ(doc().seqs[1].playing, 0);
}

}  // namespace
}  // namespace varnox::test
