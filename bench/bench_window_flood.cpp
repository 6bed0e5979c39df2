// The real window under a flood of MIDI IN. The window starts offscreen as the program starts
// it, on the demo mixer, with the monitor shown and following MIDI IN switched on; a far-end
// JACK client then sends the volume and pan controllers of the mixer's four channels at a
// steady rate (10,000 or 100,000 a second) for 2 seconds, so every message is listed and
// moves a control.
// Meanwhile a 10 ms timer on the window's thread notes how late it fires (against the time it
// was armed for), and each tick posts an event whose wait until it is handled is noted too:
// together they say how long a click or a key would wait. Reported: median and worst of both,
// the messages sent, those that reached the window's input (listed, or dropped by its full
// queue), those listed, the controls left where their last message put them, the window
// thread's share of a core, and how long the listing trailed the last message sent.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/TempDir.h"
#include "app/WidgetTestSupport.h"
#include "app/WindowPorts.h"
#include "app/qt/MainWindow.h"
#include "app/StartupInFolder.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "monitor/LineKind.h"

namespace varnox {
namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
constexpr auto kFloodTime = std::chrono::seconds(2);
constexpr auto kBatchSpacing = std::chrono::milliseconds(1);
constexpr int kTickMs = 10;
constexpr const char* kFollowed[] = {"#ch1vol", "#ch2vol", "#ch3vol", "#ch4vol",
                                     "#ch1pan", "#ch2pan", "#ch3pan", "#ch4pan"};

// Message i moves control i % 8 of kFollowed; the value walks so that each one is a change.
Bytes FloodMessage(long i) {
    const int control = static_cast<int>(i % 8);
    return {static_cast<std::uint8_t>(0xB0 | control % 4), static_cast<std::uint8_t>(control < 4 ? 7 : 10),
            static_cast<std::uint8_t>(i / 8 % 128)};
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The window thread's responsiveness: a timer re-armed on each tick, and an event posted on
// each tick, both timed on arrival.
class Responsiveness {
public:
    explicit Responsiveness(QObject& context) : context_(context) {}

    void Start() {
        running_ = true;
        Arm();
    }
    void Stop() { running_ = false; }
    const std::vector<double>& lateMs() const { return lateMs_; }
    const std::vector<double>& postedMs() const { return postedMs_; }

private:
    void Arm() {
        due_ = Clock::now() + std::chrono::milliseconds(kTickMs);
        QTimer::singleShot(kTickMs, Qt::PreciseTimer, &context_, [this] { Tick(); });
    }
    void Tick() {
        const auto now = Clock::now();
        lateMs_.push_back(Milliseconds(now - due_));
        QMetaObject::invokeMethod(
            &context_, [this, now] { postedMs_.push_back(Milliseconds(Clock::now() - now)); }, Qt::QueuedConnection);
        if (running_) Arm();
    }

    QObject& context_;
    bool running_ = false;
    Clock::time_point due_;
    std::vector<double> lateMs_;
    std::vector<double> postedMs_;
};

// The messages listed in the monitor (every line but those that say where messages were
// dropped), counted on from where the last call stopped: a rescan of every line on each look
// would cost the window more than the listing does.
class ListedCount {
public:
    explicit ListedCount(WindowLogic& form) : form_(form) {}
    std::size_t operator()() {
        const std::vector<PadLine>& lines = form_.monitor().pad().store.lines;
        for (; scanned_ < lines.size(); ++scanned_) listed_ += lines[scanned_].kind != kKindNone;
        return listed_;
    }

private:
    WindowLogic& form_;
    std::size_t scanned_ = 0;
    std::size_t listed_ = 0;
};

void BM_WindowUnderMidiFlood(benchmark::State& state) {
    const long rate = state.range(0);
    if (!test::EnsureWidgetApp()) {
        state.SkipWithError("another GUI application object exists in this process");
        return;
    }
    testing::JackServer& jack = testing::JackServer::Instance();
    if (!jack.ok()) {
        state.SkipWithError(jack.error().c_str());
        return;
    }
    for (auto _ : state) {
        testing::TempDir dir;
        const std::filesystem::path demo = std::filesystem::path(VARNOX_SOURCE_DIR) / "mixer";
        std::filesystem::copy_file(demo / "demo.mixer", dir / "demo.mixer");
        std::filesystem::copy(demo / "pictures", dir / "pictures", std::filesystem::copy_options::recursive);
        testing::JackFarOut keys("Flood Keys");
        dir.Write("varnox.ini", "Language=0\r\nMidiInPort=" + keys.portName() +
                                    "\r\nMidiOutPort=None\r\nMidiMonitor=1\r\nFollowMidiIn=1\r\n");

        // As the program starts its window.
        const SystemMidiApi api{MidiApiChoice::Jack, {}};
        MidiPort in(PortDirection::In, CreateSystemBackend(PortDirection::In, api));
        MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, api));
        PrepareWindowPorts(in, out, true);
        MainWindow window(1280, 800);
        window.SetPorts(in, out);
        window.Start(test::StartupInFolder(dir.path(), dir / "demo.mixer"));
        QCoreApplication::processEvents();
        WindowLogic& form = window.logic();
        std::vector<const Control*> followed;
        for (const char* id : kFollowed)
            for (const Control& item : form.doc().items)
                if (item.id == id) followed.push_back(&item);
        const auto finish = [&] {
            window.close();
            window.Finish();
        };
        if (!in.isOpen() || !form.monitor().pad().shown || followed.size() != std::size(kFollowed)) {
            finish();
            state.SkipWithError("the window did not start with its input open, the monitor shown and the demo mixer");
            return;
        }
        // A probe that no control follows, until the connection carries it.
        ListedCount listedMessages(form);
        const auto listedNow = [&] {
            QCoreApplication::processEvents();
            return listedMessages();
        };
        if (!testing::AwaitConnection([&] { keys.Send({0xB9, 0x01, 0x00}); }, listedNow)) {
            finish();
            state.SkipWithError("the JACK connection carries nothing");
            return;
        }
        const std::size_t listedBefore = listedMessages();
        const std::uint64_t droppedBefore = in.DroppedInput();

        const long messages = rate * std::chrono::duration_cast<std::chrono::milliseconds>(kFloodTime).count() / 1000;
        std::atomic<bool> allSent{false};
        Clock::time_point sendEnd;
        Responsiveness probe(window);
        probe.Start();
        const double cpuStart = ThreadCpuSeconds();
        const auto start = Clock::now();
        // Batches of a millisecond's share, each sent at its due time; the sender sleeps in
        // between, catching up at once when it woke late.
        std::thread sender([&] {
            long sent = 0;
            for (long batch = 1; sent < messages; ++batch) {
                std::this_thread::sleep_until(start + kBatchSpacing * batch);
                const long due = std::min(messages, rate * batch / 1000);
                for (; sent < due; ++sent) keys.Send(FloodMessage(sent));
            }
            sendEnd = Clock::now();
            allSent = true;
        });
        // The loop ends once everything sent was taken by the window, or nothing more came for
        // a second after the last message.
        QEventLoop loop;
        std::size_t taken = 0;
        Clock::time_point lastTaken = start;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            const std::size_t now = listedMessages() - listedBefore + (in.DroppedInput() - droppedBefore);
            if (now != taken) lastTaken = Clock::now();
            taken = now;
            if (!allSent) return;
            const bool quiet = Clock::now() - std::max(lastTaken, sendEnd) > std::chrono::seconds(1);
            if (taken >= static_cast<std::size_t>(messages) || quiet) loop.quit();
        });
        watch.start(5);
        loop.exec();
        watch.stop();
        probe.Stop();
        const std::vector<double> lateMs = probe.lateMs(), postedMs = probe.postedMs();
        const double cpuSeconds = ThreadCpuSeconds() - cpuStart;
        const auto end = Clock::now();
        sender.join();
        QCoreApplication::processEvents();

        const std::size_t listed = listedMessages() - listedBefore;
        const std::uint64_t dropped = in.DroppedInput() - droppedBefore;
        int inPlace = 0;
        for (long i = messages - 8; i < messages; ++i) {
            const MessageTemplate& message = followed[static_cast<std::size_t>(i % 8)]->messages.front();
            inPlace += Bytes(message.out.begin(), message.out.begin() + message.outLength) == FloodMessage(i);
        }
        const double sendSeconds = std::chrono::duration<double>(sendEnd - start).count();
        state.SetIterationTime(sendSeconds);
        state.counters["msg_per_s"] = static_cast<double>(messages) / sendSeconds;
        state.counters["sent"] = static_cast<double>(messages);
        state.counters["delivered"] = static_cast<double>(listed + dropped);
        state.counters["listed"] = static_cast<double>(listed);
        state.counters["dropped"] = static_cast<double>(dropped);
        state.counters["in_place"] = inPlace;
        state.counters["late_median_ms"] = Median(lateMs);
        state.counters["late_worst_ms"] = Worst(lateMs);
        state.counters["posted_median_ms"] = Median(postedMs);
        state.counters["posted_worst_ms"] = Worst(postedMs);
        state.counters["ticks"] = static_cast<double>(lateMs.size());
        state.counters["window_cpu"] = cpuSeconds / std::chrono::duration<double>(end - start).count();
        state.counters["trail_ms"] = Milliseconds(std::max(lastTaken, sendEnd) - sendEnd);
        finish();
    }
}
BENCHMARK(BM_WindowUnderMidiFlood)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
