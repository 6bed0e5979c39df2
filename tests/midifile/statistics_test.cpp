/*
 * Tests the mixer statistics report. StatisticsText builds CRLF-separated lines with the file
 * path, an object memory estimate in MB, a count for each record type and the page picture memory,
 * in language 0 or 1. ObjectEstimate adds a fixed cost for each record to string lengths, message
 * buffers and picture sizes. PictureSize prices a bitmap as a 56-byte header plus four bytes a
 * pixel. Documents come either from ClearDocument or from a loaded script.
 */
#include <gtest/gtest.h>

#include "midifile/MixerFixture.h"
#include "midifile/Statistics.h"

namespace varnox {
namespace {

// The page bitmaps on a 1920 x 1080 screen: the page background is 8 pixels larger each way.
constexpr PagePictureExtents kFullHd = {{1928, 1088}, {1920, 1080}, {1920, 1080}};

// An empty document still reports page picture memory, because that figure comes from kFullHd
// alone. The empty path leaves two spaces after the colon.
TEST(StatisticsText, EmptyMixerInBothLanguages) {
    Document doc;
    ClearDocument(doc);
    // 56 + 1928 * 1088 * 4 + 2 * (56 + 1920 * 1080 * 4) = 24979624 bytes = 23.82 MB
    EXPECT_EQ(StatisticsText(doc, "", kFullHd, 0),
              "Current Mixer File:  \r\n\r\n"
              "Occupied RAM Memory by Objects: 0.00 MB\r\n\r\n"
              "Variables: 0 \r\n"
              "Defined Fader Objects: 0 \r\n"
              "Defined Knob Objects: 0 \r\n"
              "Defined Button Objects: 0 \r\n"
              "Defined XYControl Objects: 0 \r\n"
              "Defined List Objects: 0 \r\n"
              "Defined Label Objects: 0 \r\n"
              "Defined Help Objects: 0 \r\n"
              "Items: 0 \r\n"
              "MultiControl Items: 0 \r\n"
              "Backgrounds Items: 0 \r\n"
              "Scroll Items: 0 \r\n"
              "Number of Pages: 0 \r\n\r\n"
              "Occupied RAM Memory by Graphical Area of Page: 23.82 MB        \r\n");
    EXPECT_EQ(StatisticsText(doc, "", kFullHd, 1),
              "Aktualny Plik Miksera:  \r\n\r\n"
              "Zajęta pamięć RAM przez obiekty: 0.00 MB\r\n\r\n"
              "Zmienne: 0 \r\n"
              "Zdefiniowane obiekty Fader: 0 \r\n"
              "Zdefiniowane obiekty Knob: 0 \r\n"
              "Zdefiniowane obiekty Button: 0 \r\n"
              "Zdefiniowane obiekty XYControl: 0 \r\n"
              "Zdefiniowane obiekty List: 0 \r\n"
              "Zdefiniowane obiekty Label: 0 \r\n"
              "Zdefiniowane obiekty Help: 0 \r\n"
              "Ilość elementów: 0 \r\n"
              "Ilość elementów multi: 0 \r\n"
              "Ilość elementów tła: 0 \r\n"
              "Ilość elementów scroll: 0 \r\n"
              "Ilość stron: 0 \r\n\r\n"
              "Zajęta pamięć RAM przez okno graficzne Strony: 23.82 MB        \r\n");
    // Index 0 selects the English caption and 1 the Polish one, as with the report text.
    EXPECT_EQ(StatisticsCaption(0), "Varnox 1.18 : Statistics");
    EXPECT_EQ(StatisticsCaption(1), "Varnox 1.18 : Statystyka");
}

// A default Control costs 536 bytes, as the 536 term in the next test shows, so three cost 3 * 536
// = 1608. That is 1608 / 1048576 MB, which prints as 0.00. The path sits between the colon's space
// and a trailing space.
TEST(ObjectEstimate, ThreeBareControlsTake1608Bytes) {
    Document doc;
    ClearDocument(doc);
    for (int i = 0; i < 3; ++i) doc.items.emplace_back();
    EXPECT_EQ(ObjectEstimate(doc), 1608u);
    const std::string text = StatisticsText(doc, "/m/a.mixer", kFullHd, 0);
    EXPECT_NE(text.find("Current Mixer File: /m/a.mixer \r\n"), std::string::npos);
    EXPECT_NE(text.find("Items: 3 \r\n"), std::string::npos);
    EXPECT_NE(text.find("Objects: 0.00 MB"), std::string::npos);
}

// The expected sum is grouped by record. The control has its 536 base, 4 + 6 characters of id and
// title, and 9600 for two messages. The fader look has its 68 base, a 10 x 20 bitmap at 56 + 10 *
// 20 * 4 = 856, and its font. The label, help link and scroll records follow with their own
// figures.
TEST(ObjectEstimate, CountsTextsMessagesPicturesAndStyles) {
    Document doc;
    ClearDocument(doc);
    Control& item = doc.items.emplace_back();
    item.id = "#vol";       // 4
    item.title = "Volume";  // 6
    item.messageCount = 2;  // 9600
    FaderLook& fader = doc.faderDefs.emplace_back();
    fader.bitmap = std::make_unique<Bitmap>(10, 20);  // 56 + 800
    fader.text = std::make_unique<TextStyle>();
    fader.text->fontName = "Tahoma";                          // 58
    doc.labelDefs.emplace_back();                             // 4
    doc.helps.push_back(HelpLink{"Manual", "http://x", -1});  // 12 + 6 + 8
    doc.scrollDefs.emplace_back();                            // 56
    EXPECT_EQ(ObjectEstimate(doc), (536 + 10 + 9600) + (68 + 856 + 58) + 4 + 26 + 56);
}

// Only the listed lines are checked, as substrings, so Items, Backgrounds and Scroll are left
// open. The two DefineVariable calls give Variables: 2, and the two page statements give two
// pages.
TEST(StatisticsText, CountsRecordsAndNamedPagesOfALoadedMixer) {
    auto doc = test::LoadScript(
        "page 1 \"Main\" page 3 \"Fx\" fader: fader fader knob: knob button: button button button "
        "xycontrol: xycontrol list: list label: label multicontrol { fader }");
    DefineVariable(*doc, "$a=1", true);
    DefineVariable(*doc, "$b=2", true);
    const std::string text = StatisticsText(*doc, "x", kFullHd, 0);
    for (const char* line :
         {"Variables: 2 \r\n", "Defined Fader Objects: 1 \r\n", "Defined Knob Objects: 1 \r\n",
          "Defined Button Objects: 1 \r\n", "Defined XYControl Objects: 1 \r\n", "Defined List Objects: 1 \r\n",
          "Defined Label Objects: 1 \r\n", "MultiControl Items: 1 \r\n", "Number of Pages: 2 \r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

    // A script with no page statements yields zero named pages.
    auto unnamed = test::LoadScript("fader: fader fader");
    EXPECT_EQ(NamedPageCount(*unnamed), 0);
}

// The nullptr is cast so that the Bitmap pointer overload is chosen over the PictureExtent one. A
// zero width prices at 0, and a 3 x 2 bitmap at the 56-byte header plus 3 * 2 * 4 pixel bytes.
TEST(PictureSize, NoneIsZeroElseHeaderPlusPixels) {
    EXPECT_EQ(PictureSize(static_cast<const Bitmap*>(nullptr)), 0u);
    EXPECT_EQ(PictureSize(PictureExtent{0, 5}), 0u);
    const Bitmap b(3, 2);
    EXPECT_EQ(PictureSize(&b), 56u + 24u);
}

}  // namespace
}  // namespace varnox
