// The core on the largest mixers a script may hold: loading, assembling and the dump text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "document/Document.h"
#include "engine/Assemble.h"
#include "engine/LoadMixer.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

const std::string& LargeMixerPath() {
    static const std::string path = bench::WriteScratch("large.mixer", bench::LargeMixerScript()).string();
    return path;
}

// Opening a generated 16384-control mixer (no pictures): read, size, default, check.
void BM_LoadMixer16384(benchmark::State& state) {
    auto doc = std::make_unique<Document>();
    for (auto _ : state) {
        LoadMixer(*doc, LargeMixerPath(), LoadOptions{});
        benchmark::DoNotOptimize(doc->itemCount());
    }
    state.counters["controls"] = doc->itemCount();
}
BENCHMARK(BM_LoadMixer16384)->Unit(benchmark::kMillisecond);

// A control whose one System Exclusive message has 512 entries, half of them value slots,
// with a nibble split and a Roland checksum; the value changes before every assembly.
void BM_AssembleControl512(benchmark::State& state) {
    std::string script = "fader: fader \"long\" sysex F0 41 10 42 12 nibble2 0:FF";
    for (int i = 6; i < kMaxEntries - 1; ++i) script += i % 2 ? " 0:7F" : " 11";
    script += " F7 rolandcrc8";
    auto doc = std::make_unique<Document>();
    LoadMixer(*doc, bench::WriteScratch("long.mixer", script).string(), LoadOptions{});
    Control& item = doc->items.at(0);
    int value = 0;
    for (auto _ : state) {
        value = (value + 7919) % (FullScale + 1);
        item.value = value;
        AssembleControl(*doc, item);
        benchmark::DoNotOptimize(item.messages[0].out.data());
    }
    state.counters["entries"] = item.messages[0].entryCount;
}
BENCHMARK(BM_AssembleControl512)->Unit(benchmark::kMicrosecond);

// The text of a total dump of the 16384-control mixer: every control's values and bytes.
void BM_TotalDumpText16384(benchmark::State& state) {
    auto doc = std::make_unique<Document>();
    LoadMixer(*doc, LargeMixerPath(), LoadOptions{});
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = WriteSnapshot(*doc, "", false, false);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_TotalDumpText16384)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
