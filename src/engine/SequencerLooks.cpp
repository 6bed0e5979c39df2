/*
 * Shows the sequencers' state: the position text as bar.step counted from 1, and the command
 * controls lit for the state each sequencer is in. Every lit control is redrawn into the frame
 * buffer, and the frame is presented once at the end.
 */
#include <cstdio>

#include "engine/Sequencer.h"

namespace varnox {
namespace {

// Same numbering as the switch in RunSeqCommand.
constexpr int kSeqStop = 1;
constexpr int kSeqPlay = 2;
constexpr int kSeqPause = 3;

// The command control that is on in the sequencer's state.
int CommandShownOn(const StepSequencer& seq) {
    // Pause is checked first, so it wins when both flags are set.
    if (seq.paused) return kSeqPause;
    if (seq.playing) return kSeqPlay;
    return kSeqStop;
}

}  // namespace

std::string SeqPositionText(int bar, int stepInBar) {
    char text[32];
    // Bar 0, step 3 gives "   1.4   ". Two ints fit in 32 bytes with room to spare; a failing
    // snprintf gives an empty string.
    const int n = std::snprintf(text, sizeof text, " %3i.%-3i ", bar + 1, stepInBar + 1);
    return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string SeqPositionText(const StepSequencer& seq) { return SeqPositionText(seq.bar, seq.stepInBar); }

void ShowSeqPosition(const Document& doc, int n, SequencerDisplay& display) {
    // A number outside the table shows nothing.
    if (n < 0 || n >= static_cast<int>(doc.seqs.size())) return;
    display.ShowSeqPosition(n, SeqPositionX(n), SeqPositionText(doc.seqs[static_cast<size_t>(n)]));
}

void RefreshSeqButtons(Document& doc, SequencerDisplay& display) {
    for (Control& control : doc.items) {
        if (control.seqCommand < kSeqStop || control.seqCommand > kSeqPause) continue;
        // Controls numbered below 1 or past the table are skipped and keep their look.
        if (control.seqNumber < 1 || control.seqNumber >= static_cast<int>(doc.seqs.size())) continue;
        const StepSequencer& seq = doc.seqs[static_cast<size_t>(control.seqNumber)];
        control.value = control.seqCommand == CommandShownOn(seq) ? FullScale : 0;
        display.RedrawControl(control);
    }
    // One present after all the redraws, so the frame changes in one piece.
    display.PresentFrame();
}

}  // namespace varnox
