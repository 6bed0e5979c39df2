/*
 * Runs picture keywords against a real folder under the build directory, so file existence decides
 * whether a picture loads. Each test gets a folder named after itself that holds a.bmp, b.bmp and
 * an empty sub folder. The injected loadPicture gives width 2 for stem b and width 1 otherwise, so
 * a slot's width shows which file filled it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ReadHelper.h"

namespace varnox {
namespace {
namespace fs = std::filesystem;

// Picture keywords against a real folder; the decoder is a stand-in whose picture width
// tells which file it came from ("a.bmp" 1, "b.bmp" 2).
class ReaderPictures : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(VARNOX_BINARY_DIR) / "reader_pictures_test" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removing first clears files left by an earlier run of the same test, so the folder
        // starts with exactly those three entries.
        fs::remove_all(root_);
        fs::create_directories(root_ / "sub");
        std::ofstream(root_ / "a.bmp") << "a";
        std::ofstream(root_ / "b.bmp") << "b";
    }

    std::unique_ptr<Document> ReadWithPictures(const std::string& script) {
        ScriptContext context;
        context.mixerFolder = root_.string() + "/";
        context.loadPicture = [](const std::string& path) -> std::optional<Bitmap> {
            if (fs::is_directory(path)) return Bitmap{};  // a folder decodes to nothing
            // Any file other than stem b yields a 1 by 1 picture.
            return Bitmap(fs::path(path).stem() == "b" ? 2 : 1, 1);
        };
        return test::Read(script, context);
    }

    // An empty Picture reads as width 0, meaning the slot was never filled.
    static int Width(const Picture& picture) { return picture ? picture->width : 0; }

    fs::path root_;
};

TEST_F(ReaderPictures, NamesThatAreNoFileKeepThePreviousPicture) {
    const char* const names[] = {"missing.bmp", "sub", "", "sub/"};
    for (const char* name : names) {
        auto doc = ReadWithPictures(std::string("fader: vbitmap \"b.bmp\" vbitmap \"") + name + "\"");
        EXPECT_EQ(Width(doc->faderDefs[0].vbitmap), 2) << '"' << name << '"';
    }
    auto replaced = ReadWithPictures("fader: vbitmap \"b.bmp\" vbitmap \"A.BMP\"");
    EXPECT_EQ(Width(replaced->faderDefs[0].vbitmap), 1);  // an existing file replaces it
}

TEST_F(ReaderPictures, EachKeywordFillsItsSlotsOnly) {
    auto doc = ReadWithPictures(
        "knob: bitmap \"b.bmp\" vbitmap \"a.bmp\" "
        "fader: barbitmap \"b.bmp\" hoverbitmap \"a.bmp\" "
        "background: bitmap \"a.bmp\" texture \"b.bmp\" "
        "button: texture \"a.bmp\"");
    EXPECT_EQ(Width(doc->knobDefs[0].vbitmap), 1);  // a knob has no `bitmap` slot
    EXPECT_EQ(Width(doc->faderDefs[0].barbitmap), 2);
    EXPECT_EQ(Width(doc->faderDefs[0].hoverbitmap), 1);
    // hoverbitmap fills its own slot and leaves the fader's bitmap empty.
    EXPECT_EQ(Width(doc->faderDefs[0].bitmap), 0);
    ASSERT_EQ(doc->backs.size(), 2u);
    EXPECT_EQ(Width(doc->backs[0].bitmap), 1);
    EXPECT_EQ(Width(doc->backs[1].texture), 2);
    // texture in a button section fills no slot of the button.
    EXPECT_EQ(Width(doc->buttonDefs[0].bitmap), 0);
}

}  // namespace
}  // namespace varnox
