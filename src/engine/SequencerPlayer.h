#pragma once
// The sequencers' timing thread. Each playing sequencer's steps fall on absolute deadlines,
// step n at t0 + n x step length (a tempo change moves t0 to the step where it takes effect);
// the thread sleeps until the next one, sends that step's messages through the shared output
// at once, and only then queues a note of what it played for the window to show. The
// program's state stays with the window's thread: the timing thread works on copies of the
// step controls that the window refreshes (Follow) whenever they may have changed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "document/Document.h"
#include "engine/MidiSink.h"
#include "engine/StepClock.h"

namespace varnox {

// One step control as the timing thread sees it: its value and the bytes of the messages it
// sends, copied on the window's thread.
struct StepCopy {
    const Control* control = nullptr;  // who it is; read on the window's thread only
    int value = 0;
    std::vector<const MessageTemplate*> templates;  // for the debug log, window's thread only
    std::vector<std::vector<uint8_t>> messages;     // assembled bytes, one entry per message
};

// Copies the control's value and its assembled messages into `copy` (reusing its storage).
void CopyStep(const Control& control, StepCopy& copy);

// Copies of the steps of every track of the sequencer, per track number 0..maxTrack.
std::vector<std::vector<StepCopy>> CopyTracks(const StepSequencer& seq);

// A playing sequencer's position and steps.
struct SequencerRun {
    int length = 0;
    int rate = 0;
    int repeat = 0;
    int tick = 0;
    int stepInBar = 0;
    int bar = 0;
    float period = 0.0f;
    std::vector<int> lastSent;                  // per track, -1 = none
    std::vector<std::vector<StepCopy>> tracks;  // per track number, its steps in table order
};

// A message the timing thread sent, for the debug log and the output light.
struct PlayedMessage {
    const Control* step = nullptr;
    const MessageTemplate* message = nullptr;
    std::vector<uint8_t> bytes;
    SendReceipt receipt;
};

// What one step of a sequencer did, queued for the window.
struct StepPlayed {
    int seq = 0;
    int shownBar = 0;  // the position the step played at
    int shownStepInBar = 0;
    bool finished = false;  // `repeat` bars were done: nothing was sent, the sequencer stopped
    // The position, period and program-wide applied tempo after the step.
    int tick = 0;
    int stepInBar = 0;
    int bar = 0;
    float period = 0.0f;
    float appliedTempo = 0.0f;
    std::vector<std::pair<int, int>> lastSent;  // (track, value) of every step sent
    std::vector<PlayedMessage> messages;
};

class SequencerPlayer {
public:
    // `notify` runs on the timing thread when it queued played steps while none were waiting;
    // the window then calls TakePlayed on its own thread.
    SequencerPlayer(StepClock& clock, StepOutput& output, std::function<void()> notify = {});
    ~SequencerPlayer();
    SequencerPlayer(const SequencerPlayer&) = delete;
    SequencerPlayer& operator=(const SequencerPlayer&) = delete;

    StepOutput& output() { return output_; }

    // The rest is for the window's thread.
    // Plays the run's current step at once, on the calling thread, and the following ones on
    // the timing thread, one step length apart from now on.
    void Start(int seq, SequencerRun run, float tempo, float appliedTempo);
    // No step of `seq` goes out once this returns.
    void Stop(int seq);
    // Stops every sequencer and forgets what was played and not yet taken: the controls are
    // about to go away.
    void Clear();
    bool Running(int seq);
    // Refreshes the copies of the running sequencers' steps and the tempo from the document.
    void Follow(const Document& doc);
    // The steps played since the last call, in the order they were played.
    std::vector<StepPlayed> TakePlayed();

private:
    struct Playing {
        SequencerRun run;
        StepClock::time_point anchor;  // t0: the step where the current step length began
        int64_t stepsSinceAnchor = 0;
        StepClock::time_point next;
    };
    void Loop();
    // Plays the step of `seq` due at `due`; false when the sequencer has finished.
    bool PlayStep(int seq, Playing& playing, StepClock::time_point due, StepClock::time_point now);

    StepClock& clock_;
    StepOutput& output_;
    std::function<void()> notify_;

    std::mutex mutex_;  // guards everything below; held while a step is sent
    std::map<int, Playing> playing_;
    std::vector<StepPlayed> played_;
    float tempo_ = 120.0f;
    float appliedTempo_ = 120.0f;
    bool notifyPending_ = false;
    bool quit_ = false;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace varnox
