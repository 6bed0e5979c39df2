#include "engine/SequencerPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/SendControl.h"
#include "engine/Sequencer.h"

namespace varnox {
namespace {

using Clock = std::chrono::steady_clock;

// The time from t0 to step `steps`, or nothing for a period that never elapses. A period
// below a millisecond (or not a number) counts as one, as the window timers had it.
bool StepsAfterAnchor(float period, int64_t steps, Clock::duration& span) {
    double ms = period >= 1.0f ? static_cast<double>(period) : 1.0;
    if (!std::isfinite(ms) || ms > 2147483647.0) return false;
    span = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms * steps));
    return true;
}

}  // namespace

void CopyStep(const Control& control, StepCopy& copy) {
    copy.control = &control;
    copy.value = control.value;
    copy.templates.clear();
    MessagesToSend(control, copy.templates);
    copy.messages.resize(copy.templates.size());
    for (size_t i = 0; i < copy.templates.size(); ++i) {
        const MessageTemplate& message = *copy.templates[i];
        const size_t length =
            static_cast<size_t>(std::clamp(message.outLength, 0, static_cast<int>(message.out.size())));
        copy.messages[i].assign(message.out.begin(), message.out.begin() + static_cast<std::ptrdiff_t>(length));
    }
}

std::vector<std::vector<StepCopy>> CopyTracks(const StepSequencer& seq) {
    const size_t tracks = static_cast<size_t>(std::clamp(seq.maxTrack + 1, 0, static_cast<int>(seq.tracks.size())));
    std::vector<std::vector<StepCopy>> copies(tracks);
    for (size_t t = 0; t < tracks; ++t) {
        const std::vector<Control*>& steps = seq.tracks[t].items;
        copies[t].resize(steps.size());
        for (size_t i = 0; i < steps.size(); ++i) CopyStep(*steps[i], copies[t][i]);
    }
    return copies;
}

SequencerPlayer::SequencerPlayer(StepClock& clock, StepOutput& output, std::function<void()> notify)
    : clock_(clock), output_(output), notify_(std::move(notify)), thread_([this] { Loop(); }) {}

SequencerPlayer::~SequencerPlayer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        clock_.Wake();
    }
    thread_.join();
}

void SequencerPlayer::Start(int seq, SequencerRun run, float tempo, float appliedTempo) {
    std::lock_guard lock(mutex_);
    tempo_ = tempo;
    appliedTempo_ = appliedTempo;
    const StepClock::time_point now = clock_.Now();
    Playing playing{std::move(run), now, 0, now};
    if (PlayStep(seq, playing, now, now))
        playing_[seq] = std::move(playing);
    else
        playing_.erase(seq);
    clock_.Wake();
}

void SequencerPlayer::Stop(int seq) {
    std::lock_guard lock(mutex_);
    if (playing_.erase(seq)) clock_.Wake();
}

void SequencerPlayer::Clear() {
    std::lock_guard lock(mutex_);
    playing_.clear();
    played_.clear();
    clock_.Wake();
}

bool SequencerPlayer::Running(int seq) {
    std::lock_guard lock(mutex_);
    return playing_.count(seq) != 0;
}

void SequencerPlayer::Follow(const Document& doc) {
    // The copies are made outside the lock, which is held only to swap them in: the window
    // thread must never keep the timing thread waiting, not even when the system takes the
    // processor away from it at a bad moment.
    std::vector<int> running;
    {
        std::lock_guard lock(mutex_);
        tempo_ = doc.seqTempo;
        for (const auto& [seq, playing] : playing_) running.push_back(seq);
    }
    std::vector<std::vector<std::vector<StepCopy>>> fresh;
    for (int seq : running) fresh.push_back(CopyTracks(doc.seqs[static_cast<size_t>(seq)]));
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < running.size(); ++i) {
        auto it = playing_.find(running[i]);
        if (it != playing_.end() && it->second.run.tracks.size() == fresh[i].size())
            it->second.run.tracks.swap(fresh[i]);
    }
}

std::vector<StepPlayed> SequencerPlayer::TakePlayed() {
    std::lock_guard lock(mutex_);
    std::vector<StepPlayed> taken;
    taken.swap(played_);
    return taken;
}

bool SequencerPlayer::PlayStep(int seq, Playing& playing, StepClock::time_point due, StepClock::time_point now) {
    SequencerRun& run = playing.run;
    StepPlayed& played = played_.emplace_back();
    played.seq = seq;
    played.shownBar = run.bar;
    played.shownStepInBar = run.stepInBar;
    const bool finished = run.bar >= run.repeat;
    if (finished) {
        played.finished = true;
    } else {
        for (size_t t = 0; t < run.tracks.size() && t < run.lastSent.size(); ++t) {
            const std::vector<StepCopy>& steps = run.tracks[t];
            if (steps.empty()) continue;
            const StepCopy& step = steps[static_cast<size_t>(run.tick) % steps.size()];
            if (step.value == run.lastSent[t]) continue;
            run.lastSent[t] = step.value;
            played.lastSent.emplace_back(static_cast<int>(t), step.value);
            for (size_t m = 0; m < step.messages.size(); ++m) {
                const std::vector<uint8_t>& bytes = step.messages[m];
                if (bytes.empty()) continue;
                PlayedMessage& sent = played.messages.emplace_back();
                sent.receipt = output_.SendNow(bytes.data(), bytes.size());
                sent.step = step.control;
                sent.message = step.templates[m];
                sent.bytes = bytes;
            }
        }
        // A tempo set since this sequencer's period was computed takes effect after this
        // step: the next one is a new step length away from this step's deadline.
        const float period = SeqPeriod(run.rate, tempo_);
        if (tempo_ != appliedTempo_ || period != run.period) {
            appliedTempo_ = tempo_;
            run.period = period;
            playing.anchor = due;
            playing.stepsSinceAnchor = 0;
        }
        ++run.tick;
        if (++run.stepInBar >= run.length) {
            run.stepInBar = 0;
            ++run.bar;
        }
        ++playing.stepsSinceAnchor;
        Clock::duration span{};
        if (!StepsAfterAnchor(run.period, playing.stepsSinceAnchor, span)) {
            playing.next = StepClock::kNever;
        } else {
            playing.next = playing.anchor + span;
            // Woken a whole step late (the machine stalled): the grid moves to now rather
            // than the missed steps going out in a burst.
            if (playing.next <= now) {
                StepsAfterAnchor(run.period, 1, span);
                playing.anchor = now;
                playing.stepsSinceAnchor = 1;
                playing.next = now + span;
            }
        }
    }
    played.tick = run.tick;
    played.stepInBar = run.stepInBar;
    played.bar = run.bar;
    played.period = run.period;
    played.appliedTempo = appliedTempo_;
    return !finished;
}

void SequencerPlayer::Loop() {
    clock_.TimingThreadStarted();
    std::unique_lock lock(mutex_);
    while (!quit_) {
        const StepClock::time_point now = clock_.Now();
        // The earliest step due; on a tie the lower sequencer number goes first.
        auto due = playing_.end();
        StepClock::time_point next = StepClock::kNever;
        for (auto it = playing_.begin(); it != playing_.end(); ++it) {
            if (it->second.next < next) {
                next = it->second.next;
                due = it;
            }
        }
        if (due != playing_.end() && next <= now) {
            const bool wasEmpty = played_.size() == 0;
            if (!PlayStep(due->first, due->second, next, now)) playing_.erase(due);
            notifyPending_ = notifyPending_ || wasEmpty;
            continue;
        }
        // Every step that was due has gone out: now the window may hear of them.
        if (notifyPending_ && notify_) {
            notifyPending_ = false;
            lock.unlock();
            notify_();
            lock.lock();
            continue;
        }
        notifyPending_ = false;
        clock_.WaitUntil(lock, next);
    }
}

}  // namespace varnox
