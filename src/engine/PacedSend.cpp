#include "engine/PacedSend.h"

#include <algorithm>
#include <utility>

namespace varnox {
namespace {

// A step far ahead is taken in parts of at most a minute; each part looks again.
int StepWait(int64_t ms) { return static_cast<int>(std::clamp<int64_t>(ms, 1, 60000)); }

}  // namespace

bool PacedSend::Start(std::unique_ptr<PacedMessages> messages, int gapMs, MidiSink& out,
                      std::function<void()> finished) {
    if (running() || !messages) return false;
    messages_ = std::move(messages);
    out_ = &out;
    finished_ = std::move(finished);
    gapMs_ = std::max(gapMs, 0);
    startMs_ = host_.NowMs();
    anySent_ = false;
    done_ = 0;
    havePending_ = false;
    exhausted_ = false;
    Step();
    return true;
}

void PacedSend::Step() {
    if (!running()) return;
    const int64_t now = host_.NowMs();
    int sentNow = 0;
    // A send that throws still ends the run, so the next dump is not refused for ever.
    struct EndOnThrow {
        PacedSend& send;
        bool armed = true;
        ~EndOnThrow() {
            if (armed) send.End();
        }
    } guard{*this};
    for (;;) {
        if (!havePending_ && !exhausted_) {
            havePending_ = messages_->Next(pending_, pendingAtMs_);
            exhausted_ = !havePending_;
        }
        const int64_t afterGap = anySent_ ? lastSentMs_ + gapMs_ : startMs_;
        if (exhausted_) {
            // The pause after the last message belongs to the run too.
            guard.armed = false;
            if (sentNow > 0) host_.ShowProgress(done_, messages_->Total());
            if (afterGap > now) {
                host_.StepAfter(StepWait(afterGap - now));
            } else {
                End();
            }
            return;
        }
        const int64_t due = std::max(startMs_ + pendingAtMs_, afterGap);
        if (due > now || sentNow == kMostPerStep) {
            guard.armed = false;
            if (sentNow > 0) host_.ShowProgress(done_, messages_->Total());
            host_.StepAfter(StepWait(due - now));
            return;
        }
        havePending_ = false;
        lastSentMs_ = now;
        anySent_ = true;
        ++sentNow;
        done_ = messages_->Done();
        out_->SendBytes(pending_.data(), pending_.size(), 0);
    }
}

void PacedSend::Stop() {
    if (running()) End();
}

void PacedSend::End() {
    host_.StopSteps();
    messages_.reset();
    out_ = nullptr;
    pending_.clear();
    havePending_ = false;
    std::function<void()> finished = std::move(finished_);
    finished_ = nullptr;
    host_.RunEnded();
    if (finished) finished();
}

}  // namespace varnox
