/*
 * Turns the keyboard commands and the command controls into calls of SeqStop, SeqPlay and
 * SeqPause. The all-sequencer commands visit every defined sequencer from 0 to kSeqKeyLimit - 1 in
 * ascending order, so one key press reaches each of them once.
 */
#include "engine/Sequencer.h"

namespace varnox {
namespace {

// Undefined numbers are skipped, so a gap in the table costs nothing but the SeqDefined check.
template <typename Command>
void ForEachDefined(Document& doc, Command command) {
    for (int n = 0; n < kSeqKeyLimit; ++n) {
        if (SeqDefined(doc, n)) command(n);
    }
}

}  // namespace

void RunSeqCommand(Document& doc, const Control& control, const SequencerOutlets& outlets) {
    // The numbers match kSeqStop, kSeqPlay and kSeqPause in SequencerLooks.cpp; any other value
    // does nothing.
    switch (control.seqCommand) {
        case 1: SeqStop(doc, control.seqNumber, outlets); break;
        case 2: SeqPlay(doc, control.seqNumber, outlets); break;
        case 3: SeqPause(doc, control.seqNumber, outlets); break;
        default: break;
    }
}

void SeqPlayPauseAll(Document& doc, const SequencerOutlets& outlets) {
    // A sequencer counts as playing until the window has shown the step where it finished.
    ShowPlayedSteps(doc, outlets);
    ForEachDefined(doc, [&](int n) {
        // Read after ShowPlayedSteps, so a sequencer that has finished is played again rather than
        // paused.
        if (doc.seqs[static_cast<size_t>(n)].playing)
            SeqPause(doc, n, outlets);
        else
            SeqPlay(doc, n, outlets);
    });
}

void SeqPlayAll(Document& doc, const SequencerOutlets& outlets) {
    ForEachDefined(doc, [&](int n) { SeqPlay(doc, n, outlets); });
}

void SeqStopAll(Document& doc, const SequencerOutlets& outlets) {
    ForEachDefined(doc, [&](int n) { SeqStop(doc, n, outlets); });
}

}  // namespace varnox
