// The monitor's pad redrawn whole (DrawPad) when it holds no lines, one screenful of lines
// and 1,000,000 lines viewed in the middle: the cost must follow the visible rows only.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "monitor/ListMessage.h"
#include "monitor/TextPad.h"
#include "view/PadDrawing.h"
#include "view/ViewTestSupport.h"

namespace varnox {
namespace {

constexpr int64_t kMostLines = 1000000;

void BM_PadRedraw(benchmark::State& state) {
    test::EnsureGuiApp();
    auto canvas = std::make_unique<PadCanvas>();
    CreatePadCanvas(*canvas, 1920, 1080);
    const PadCell cell = MeasurePadCell(*canvas);
    TextPad pad;
    pad.InitMetrics(cell.width, cell.height);
    pad.Resize(1200, 300);
    pad.shown = true;
    const auto lines = state.range(0);
    // Every pad shows the rows the 1,000,000-line pad shows in its middle, numbers and times
    // alike, so that only the number of lines differs between the runs.
    const int64_t first = kMostLines / 2 - lines / 2;
    ListingSettings settings;
    settings.messageCounter = static_cast<int>(first);
    for (int64_t i = first; i < first + lines; ++i) {
        const std::uint8_t message[3] = {static_cast<std::uint8_t>(0x90 | (i % 16)), static_cast<std::uint8_t>(i % 128),
                                         0x40};
        ListMessage(pad.store, settings, message, static_cast<double>(i) * 0.001);
    }
    pad.topLine = static_cast<std::int32_t>(lines / 2);
    pad.caretRow = 1;
    for (auto _ : state) {
        DrawPad(pad, *canvas, true);
        benchmark::DoNotOptimize(canvas->backBuffer.pixels.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_PadRedraw)->Arg(0)->Arg(40)->Arg(kMostLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
