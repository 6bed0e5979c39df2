// The monitor's input path under load: a far-end JACK port sends 10,000 messages paced at
// 10,000 per second into the program's input port; every one is taken on this thread and
// listed as a line of MidiPort text, as the monitor does. Reports the rate offered, the messages
// lost (on the way, and by us once taken) and how far the listing trailed the last message
// sent.
//
// Each message carries its number (note and velocity): a message counts as arrived only when
// it came as it was sent. A new connection carries nothing for its first cycles, so it is
// awaited before the clock starts; and a JACK client late for its cycle keeps its input only
// because the test server runs synchronously (see JackServer.h).
#include <benchmark/benchmark.h>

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

std::vector<std::uint8_t> Numbered(int i) {
    return {static_cast<std::uint8_t>(0x90 | (i % 16)), static_cast<std::uint8_t>(i % 128),
            static_cast<std::uint8_t>(i / 128)};
}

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
    std::size_t probes = 0;
    if (!testing::AwaitConnection([&] { far.Send({0xFE}); }, [&] { return probes += in.TakeInput().size(); })) {
        state.SkipWithError("the JACK connection carries nothing");
        return;
    }
    double rate = 0;   // messages offered per second, as the sender managed it
    double lagMs = 0;  // from the last message sent to the last one listed
    int lost = 0;
    int received = 0;  // taken from the input port
    int garbled = 0;   // taken, but not as any message sent, or a second time
    int unlisted = 0;  // taken but not listed: lost by us rather than on the way
    for (auto _ : state) {
        received = 0;
        std::vector<bool> arrived(kMessages, false);
        int intact = 0;
        LineStore pad;
        ListingSettings settings;
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::time_point sendEnd;
        // The sender sleeps to each message's due time, catching up at once when it woke late:
        // spinning would take a whole core from the JACK clients it feeds on a small machine.
        // JACK carries what was sent once per process cycle either way.
        std::thread sender([&far, start, &sendEnd] {
            for (int i = 0; i < kMessages; ++i) {
                std::this_thread::sleep_until(start + kSpacing * i);
                far.Send(Numbered(i));
            }
            sendEnd = std::chrono::steady_clock::now();
        });
        auto done = start;
        while (received < kMessages && in.WaitForInput(2000)) {
            for (const MidiMessage& m : in.TakeInput()) {
                ListMessage(pad, settings, m.bytes, m.seconds);
                ++received;
                const int number = m.bytes.size() == 3 ? m.bytes[2] * 128 + m.bytes[1] : -1;
                if (number >= 0 && number < kMessages && !arrived[static_cast<std::size_t>(number)] &&
                    m.bytes == Numbered(number)) {
                    arrived[static_cast<std::size_t>(number)] = true;
                    ++intact;
                }
            }
            done = std::chrono::steady_clock::now();
        }
        sender.join();
        const double seconds = std::chrono::duration<double>(sendEnd - start).count();
        state.SetIterationTime(seconds);
        rate = kMessages / seconds;
        lagMs = std::chrono::duration<double, std::milli>(done - sendEnd).count();
        unlisted = received - static_cast<int>(pad.lines.size());
        garbled = received - intact;
        lost = kMessages - intact + unlisted;
    }
    state.counters["msg_per_s"] = rate;
    state.counters["lost"] = lost;
    state.counters["lag_ms"] = lagMs;
    state.counters["received"] = received;
    state.counters["unlisted"] = unlisted;
    state.counters["garbled"] = garbled;
}
BENCHMARK(BM_MonitorIngestJack)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
