#pragma once
// Small pictures, documents and a page view for the drawing tests.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "document/Bitmap.h"
#include "document/Document.h"
#include "view/PageView.h"

namespace varnox::test {

// Text needs a GUI application; the tests run on the offscreen platform. The application
// is never destroyed: tearing it down among the exit handlers crashes inside Qt's font cache.
inline void EnsureGuiApp() {
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "test_view";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

inline constexpr uint32_t kMagenta = 0xFFFF00FF;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kBlue = 0xFF0000FF;
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kGray = 0xFF808080;  // the default page colour

inline std::unique_ptr<Bitmap> Solid(int w, int h, uint32_t pixel) { return std::make_unique<Bitmap>(w, h, pixel); }

// A picture whose pixel (x, y) is 0xFF000000 | (x << 8) | y: every pixel tells where it came from.
inline std::unique_ptr<Bitmap> Numbered(int w, int h) {
    auto b = std::make_unique<Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b->at(x, y) = 0xFF000000u | static_cast<uint32_t>(x << 8) | static_cast<uint32_t>(y);
    return b;
}
inline uint32_t NumberedPixel(int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x << 8) | static_cast<uint32_t>(y);
}

// Counts the pixels of colour in the rectangle (right and bottom excluded).
inline int CountColour(const Bitmap& b, int left, int top, int right, int bottom, uint32_t pixel) {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, b.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, b.width); ++x)
            if ((b.at(x, y) & 0xFFFFFFu) == (pixel & 0xFFFFFFu)) ++n;
    return n;
}

// A one-page document on a small screen, page 0 shown at 200 x 150.
struct PageFixture {
    Document doc;
    PageView view;
    explicit PageFixture(int screenW = 320, int screenH = 240) {
        EnsureGuiApp();
        CreatePageView(view, screenW, screenH);
        doc.pages[0].name = "One";
        doc.pages[0].windowWidth = 200;
        doc.pages[0].windowHeight = 150;
        view.clientWidth = 200;
        view.clientHeight = 150;
    }
    Control& AddItem(int x, int y, int w, int h, int page = 0) {
        Control& c = doc.items.emplace_back();
        c.x = c.baseX = x;
        c.y = c.baseY = y;
        c.w = w;
        c.h = h;
        c.page = page;
        return c;
    }
    uint32_t Frame(int x, int y) const { return view.frameBuffer.at(x, y) & 0xFFFFFFu; }
};

// Records what was presented.
struct RecordingScreen : Screen {
    int presents = 0;
    void Present(const Bitmap&) override { ++presents; }
};

}  // namespace varnox::test
