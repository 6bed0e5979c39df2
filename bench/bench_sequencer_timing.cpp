// Sequencer timing against a plain sender, in the same run. The demo step sequencer plays 100
// steps at 120 bpm (125 ms a step) into one JACK client, its kick track switched on and off on
// every step so each step sends one note; at the same time a plain RtMidi sender sleeps to
// absolute deadlines and sends the same notes to a second client. Throughout, the window logic
// drags a filter fader of the same page up and down at a mouse's rate (every move assembled,
// sent through the shared output and redrawn), repaints the whole page in between, and shows
// the played steps.
// The window logic is the program's own, with its timing thread on the steady clock; only the
// window system around it is the tests' fake.
// Each arrival is stamped at the far end. Its offset from the ideal grid (step n at n x 125 ms)
// gives the spread (standard deviation) and the worst step (latest against the mean).
#include <RtMidi.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/FakeHost.h"
#include "app/RealTimeStepClock.h"
#include "app/WindowLogic.h"
#include "engine/Assemble.h"
#include "engine/LoadMixer.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "snapshot/Autoload.h"
#include "view/PageComposition.h"
#include "view/PictureFile.h"
#include "view/ViewTestSupport.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr int kSteps = 100;
constexpr double kStepSeconds = 0.125;
constexpr int kJackPeriodFrames = 64;  // 1.33 ms at 48 kHz
constexpr std::uint8_t kKickStatus = 0x99, kKickNote = 36;

struct Timing {
    double spreadMs = 0;
    double worstMs = 0;
};

// Arrival times of the kick notes against the grid anchored on the first one. Each arrival
// counts for the step nearest to it, so a note lost on the way (JACK without real-time
// priority drops some under load) does not shift the ones after it.
Timing Measure(const std::vector<double>& arrivals) {
    std::vector<double> offsets;
    for (double t : arrivals) {
        const double step = std::round((t - arrivals.front()) / kStepSeconds);
        offsets.push_back(t - arrivals.front() - step * kStepSeconds);
    }
    double mean = 0;
    for (double o : offsets) mean += o;
    mean /= static_cast<double>(offsets.size());
    Timing t;
    for (double o : offsets) {
        t.spreadMs += (o - mean) * (o - mean);
        t.worstMs = std::max(t.worstMs, (o - mean) * 1000);
    }
    t.spreadMs = std::sqrt(t.spreadMs / static_cast<double>(offsets.size())) * 1000;
    return t;
}

std::vector<double> KickArrivals(testing::JackFarIn& far) {
    std::vector<double> kicks;
    const std::vector<Bytes> messages = far.WaitFor(0, 0);
    const std::vector<double> times = far.Times();
    for (size_t i = 0; i < messages.size() && i < times.size(); ++i)
        if (messages[i].size() == 3 && messages[i][0] == kKickStatus && messages[i][1] == kKickNote)
            kicks.push_back(times[i]);
    return kicks;
}

// The fake window, but the sequencers run on the steady clock and their played steps are
// shown between the drag moves, as the window's queued call would.
class RealTimeHost : public test::FakeHost {
public:
    StepClock& SequencerClock() override { return clock_; }
    bool realTime() const { return clock_.realTime(); }
    void SequencerStepsPlayed() override { played = true; }
    std::atomic<bool> played{false};

private:
    RealTimeStepClock clock_;
};

void BM_SequencerStepTiming(benchmark::State& state) {
    ::setenv("VARNOX_JACK_PERIOD", std::to_string(kJackPeriodFrames).c_str(), 0);
    testing::JackServer& jack = testing::JackServer::Instance();
    if (!jack.ok()) {
        state.SkipWithError(jack.error().c_str());
        return;
    }
    test::EnsureGuiApp();
    for (auto _ : state) {
        testing::JackFarIn plainFar("Plain Synth"), seqFar("Sequencer Synth");
        RtMidiOut plain(RtMidi::UNIX_JACK, "Plain Sender");
        for (unsigned i = 0; i < plain.getPortCount(); ++i)
            if (plain.getPortName(i) == plainFar.portName()) plain.openPort(i);
        MidiPort port(PortDirection::Out, CreateSystemBackend(PortDirection::Out, {MidiApiChoice::Jack, {}}));
        port.ListDevices();
        if (!plain.isPortOpen() || !port.SelectByName(seqFar.portName()) || port.OpenPort() != OpenResult::Ok) {
            state.SkipWithError("cannot open the JACK ports");
            return;
        }
        const Bytes probe{0xFE};
        if (!testing::AwaitConnection([&] { plain.sendMessage(&probe); }, [&] { return plainFar.Count(); }) ||
            !testing::AwaitConnection([&] { port.SendBytes(probe.data(), 1, 0); }, [&] { return seqFar.Count(); })) {
            state.SkipWithError("the JACK connections carry nothing");
            return;
        }
        plainFar.Clear();
        seqFar.Clear();

        // The window: the demo sequencer's page, its kick on every other step.
        RealTimeHost host;
        MidiPort noInput(PortDirection::In, nullptr);
        auto form = std::make_unique<WindowLogic>(host, 1920, 1080);
        form->SetPorts(noInput, port);
        LoadOptions options;
        options.loadPicture = [](const std::string& path) { return LoadPictureFile(path); };
        LoadMixer(form->doc(), std::string(VARNOX_SOURCE_DIR) + "/mixer/step-sequencer.mixer", options);
        ApplyAutoload(form->doc());
        ComputeVirtualSizes(form->doc(), form->view());
        SizePageBackground(form->doc(), form->view());
        Control* dragged = nullptr;
        for (Control& item : form->doc().items) {
            if (item.id.rfind("#kick", 0) == 0) item.value = std::stoi(item.id.substr(5)) % 2 ? FullScale : 0;
            if (item.id == "#cut16") dragged = &item;
        }
        AssembleAll(form->doc());
        form->ShowPage(0);

        const int x = dragged->x + dragged->w / 2, y = dragged->y + dragged->h / 2;
        form->page().PageMouseDown(MouseButton::Left, ShiftState{}, x, y);
        std::thread plainSender([&] {
            const Bytes on{kKickStatus, kKickNote, 100}, off{kKickStatus, kKickNote, 0};
            const auto t0 = std::chrono::steady_clock::now();
            for (int k = 0; k < kSteps; ++k) {
                std::this_thread::sleep_until(t0 + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(k * kStepSeconds)));
                plain.sendMessage(k % 2 ? &off : &on);
            }
        });
        int enter = kKeyReturn;
        form->page().KeyDown(enter, ShiftState{});
        long moves = 0;
        // The far ends are left alone meanwhile: their lock would delay their time stamps.
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(kSteps * kStepSeconds + 0.3));
        // A mouse reports a drag at most every millisecond; in between the page is repainted
        // whole, so the window never rests.
        auto nextMove = std::chrono::steady_clock::now();
        long repaints = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (std::chrono::steady_clock::now() >= nextMove) {
                form->page().PageMouseMove(ShiftState{}, x, y + static_cast<int>(moves++ % 16) * 4 - 32);
                nextMove += std::chrono::milliseconds(1);
            } else {
                form->RepaintPage();
                ++repaints;
            }
            if (host.played.exchange(false)) form->ShowSequencerSteps();
        }
        int stop = kKeyS;
        form->page().KeyDown(stop, ShiftState{});
        form->page().PageMouseUp(MouseButton::Left, ShiftState{}, x, y);
        plainSender.join();
        plainFar.WaitFor(kSteps, 2000);

        std::vector<double> seqKicks = KickArrivals(seqFar), plainKicks = KickArrivals(plainFar);
        // Up to a few notes lost in the server are tolerated; more says the run is not worth reading.
        if (seqKicks.size() < kSteps - 5 || plainKicks.size() < kSteps - 5) {
            const std::string why = "not every step arrived: " + std::to_string(seqKicks.size()) +
                                    " of the sequencer's, " + std::to_string(plainKicks.size()) +
                                    " of the plain sender's";
            state.SkipWithError(why.c_str());
            return;
        }
        seqKicks.resize(std::min<size_t>(seqKicks.size(), kSteps));
        plainKicks.resize(std::min<size_t>(plainKicks.size(), kSteps));
        state.counters["seq_steps"] = static_cast<double>(seqKicks.size());
        state.counters["real_time"] = host.realTime() ? 1 : 0;
        state.counters["plain_steps"] = static_cast<double>(plainKicks.size());
        const Timing seq = Measure(seqKicks), plainTiming = Measure(plainKicks);
        state.counters["seq_spread_ms"] = seq.spreadMs;
        state.counters["seq_worst_ms"] = seq.worstMs;
        state.counters["plain_spread_ms"] = plainTiming.spreadMs;
        state.counters["plain_worst_ms"] = plainTiming.worstMs;
        state.counters["period_ms"] = kJackPeriodFrames * 1000.0 / 48000.0;
        state.counters["drag_moves"] = static_cast<double>(moves);
        state.counters["repaints"] = static_cast<double>(repaints);
    }
}
BENCHMARK(BM_SequencerStepTiming)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
