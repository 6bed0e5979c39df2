#include "engine/Sequencer.h"

namespace varnox {
namespace {

template <typename Command>
void ForEachDefined(Document& doc, Command command) {
    for (int n = 0; n < kSeqKeyLimit; ++n) {
        if (SeqDefined(doc, n)) command(n);
    }
}

// The window knows a sequencer finished only once it has shown the steps the timing thread
// played; the window timers had nothing waiting.
void CatchUp(Document&, const SequencerOutlets&) {}
void CatchUp(Document& doc, const StepOutlets& outlets) { ShowPlayedSteps(doc, outlets); }

template <typename Outlets>
void RunCommand(Document& doc, const Control& control, const Outlets& outlets) {
    switch (control.seqCommand) {
        case 1: SeqStop(doc, control.seqNumber, outlets); break;
        case 2: SeqPlay(doc, control.seqNumber, outlets); break;
        case 3: SeqPause(doc, control.seqNumber, outlets); break;
        default: break;
    }
}

template <typename Outlets>
void PlayPauseAll(Document& doc, const Outlets& outlets) {
    CatchUp(doc, outlets);
    ForEachDefined(doc, [&](int n) {
        if (doc.seqs[static_cast<size_t>(n)].playing)
            SeqPause(doc, n, outlets);
        else
            SeqPlay(doc, n, outlets);
    });
}

template <typename Outlets>
void PlayAll(Document& doc, const Outlets& outlets) {
    ForEachDefined(doc, [&](int n) { SeqPlay(doc, n, outlets); });
}

template <typename Outlets>
void StopAll(Document& doc, const Outlets& outlets) {
    ForEachDefined(doc, [&](int n) { SeqStop(doc, n, outlets); });
}

}  // namespace

void RunSeqCommand(Document& doc, const Control& control, const SequencerOutlets& outlets) {
    RunCommand(doc, control, outlets);
}
void RunSeqCommand(Document& doc, const Control& control, const StepOutlets& outlets) {
    RunCommand(doc, control, outlets);
}
void SeqPlayPauseAll(Document& doc, const SequencerOutlets& outlets) { PlayPauseAll(doc, outlets); }
void SeqPlayPauseAll(Document& doc, const StepOutlets& outlets) { PlayPauseAll(doc, outlets); }
void SeqPlayAll(Document& doc, const SequencerOutlets& outlets) { PlayAll(doc, outlets); }
void SeqPlayAll(Document& doc, const StepOutlets& outlets) { PlayAll(doc, outlets); }
void SeqStopAll(Document& doc, const SequencerOutlets& outlets) { StopAll(doc, outlets); }
void SeqStopAll(Document& doc, const StepOutlets& outlets) { StopAll(doc, outlets); }

}  // namespace varnox
