// Drawing: a full repaint of a page of 500 controls with pictures and texts, and the path
// one fader move takes below the window: value, assembly, sending, redraw of the control.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchSupport.h"
#include "engine/Assemble.h"
#include "engine/LoadMixer.h"
#include "engine/MidiSink.h"
#include "engine/SendControl.h"
#include "view/ControlPainting.h"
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

// One page of 500 controls drawn with the demo's pictures: 180 knobs, 40 faders and 280
// buttons, each with its value or title text, over a textured background.
std::string FiveHundredControlPage() {
    std::string s = "bitmapdir \"" + std::string(VARNOX_SOURCE_DIR) + "/mixer/pictures/\"\n";
    s += "page 1 \"Big\" window 1900 1060\n";
    s += "background: color 303840 texture \"panel.bmp\"\n";
    s += "knob: vbitmap \"knob_strip.bmp\" elements 32 move ver vtext -12 26 font \"Tahoma\" 8 ltgray center\n";
    for (int i = 0; i < 180; ++i) {
        s += "knob " + std::to_string(10 + i % 30 * 62) + " " + std::to_string(10 + i / 30 * 58) + " ctrl B0 " +
             std::to_string(i % 120) + " 0:127 default " + std::to_string(i % 128) + "\n";
    }
    s += "fader: bitmap \"fader_track.bmp\" vbitmap \"fader_thumb.bmp\" 20 12 move ver 160 "
         "vtext 0 -16 font \"Tahoma\" 8 ltgray center\n";
    for (int i = 0; i < 40; ++i) {
        s += "fader " + std::to_string(10 + i * 47) + " 380 ctrl B1 " + std::to_string(i) +
             " 0:127 defaultposition 0." + std::to_string(10 + i * 2) + "\n";
    }
    s += "button: bitmap \"button_off.bmp\" vbitmap \"button_on.bmp\" text 0 30 font \"Tahoma\" 8 white\n";
    for (int i = 0; i < 280; ++i) {
        s += "button " + std::to_string(10 + i % 28 * 66) + " " + std::to_string(600 + i / 28 * 45) + " \"B" +
             std::to_string(i) + "\" ctrl B2 " + std::to_string(i % 120) + " 0:127" + (i % 2 ? " default 127" : "") +
             "\n";
    }
    return s;
}

void BM_PaintPage500(benchmark::State& state) {
    test::EnsureGuiApp();
    auto doc = std::make_unique<Document>();
    PageView view;
    CreatePageView(view, 1920, 1080);
    LoadMixer(*doc, bench::WriteScratch("page500.mixer", FiveHundredControlPage()).string(), WithPictures());
    ComputeVirtualSizes(*doc, view);
    SizePageBackground(*doc, view);
    SwitchPage(*doc, view, 0);
    for (auto _ : state) {
        PaintPage(*doc, view, nullptr);
        benchmark::DoNotOptimize(view.frameBuffer.pixels.data());
    }
    int onPage = 0;
    for (const Control& item : doc->items) onPage += item.page == 0;
    state.counters["controls"] = onPage;
}
BENCHMARK(BM_PaintPage500)->Unit(benchmark::kMillisecond);

class NullSink : public MidiSink {
public:
    void SendBytes(const uint8_t* bytes, size_t length, int) override { benchmark::DoNotOptimize(bytes + length); }
};

// The demo mixer's first volume fader moved to a new position: the engine and view part of a
// drag event (the window logic adds the drag arithmetic and the status bar).
void BM_FaderMovePath(benchmark::State& state) {
    test::EnsureGuiApp();
    auto doc = std::make_unique<Document>();
    PageView view;
    CreatePageView(view, 1920, 1080);
    LoadMixer(*doc, std::string(VARNOX_SOURCE_DIR) + "/mixer/demo.mixer", WithPictures());
    ComputeVirtualSizes(*doc, view);
    SizePageBackground(*doc, view);
    SwitchPage(*doc, view, 0);
    PaintPage(*doc, view, nullptr);
    Control* fader = nullptr;
    for (Control& item : doc->items)
        if (item.id == "#ch1vol") fader = &item;
    if (!fader) {
        state.SkipWithError("the demo mixer has no #ch1vol");
        return;
    }
    NullSink out;
    int step = 0;
    for (auto _ : state) {
        fader->value = (step++ % 8) * (FullScale / 8);
        AssembleControl(*doc, *fader);
        SendControl(*fader, out, nullptr);
        RedrawControl(*doc, view, *fader, nullptr);
        benchmark::DoNotOptimize(view.frameBuffer.pixels.data());
    }
}
BENCHMARK(BM_FaderMovePath)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
