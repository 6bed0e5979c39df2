// One fader drag event taken end to end by the window logic: position, assembly, sending
// to the output, redraw into the frame buffer and the status bar.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/FakeHost.h"
#include "app/WindowLogic.h"
#include "engine/LoadMixer.h"
#include "view/PageComposition.h"
#include "view/PictureFile.h"
#include "view/ViewTestSupport.h"

namespace varnox {
namespace {

LoadOptions WithPictures() {
    LoadOptions options;
    options.loadPicture = [](const std::string& path) { return LoadPictureFile(path); };
    return options;
}

// The demo mixer's first volume fader, grabbed and dragged up and down by 40 pixels.
void BM_FaderDragEvent(benchmark::State& state) {
    test::EnsureGuiApp();
    test::FakeHost host;
    auto form = std::make_unique<WindowLogic>(host, 1920, 1080);
    LoadMixer(form->doc(), std::string(VARNOX_SOURCE_DIR) + "/mixer/demo.mixer", WithPictures());
    ComputeVirtualSizes(form->doc(), form->view());
    SizePageBackground(form->doc(), form->view());
    form->ShowPage(0);
    Control* fader = nullptr;
    for (Control& item : form->doc().items)
        if (item.id == "#ch1vol") fader = &item;
    if (!fader) {
        state.SkipWithError("the demo mixer has no #ch1vol");
        return;
    }
    const int x = fader->x + fader->w / 2, y = fader->y + fader->h / 2;
    form->page().PageMouseDown(MouseButton::Left, ShiftState{}, x, y);
    int step = 0, changes = 0, last = fader->value;
    for (auto _ : state) {
        const int offset = (step++ % 8) * 10 - 40;
        form->page().PageMouseMove(ShiftState{}, x, y + offset);
        changes += fader->value != last;
        last = fader->value;
    }
    form->page().PageMouseUp(MouseButton::Left, ShiftState{}, x, y);
    state.counters["moved"] = benchmark::Counter(changes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FaderDragEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
