// Listing a 1,000,000-event MIDI file in the monitor, beside midicsv turning the same file
// into text in the same run (both read the file from disk; midicsv's text goes to /dev/null).
// midicsv's time is the processor time of its process, to compare with ours on a busy machine.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "monitor/LineStore.h"
#include "monitor/MidiFileListing.h"

namespace varnox {
namespace {

constexpr int kEvents = 1000000;

const std::string& LargeMidiPath() {
    static const std::string path = [] {
        const std::vector<std::uint8_t> file = bench::LargeMidiFile(kEvents);
        return bench::WriteScratch("large.mid", {reinterpret_cast<const char*>(file.data()), file.size()}).string();
    }();
    return path;
}

void BM_ListMidiFile1M(benchmark::State& state) {
    std::size_t lines = 0;
    for (auto _ : state) {
        std::ifstream in(LargeMidiPath(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        LineStore pad;
        ListingSettings settings;
        ListMidiFile(pad, settings, bytes);
        lines = pad.lines.size();
        benchmark::DoNotOptimize(pad.lines.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ListMidiFile1M)->Unit(benchmark::kMillisecond)->Iterations(3);

double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

void BM_Midicsv1M(benchmark::State& state) {
    const std::string command = "midicsv '" + LargeMidiPath() + "' /dev/null";
    for (auto _ : state) {
        const double start = ChildCpuSeconds();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("midicsv failed or is not installed");
            break;
        }
        state.SetIterationTime(ChildCpuSeconds() - start);
    }
}
BENCHMARK(BM_Midicsv1M)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
