// Listing a 1,000,000-event MIDI file in the monitor's pad, and as text the way varnox-cli
// list prints it, beside midicsv turning the same file into text in the same run (all read
// the file from disk; the text goes to /dev/null).
// midicsv's time is the processor time of its process, to compare with ours on a busy machine.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "monitor/LineOutput.h"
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

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Reading the file and listing it; freeing the lines of the previous round is not counted
// (the monitor keeps them).
void BM_ListMidiFile1M(benchmark::State& state) {
    std::size_t lines = 0;
    auto pad = std::make_unique<LineStore>();
    for (auto _ : state) {
        state.PauseTiming();
        pad = std::make_unique<LineStore>();
        state.ResumeTiming();
        const std::vector<std::uint8_t> bytes = ReadFile(LargeMidiPath());
        ListingSettings settings;
        ListMidiFile(*pad, settings, bytes);
        lines = pad->lines.size();
        benchmark::DoNotOptimize(pad->lines.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ListMidiFile1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reading the file as it is listed and printing each line, as varnox-cli list does.
void BM_StreamMidiFile1M(benchmark::State& state) {
    std::ofstream null("/dev/null", std::ios::binary);
    for (auto _ : state) {
        std::ifstream in(LargeMidiPath(), std::ios::binary);
        ListingSettings settings;
        LineOutput lines(null);
        ListMidiFile(lines, settings, in);
        lines.Flush();
    }
}
BENCHMARK(BM_StreamMidiFile1M)->Unit(benchmark::kMillisecond)->Iterations(3);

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
