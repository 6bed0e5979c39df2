/*
 * Turns the play, stop and pause commands of step sequencers into calls on the player, and applies
 * what the timing thread reports back to the document and display. Each report from TakePlayed
 * sets a sequencer's position, period, tempo and last sent values, and passes each sent message on
 * to ReportSent and the debug log. Play, stop and pause first stop the player and show the steps
 * it has already played. Only then do they change the sequencer's state, so an older report cannot
 * override the new state.
 */
#include "engine/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "engine/SendControl.h"

namespace varnox {
namespace {

// These are the seqCommand values of the stop and play controls. When a run finishes on its own,
// stop controls go to FullScale and play controls to 0.
constexpr int kSeqStop = 1;
constexpr int kSeqPlay = 2;

// The sequencer numbered n, or null for a number outside the table (entry 0 is never one).
StepSequencer* Sequencer(Document& doc, int n) {
    // Numbers below 1 and past the table give null, so entry 0 is never used.
    if (n < 1 || n >= static_cast<int>(doc.seqs.size())) return nullptr;
    StepSequencer& seq = doc.seqs[static_cast<size_t>(n)];
    PrepareSequencer(seq);
    return &seq;
}

// Finished on its own: shown stopped.
void ShowFinished(Document& doc, int n, StepSequencer& seq, SequencerDisplay& display) {
    for (Control& control : doc.items) {
        if (control.seqNumber != n) continue;
        if (control.seqCommand != kSeqStop && control.seqCommand != kSeqPlay) continue;
        control.value = control.seqCommand == kSeqStop ? FullScale : 0;
        display.RedrawControl(control);
    }
    // Nothing repaints after a step: the new looks must reach the screen now.
    display.PresentFrame();
    seq.playing = 0;
}

// Play from the start, or resume after a pause: the position to play from.
void PreparePlay(Document& doc, StepSequencer& seq) {
    // A paused sequencer keeps its position and period, so play resumes where it stopped.
    // Otherwise the position returns to the start and the period is taken from the current tempo.
    if (!seq.paused) {
        seq.stepInBar = seq.bar = seq.tick = 0;
        doc.appliedTempo = doc.seqTempo;
        seq.period = SeqPeriod(seq.rate, doc.seqTempo);
    }
    seq.paused = 0;
    // Every track's last sent value is reset to -1 on each play.
    std::fill(seq.lastSent.begin(), seq.lastSent.end(), -1);
}

void ShowPlayed(Document& doc, const StepPlayed& played, const SequencerOutlets& outlets) {
    // A report for a sequencer outside the table is dropped.
    if (played.seq < 1 || played.seq >= static_cast<int>(doc.seqs.size())) return;
    StepSequencer& seq = doc.seqs[static_cast<size_t>(played.seq)];
    outlets.display.ShowSeqPosition(played.seq, SeqPositionX(played.seq),
                                    SeqPositionText(played.shownBar, played.shownStepInBar));
    seq.playing = 1;
    for (const PlayedMessage& sent : played.messages) {
        if (outlets.log && sent.step && sent.message)
            outlets.log->WriteDebugLog(TemplateLogLine(*sent.step, *sent.message));
        // This runs on the window's thread, so the output light and log for each message the
        // timing thread sent are handled here.
        outlets.player.output().ReportSent(sent.receipt, sent.bytes.data(), sent.bytes.size());
    }
    // Track indices are checked against this sequencer's table before storing.
    for (const auto& [track, value] : played.lastSent)
        if (track >= 0 && track < static_cast<int>(seq.lastSent.size()))
            seq.lastSent[static_cast<size_t>(track)] = value;
    // The sequencer takes the position the timing thread reached, so a later pause resumes from
    // there.
    seq.tick = played.tick;
    seq.stepInBar = played.stepInBar;
    seq.bar = played.bar;
    seq.period = played.period;
    doc.appliedTempo = played.appliedTempo;
    if (played.finished) ShowFinished(doc, played.seq, seq, outlets.display);
}

// Stopped or paused: once the steps it played before are shown, nothing more comes.
void Halt(Document& doc, int n, const SequencerOutlets& outlets, int paused) {
    StepSequencer* seq = Sequencer(doc, n);
    if (!seq) return;
    // Stopping and showing the played steps come before setting paused and playing, because
    // ShowPlayed sets playing back to 1.
    outlets.player.Stop(n);
    ShowPlayedSteps(doc, outlets);
    seq->paused = paused;
    seq->playing = 0;
}

}  // namespace

float SeqPeriod(int rate, float tempo) {
    // A rate of 8 at tempo 120 gives 2000 / 8 * 120 / 120 = 250 ms per tick. A rate of 0 counts as
    // 1, and tempo 60 doubles the period.
    const float ticksPerTwoSeconds = static_cast<float>(std::max(rate, 1));
    return (2000.0f / ticksPerTwoSeconds) * 120.0f / tempo;
}

int SeqTimerMs(float period) {
    // Also keeps a zero, negative or endless period (a tempo of 0) from reaching the timer.
    if (!(period >= 1.0f)) return 1;
    if (period >= 2147483647.0f) return 2147483647;
    return static_cast<int>(period);
}

bool SeqDefined(const Document& doc, int n) {
    // Unlike the internal lookup, this accepts entry 0. A sequencer counts as defined when its
    // maxTrack is not zero.
    return n >= 0 && n < static_cast<int>(doc.seqs.size()) && doc.seqs[static_cast<size_t>(n)].maxTrack != 0;
}

SequencerRun MakeSequencerRun(const StepSequencer& seq) {
    SequencerRun run;
    run.length = seq.length;
    run.rate = seq.rate;
    run.repeat = seq.repeat;
    run.tick = seq.tick;
    run.stepInBar = seq.stepInBar;
    run.bar = seq.bar;
    run.period = seq.period;
    run.tracks = CopyTracks(seq);
    // The last sent values are sized to the copied tracks. Tracks the sequencer holds no value for
    // start at -1.
    run.lastSent.assign(run.tracks.size(), -1);
    for (size_t t = 0; t < run.tracks.size() && t < seq.lastSent.size(); ++t) run.lastSent[t] = seq.lastSent[t];
    return run;
}

void SeqPlay(Document& doc, int n, const SequencerOutlets& outlets) {
    StepSequencer* seq = Sequencer(doc, n);
    if (!seq) return;
    outlets.player.Stop(n);
    // Steps reported by the stopped run are shown before the position is reset, and again after
    // Start for any step reported by then.
    ShowPlayedSteps(doc, outlets);
    PreparePlay(doc, *seq);
    outlets.player.Start(n, MakeSequencerRun(*seq), doc.seqTempo, doc.appliedTempo);
    ShowPlayedSteps(doc, outlets);
}

void SeqStop(Document& doc, int n, const SequencerOutlets& outlets) { Halt(doc, n, outlets, 0); }

void SeqPause(Document& doc, int n, const SequencerOutlets& outlets) { Halt(doc, n, outlets, 1); }

void ShowPlayedSteps(Document& doc, const SequencerOutlets& outlets) {
    for (const StepPlayed& played : outlets.player.TakePlayed()) ShowPlayed(doc, played, outlets);
    // Follow is called after every report has been applied to the document.
    outlets.player.Follow(doc);
}

}  // namespace varnox
