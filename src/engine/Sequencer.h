#pragma once
// Step sequencers: play, pause and stop on the window's thread; the timing thread
// (SequencerPlayer) plays the steps, and the window shows what it played.
#include <string>
#include <string_view>

#include "document/Document.h"
#include "engine/MidiSink.h"
#include "engine/SequencerPlayer.h"

namespace varnox {

// Sequencer numbers the keyboard commands consider (0..kSeqKeyLimit - 1).
inline constexpr int kSeqKeyLimit = 512;
// The position display stands this many pixels above the bottom of the client area.
inline constexpr int kSeqPositionBottomOffset = 40;

class SequencerDisplay {
public:
    virtual ~SequencerDisplay() = default;
    // Writes `text` straight onto the page surface at (x, client height -
    // kSeqPositionBottomOffset) with the surface's current font; the next repaint removes it.
    virtual void ShowSeqPosition(int seq, int x, std::string_view text) = 0;
    // Draws the control at its value into the frame buffer.
    virtual void RedrawControl(Control& control) = 0;
    // Copies the finished frame buffer to the page surface.
    virtual void PresentFrame() = 0;
};

// The sequencers on the timing thread: it plays the steps, the window shows them.
struct SequencerOutlets {
    SequencerPlayer& player;
    SequencerDisplay& display;
    DebugSink* log = nullptr;  // the debug log while the Debug menu is checked, else null
};

// Tick period in milliseconds: (2000 / rate) x 120 / tempo; a rate below 1 counts as 1.
float SeqPeriod(int rate, float tempo);
// The whole milliseconds the timer is set to: the period truncated, at least 1.
int SeqTimerMs(float period);

// A sequencer is defined when it has tracks (maxTrack != 0).
bool SeqDefined(const Document& doc, int n);

// Play: a stopped (or finished) sequencer starts at bar 1, step 1; a paused one resumes.
// The first step is played at once, the following ones by the timing thread. Stop and pause
// show what the timing thread played before; nothing of n goes out after they return.
void SeqPlay(Document& doc, int n, const SequencerOutlets& outlets);
void SeqStop(Document& doc, int n, const SequencerOutlets& outlets);
void SeqPause(Document& doc, int n, const SequencerOutlets& outlets);

// On the window's thread, after the timing thread played steps: shows each step's position,
// notes what it sent (debug log, output light) and, for a sequencer that finished, shows it
// stopped. Then refreshes the timing thread's copies of the steps and the tempo.
void ShowPlayedSteps(Document& doc, const SequencerOutlets& outlets);
// A copy of sequencer n's position and steps for the timing thread.
SequencerRun MakeSequencerRun(const StepSequencer& seq);

// " %3i.%-3i ": bar and step, both counted from 1.
std::string SeqPositionText(const StepSequencer& seq);
std::string SeqPositionText(int bar, int stepInBar);
// The position display's x: 50 n - 45.
inline int SeqPositionX(int n) { return 50 * n - 45; }
void ShowSeqPosition(const Document& doc, int n, SequencerDisplay& display);

// Puts every stop / play / pause control in the look of its sequencer's state (only the
// pause control on while paused, only play while playing, only stop while stopped), redraws
// them and presents the frame.
void RefreshSeqButtons(Document& doc, SequencerDisplay& display);

// A pressed command control (seq_stop, seq_play, seq_pause) runs its command.
void RunSeqCommand(Document& doc, const Control& control, const SequencerOutlets& outlets);

// The keys, on every defined sequencer: Space pauses a playing one and plays the others,
// Enter / P play, S stops. The caller then runs RefreshSeqButtons and repaints the page.
void SeqPlayPauseAll(Document& doc, const SequencerOutlets& outlets);
void SeqPlayAll(Document& doc, const SequencerOutlets& outlets);
void SeqStopAll(Document& doc, const SequencerOutlets& outlets);

}  // namespace varnox
