// varnox-cli render MIXER OUT.png [STATE] [--size WxH] [--screen WxH]
// Draws the current page as the window shows it, every control at its value and the page's
// scroll bars, and writes the visible client area as a PNG picture. Needs no display.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <clocale>
#include <optional>
#include <ostream>

#include "base/AtomicFile.h"
#include "cli/Command.h"
#include "cli/StateOptions.h"
#include "view/ControlPainting.h"
#include "view/PageComposition.h"
#include "view/PageView.h"
#include "view/PictureFile.h"

namespace varnox::cli {
namespace {

constexpr const char* kName = "render";

// The window's client area before a page asks for another size.
constexpr int kDefaultClientWidth = 600;
constexpr int kDefaultClientHeight = 400;
constexpr int kDefaultScreenWidth = 1920;
constexpr int kDefaultScreenHeight = 1080;
// Two screen-sized bitmaps are kept; this keeps a typing slip from asking for gigabytes.
constexpr int kLargestScreenSide = 8192;

struct PixelSize {
    int width = 0;
    int height = 0;
};

std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > kLargestScreenSide) return std::nullopt;
    return value;
}

// "WxH" with both sides in 1..kLargestScreenSide.
std::optional<PixelSize> ParseSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> w = Side(text.substr(0, x));
    const std::optional<int> h = Side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return PixelSize{*w, *h};
}

// Text and pictures are drawn through QtGui, which wants an application object. It is
// never destroyed: tearing it down among the exit handlers crashes inside Qt's font cache.
// Nothing is shown, so it always runs on the offscreen platform: a QT_QPA_PLATFORM naming
// a display that is not there (a shell over ssh, a build machine) must not abort the run.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 3;
    static char name[] = "varnox-cli";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    new QGuiApplication(argc, argv);
    // Qt takes the user's locale for the C library too; numbers stay written with a point.
    std::setlocale(LC_NUMERIC, "C");
}

// Composes the current page as the window does after opening the mixer, then paints it.
void ComposePage(Document& doc, PageView& view, PixelSize screen, std::optional<PixelSize> client) {
    CreatePageView(view, screen.width, screen.height);
    ClearPageViews(view);
    ComputeVirtualSizes(doc, view);
    view.clientWidth = kDefaultClientWidth;
    view.clientHeight = kDefaultClientHeight;
    SwitchPage(doc, view, doc.currentPage);  // takes the page's own window size
    if (client) {
        view.clientWidth = client->width;
        view.clientHeight = client->height;
    }
    // A window is never larger than its screen, and keeps at least one pixel each way even
    // when a page asks for `window 400 0` or a negative size.
    view.clientWidth = std::clamp(view.clientWidth, 1, screen.width);
    view.clientHeight = std::clamp(view.clientHeight, 1, screen.height);
    PaintPage(doc, view, nullptr);
}

// The client area of the frame buffer as PNG bytes; empty when encoding failed.
QByteArray EncodeClientArea(const PageView& view) {
    const QImage frame(reinterpret_cast<const uchar*>(view.frameBuffer.pixels.data()), view.frameBuffer.width,
                       view.frameBuffer.height, view.frameBuffer.width * static_cast<qsizetype>(sizeof(uint32_t)),
                       QImage::Format_RGB32);
    const QImage client = frame.copy(0, 0, view.clientWidth, view.clientHeight);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !client.save(&buffer, "PNG")) return {};
    return png;
}

int RunRender(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    const std::string parseError = ParseCommandLine(args, {}, line, {"--size", "--screen"});
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    if (line.positional.size() < 2)
        return UsageError(kName, err, line.positional.empty() ? "no mixer given" : "no output file given");
    if (line.positional.size() > 2) return UsageError(kName, err, "too many arguments");

    const std::string bounds = " (WxH, each 1.." + std::to_string(kLargestScreenSide) + ")";
    std::optional<PixelSize> client;
    if (const std::string* size = line.Value("--size")) {
        client = ParseSize(*size);
        if (!client) return UsageError(kName, err, "--size takes WxH, not '" + *size + "'" + bounds);
    }
    PixelSize screen{kDefaultScreenWidth, kDefaultScreenHeight};
    if (const std::string* size = line.Value("--screen")) {
        const std::optional<PixelSize> given = ParseSize(*size);
        if (!given) return UsageError(kName, err, "--screen takes WxH, not '" + *size + "'" + bounds);
        screen = *given;
    }
    if (client && (client->width > screen.width || client->height > screen.height))
        return UsageError(kName, err, "--size " + *line.Value("--size") + " does not fit the screen");

    EnsureGuiApplication();
    Document doc;
    if (!LoadMixerForCommand(doc, line, err, LoadPictureFile)) return kExitFailure;
    PageView view;
    ComposePage(doc, view, screen, client);
    const QByteArray png = EncodeClientArea(view);
    const std::string& outPath = line.positional[1];
    if (png.isEmpty()) {
        err << "cannot write " << outPath << ": the picture could not be encoded as PNG\n";
        return kExitFailure;
    }
    const WriteResult written =
        WriteFileAtomically(outPath, std::string_view(png.constData(), static_cast<size_t>(png.size())));
    if (!written.ok) {
        err << "cannot write " << outPath << ": " << written.error << "\n";
        return kExitFailure;
    }
    (void)out;
    return kExitOk;
}

}  // namespace

VARNOX_CLI_COMMAND(
    kName,
    "render MIXER OUT.png [--page N] [--channel C] [--load FILE]... [--set KEY=VALUE]... [--text TEXT]... "
    "[--size WxH] [--screen WxH]",
    "draw the current page as the window shows it and write it as a PNG picture", RunRender);

}  // namespace varnox::cli
