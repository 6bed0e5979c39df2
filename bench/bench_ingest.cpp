// The monitor's input path under load: a far-end JACK port sends 10,000 messages paced at
// 10,000 per second into the program's input port; every one is taken on this thread and
// listed as a line of MidiPort text, as the monitor does. Reports the rate offered, the messages
// lost (on the way, and by us once taken) and how far the listing trailed the last message
// sent.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "monitor/LineStore.h"
#include "monitor/ListMessage.h"

namespace varnox {
namespace {

constexpr int kMessages = 10000;
constexpr auto kSpacing = std::chrono::microseconds(100);  // 10,000 per second

void BM_MonitorIngestJack(benchmark::State& state) {
    testing::JackServer& jack = testing::JackServer::Instance();
    if (!jack.ok()) {
        state.SkipWithError(jack.error().c_str());
        return;
    }
    testing::JackFarOut far("Bench Source");
    MidiPort in(PortDirection::In, CreateSystemBackend(PortDirection::In, SystemMidiApi{MidiApiChoice::Jack, {}}));
    in.ListDevices();
    if (!in.SelectByName(far.portName()) || in.OpenPort() != OpenResult::Ok) {
        state.SkipWithError("cannot open the JACK input port");
        return;
    }
    double rate = 0;   // messages offered per second, as the sender managed it
    double lagMs = 0;  // from the last message sent to the last one listed
    int lost = 0;
    int received = 0;  // taken from the input port
    int unlisted = 0;  // taken but not listed: lost by us rather than on the way
    for (auto _ : state) {
        received = 0;
        LineStore pad;
        ListingSettings settings;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point sendEnd;
        std::thread sender([&far, start, &sendEnd] {
            for (int i = 0; i < kMessages; ++i) {
                const auto due = start + kSpacing * i;
                while (std::chrono::steady_clock::now() < due) {}
                far.Send({static_cast<std::uint8_t>(0x90 | (i % 16)), static_cast<std::uint8_t>(i % 128), 0x40});
            }
            sendEnd = std::chrono::steady_clock::now();
        });
        auto done = start;
        while (received < kMessages && in.WaitForInput(2000)) {
            for (const MidiMessage& m : in.TakeInput()) {
                ListMessage(pad, settings, m.bytes, m.seconds);
                ++received;
            }
            done = std::chrono::steady_clock::now();
        }
        sender.join();
        const double seconds = std::chrono::duration<double>(sendEnd - start).count();
        state.SetIterationTime(seconds);
        rate = kMessages / seconds;
        lagMs = std::chrono::duration<double, std::milli>(done - sendEnd).count();
        lost = kMessages - static_cast<int>(pad.lines.size());
        unlisted = received - static_cast<int>(pad.lines.size());
    }
    state.counters["msg_per_s"] = rate;
    state.counters["lost"] = lost;
    state.counters["lag_ms"] = lagMs;
    state.counters["received"] = received;
    state.counters["unlisted"] = unlisted;
}
BENCHMARK(BM_MonitorIngestJack)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
