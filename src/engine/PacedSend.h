#pragma once
// Messages that go out one by one over time, stepped by the window's timer rather than by
// waiting, so the window keeps answering while a dump or the monitor's Send runs. Only one
// run goes at a time; a message sent meanwhile by a control goes straight to the port.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/MidiSink.h"

namespace varnox {

// What a run sends, in order.
class PacedMessages {
public:
    virtual ~PacedMessages() = default;
    // The next message and the earliest time it may go, in milliseconds from the start of
    // the run; false when nothing is left.
    virtual bool Next(std::vector<uint8_t>& bytes, int64_t& atMs) = 0;
    // How far the run is, for the progress display: items done of all items, the one the
    // last Next returned included.
    virtual int64_t Done() const = 0;
    virtual int64_t Total() const = 0;
};

// The timer a run is stepped by, and where it shows how far it is.
class PaceHost {
public:
    virtual ~PaceHost() = default;
    virtual int64_t NowMs() = 0;
    // PacedSend::Step is to run in `ms` milliseconds (at least 1); replaces an earlier request.
    virtual void StepAfter(int ms) = 0;
    virtual void StopSteps() = 0;
    // The run has done `done` of `total`; called after every step that sent something.
    virtual void ShowProgress(int64_t done, int64_t total) = 0;
    // The run ended: everything sent, stopped, or a send failed by throwing.
    virtual void RunEnded() = 0;
};

class PacedSend {
public:
    // With no pause between messages, at most this many go out per step; the window handles
    // its events between steps.
    static constexpr int kMostPerStep = 64;

    explicit PacedSend(PaceHost& host) : host_(host) {}
    PacedSend(const PacedSend&) = delete;
    PacedSend& operator=(const PacedSend&) = delete;

    // Starts a run and sends what is due at once. Every message waits at least `gapMs` after
    // the one before, and the run lasts `gapMs` after its last message. `finished` runs when
    // the run ends, however it ends. False, doing nothing, while another run goes.
    bool Start(std::unique_ptr<PacedMessages> messages, int gapMs, MidiSink& out, std::function<void()> finished = {});
    // The host's timer elapsed: sends what is due.
    void Step();
    // Ends the run at once; nothing more of it is sent.
    void Stop();

    bool running() const { return messages_ != nullptr; }
    // The run going now, or null.
    const PacedMessages* current() const { return messages_.get(); }
    // How far the running run is: items sent of all items.
    int64_t done() const { return done_; }
    int64_t total() const { return messages_ ? messages_->Total() : 0; }

private:
    void End();

    PaceHost& host_;
    std::unique_ptr<PacedMessages> messages_;
    MidiSink* out_ = nullptr;
    std::function<void()> finished_;
    int gapMs_ = 0;
    int64_t startMs_ = 0;
    int64_t lastSentMs_ = 0;
    bool anySent_ = false;
    int64_t done_ = 0;
    bool havePending_ = false;
    bool exhausted_ = false;
    std::vector<uint8_t> pending_;
    int64_t pendingAtMs_ = 0;
};

}  // namespace varnox
