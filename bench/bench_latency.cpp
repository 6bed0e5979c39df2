// From SendBytes to arrival at a JACK client: a 3-byte control change and a 1 KiB System
// Exclusive message, one at a time, each timed from the call to the far end's callback.
// JACK hands data on once per process cycle (256 frames at 48 kHz, about 5.3 ms): a message
// waits for the next cycle. Each send here follows the previous arrival, which comes early in
// a cycle, so the figures sit near one whole cycle plus the scheduling of the two clients; a
// send at a random moment would wait half a cycle on average.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"

namespace varnox {
namespace {

std::vector<std::uint8_t> Message(std::size_t size) {
    if (size <= 3) return {0xB0, 0x07, 0x64};
    std::vector<std::uint8_t> sysex(size);
    sysex.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < size; ++i) sysex[i] = static_cast<std::uint8_t>(i % 128);
    sysex.back() = 0xF7;
    return sysex;
}

void BM_SendToJackArrival(benchmark::State& state) {
    testing::JackServer& jack = testing::JackServer::Instance();
    if (!jack.ok()) {
        state.SkipWithError(jack.error().c_str());
        return;
    }
    testing::JackFarIn far("Latency Synth");
    MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, SystemMidiApi{MidiApiChoice::Jack, {}}));
    out.ListDevices();
    if (!out.SelectByName(far.portName()) || out.OpenPort() != OpenResult::Ok) {
        state.SkipWithError("cannot open the JACK output port");
        return;
    }
    const std::uint8_t probe = 0xFE;
    if (!testing::AwaitConnection([&] { out.SendBytes(&probe, 1, 0); }, [&] { return far.Count(); })) {
        state.SkipWithError("the JACK connection carries nothing");
        return;
    }
    const std::vector<std::uint8_t> message = Message(static_cast<std::size_t>(state.range(0)));
    double worstMs = 0;
    for (auto _ : state) {
        far.Clear();
        const double sent = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        const SendOutcome outcome = out.SendBytes(message.data(), static_cast<int>(message.size()), 0);
        if (!outcome.sent()) {
            state.SkipWithError(outcome.error.c_str());
            return;
        }
        const std::vector<std::vector<std::uint8_t>> arrived = far.WaitFor(1, 2000);
        if (arrived.empty()) {
            state.SkipWithError("a message did not arrive within 2 s");
            return;
        }
        if (arrived.front() != message) {
            state.SkipWithError("another message arrived than the one sent");
            return;
        }
        const double latency = far.Times().front() - sent;
        worstMs = std::max(worstMs, latency * 1000);
        state.SetIterationTime(latency);
    }
    state.counters["worst_ms"] = worstMs;
}
BENCHMARK(BM_SendToJackArrival)->Arg(3)->Arg(1024)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
