#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "cli/CliRun.h"
#include "cli/Command.h"

namespace varnox::cli {
namespace {

namespace fs = std::filesystem;

constexpr QRgb kGreen = 0xFF00FF00;  // the page colour of every mixer here
constexpr QRgb kBlue = 0xFF0000FF;   // the fader thumb
constexpr QRgb kRed = 0xFFFF0000;    // the scroll bar
constexpr QRgb kWhite = 0xFFFFFFFF;  // the scroll thumb

// A fader at (30, 20) whose 10 x 6 thumb is centred 20 pixels below its origin at full
// scale and travels 60 pixels: its top is at 97 at 0, 67 at half scale and 37 at full scale.
// The scroll bars are 8 pixels thick, red, with a white thumb.
const char* const kFaderScript =
    "scroll:\n"
    "    bitmap \"bar.bmp\" 4 4\n"
    "    vbitmap \"scrollthumb.bmp\"\n"
    "%PAGE%\n"
    "background:\n"
    "    color 00FF00\n"
    "fader:\n"
    "    vbitmap \"thumb.bmp\" 10 20\n"
    "    move ver 60\n"
    "#f fader 30 20 ctrl B0 7 0:127\n";

class RenderCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("varnox-render-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        SavePicture("thumb.bmp", 10, 6, kBlue);
        SavePicture("bar.bmp", 40, 8, kRed);
        SavePicture("scrollthumb.bmp", 16, 8, kWhite);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void SavePicture(const char* name, int w, int h, QRgb colour) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString((dir_ / name).string()), "BMP"));
    }

    // The fader mixer with `pageLine` as its page declaration.
    std::string WriteMixer(const std::string& pageLine) {
        std::string script = kFaderScript;
        script.replace(script.find("%PAGE%"), 6, pageLine);
        const fs::path path = dir_ / "fader.mixer";
        std::ofstream(path, std::ios::binary) << script;
        return path.string();
    }

    std::string Png() const { return (dir_ / "out.png").string(); }

    QImage Render(Args args) {
        args.insert(args.begin(), "render");
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.code, kExitOk) << run.err;
        return QImage(QString::fromStdString(Png())).convertToFormat(QImage::Format_RGB32);
    }

    fs::path dir_;
};

TEST_F(RenderCommand, FaderThumbFollowsTheSetValue) {
    const std::string mixer = WriteMixer("page 1 \"One\"");
    struct Case {
        const char* set;
        int thumbTop;
    };
    for (const Case& c : {Case{"#f=0", 97}, Case{"#f=0.5", 67}, Case{"#f=1", 37}}) {
        SCOPED_TRACE(c.set);
        const QImage image = Render({mixer, Png(), "--set", c.set});
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixel(35, c.thumbTop), kBlue);
        EXPECT_EQ(image.pixel(44, c.thumbTop + 5), kBlue);
        EXPECT_EQ(image.pixel(35, c.thumbTop - 1), kGreen);
        EXPECT_EQ(image.pixel(35, c.thumbTop + 6), kGreen);
    }
}

TEST_F(RenderCommand, ClientSizeComesFromSizeOptionThenPageWindowThenDefault) {
    struct Case {
        const char* pageLine;
        Args extra;
        int width, height;
    };
    const Case cases[] = {
        {"page 1 \"One\"", {}, 600, 400},
        {"page 1 \"One\" window 320 240", {}, 320, 240},
        {"page 1 \"One\" window 320 240", {"--size", "250x180"}, 250, 180},
        {"page 1 \"One\" window 320 240", {"--size=250x180"}, 250, 180},
        // A window never grows past its screen.
        {"page 1 \"One\" window 320 240", {"--screen", "300x200"}, 300, 200},
        // ...nor shrinks below one pixel when a page asks for nothing or less.
        {"page 1 \"One\"\npage 2 \"Two\" window 320 0", {"--page", "2"}, 320, 1},
        {"page 1 \"One\"\npage 2 \"Two\" window -5 240", {"--page", "2"}, 1, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageLine);
        Args args{WriteMixer(c.pageLine), Png()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const QImage image = Render(args);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
        EXPECT_EQ(image.pixel(0, 0), kGreen);
    }
}

TEST_F(RenderCommand, PageLargerThanTheClientAreaShowsScrollBars) {
    const std::string mixer = WriteMixer("page 1 \"One\" window 200 150 workarea 800 600");
    const QImage image = Render({mixer, Png()});
    ASSERT_EQ(image.width(), 200);
    ASSERT_EQ(image.height(), 150);
    // Horizontal bar along the bottom 8 rows, vertical bar along the right 8 columns; both
    // thumbs start at the top-left end of their tracks.
    EXPECT_EQ(image.pixel(150, 145), kRed);
    EXPECT_EQ(image.pixel(10, 145), kWhite);
    EXPECT_EQ(image.pixel(195, 110), kRed);
    EXPECT_EQ(image.pixel(195, 10), kWhite);
    EXPECT_EQ(image.pixel(150, 141), kGreen);
    // The same page in a client area that holds all of it has no bars.
    const QImage whole = Render({mixer, Png(), "--size", "900x700"});
    EXPECT_EQ(whole.pixel(150, 695), kGreen);
    EXPECT_EQ(whole.pixel(895, 110), kGreen);
}

TEST_F(RenderCommand, DemoMixerRendersItsFirstPageWithPictures) {
    const CliRun run = RunCli({"render", VARNOX_SOURCE_DIR "/mixer/demo.mixer", Png()});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    const QImage image(QString::fromStdString(Png()));
    EXPECT_EQ(image.width(), 480);  // the page's own window size
    EXPECT_EQ(image.height(), 400);
    // The textured background is not a single colour.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(rgb.pixel(0, 0), rgb.pixel(3, 3)) << "no texture drawn";
}

// Nothing is shown, so a platform setting that names an absent display must not stop it.
TEST_F(RenderCommand, RunsWhereTheEnvironmentNamesAnAbsentDisplay) {
    const fs::path cli = fs::path(VARNOX_BINARY_DIR) / "src" / "cli" / "varnox-cli";
    if (!fs::exists(cli)) GTEST_SKIP() << "varnox-cli is not built";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" + cli.string() +
                                "' render '" + WriteMixer("page 1 \"One\"") + "' '" + Png() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(QImage(QString::fromStdString(Png())).width(), 600);
}

TEST_F(RenderCommand, BadArgumentsAndFiles) {
    const std::string mixer = WriteMixer("page 1 \"One\"");
    struct Case {
        Args args;
        int code;
        const char* errorText;
    };
    const Case cases[] = {
        {{"render"}, kExitUsage, "no mixer given"},
        {{"render", mixer}, kExitUsage, "no output file given"},
        {{"render", mixer, Png(), "extra"}, kExitUsage, "too many arguments"},
        {{"render", mixer, Png(), "--size", "600"}, kExitUsage, "--size takes WxH"},
        {{"render", mixer, Png(), "--size", "0x10"}, kExitUsage, "--size takes WxH"},
        {{"render", mixer, Png(), "--screen", "99999x10"}, kExitUsage, "--screen takes WxH"},
        {{"render", mixer, Png(), "--size"}, kExitUsage, "--size needs a value"},
        {{"render", mixer, Png(), "--size", "800x600", "--screen", "640x480"}, kExitUsage, "does not fit the screen"},
        {{"render", mixer, Png(), "--bogus"}, kExitUsage, "unknown option"},
        {{"render", (dir_ / "missing.mixer").string(), Png()}, kExitFailure, "cannot open"},
        {{"render", mixer, (dir_ / "no-such-dir" / "out.png").string()}, kExitFailure, "cannot write"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.errorText), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(Png()));  // nothing written by a failed run
}

}  // namespace
}  // namespace varnox::cli
