#pragma once
// A fake clock for the sequencer timers: timers fire when the test advances the time, each
// tick at its due millisecond; plus a display and an output that note the time of what they
// receive.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"
#include "engine/Sequencer.h"

namespace varnox::test {

struct FakeSequencerTimers : SequencerTimers {
    struct Running {
        int periodMs = 0;
        int64_t due = 0;
    };
    int64_t now = 0;
    std::map<int, Running> running;
    std::vector<std::string> log;  // "start 1 500 @0", "stop 1 @4000"

    void StartTimer(int seq, int periodMs) override {
        running[seq] = Running{periodMs, now + periodMs};
        log.push_back("start " + std::to_string(seq) + " " + std::to_string(periodMs) + " @" + std::to_string(now));
    }
    void StopTimer(int seq) override {
        if (running.erase(seq)) log.push_back("stop " + std::to_string(seq) + " @" + std::to_string(now));
    }
};

struct TimedSink : MidiSink {
    const int64_t* now = nullptr;
    std::vector<std::string> sent;  // "@500 B0 07 10"
    void SendBytes(const uint8_t* bytes, size_t length, int) override {
        sent.push_back("@" + std::to_string(*now) + " " + Hex(bytes, length));
    }
};

struct FakeSequencerDisplay : SequencerDisplay {
    std::vector<std::string> positions;  // "1 x=5 '   1.1   '"
    std::vector<ITEM*> redrawn;
    int frames = 0;
    void ShowSeqPosition(int seq, int x, std::string_view text) override {
        positions.push_back(std::to_string(seq) + " x=" + std::to_string(x) + " '" + std::string(text) + "'");
    }
    void RedrawControl(ITEM& control) override { redrawn.push_back(&control); }
    void PresentFrame() override { ++frames; }
};

// A document with sequencers and the fake window around it.
struct SequencerBench {
    TestDocument t;
    FakeSequencerTimers timers;
    FakeSequencerDisplay display;
    TimedSink sink;
    SequencerOutlets outlets{timers, display, &sink, nullptr};

    SequencerBench() { sink.now = &timers.now; }

    SEQDATA& Sequencer(int n, int length, int rate, int repeat) {
        SEQDATA& seq = t.doc.seqs[static_cast<size_t>(n)];
        PrepareSequencer(seq);
        seq.length = length;
        seq.rate = rate;
        seq.repeat = repeat;
        return seq;
    }
    // A fader step sending "B0 <cc> v" with v the given MIDI value.
    ITEM& Step(int n, int track, int cc, int midi) {
        ITEM& fader = t.Fader({Template("B0 " + HexByte(cc) + " 0:7F")});
        fader.value = midi * 100000 / 128;
        fader.seqNumber = n;
        fader.seqTrack = track;
        t.doc.seqs[static_cast<size_t>(n)].tracks[static_cast<size_t>(track)].append(&fader);
        if (t.doc.seqs[static_cast<size_t>(n)].maxTrack < track) t.doc.seqs[static_cast<size_t>(n)].maxTrack = track;
        return fader;
    }
    ITEM& Command(int n, int command) {
        ITEM& button = t.Button({Template("FA")});
        button.seqNumber = n;
        button.seqCommand = command;
        return button;
    }
    void AssembleAll() {
        for (ITEM& item : t.doc.items) AssembleControl(t.doc, item);
    }

    // Fires every timer tick due up to `until`, in time order (lower numbers first on a tie).
    void RunUntil(int64_t until) {
        for (;;) {
            int next = -1;
            int64_t due = until + 1;
            for (const auto& [seq, timer] : timers.running) {
                if (timer.due < due) {
                    due = timer.due;
                    next = seq;
                }
            }
            if (next < 0) break;
            timers.now = due;
            timers.running[next].due += timers.running[next].periodMs;
            SeqTick(t.doc, next, outlets);
        }
        timers.now = until;
    }

    static std::string HexByte(int v) {
        const uint8_t b = static_cast<uint8_t>(v);
        return Hex(&b, 1);
    }
};

}  // namespace varnox::test
