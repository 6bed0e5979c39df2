/*
 * Builds the statistics report: counts of each definition table and two memory estimates. One
 * estimate sums a fixed allowance per record plus string lengths and picture sizes; the other adds
 * up the three page bitmaps at four bytes a pixel. StatisticsText picks the English or Polish
 * format set and writes the lines in ReportLines order. It splices the mixer path in directly and
 * sends every other line through a fixed-size formatting buffer.
 */
#include "midifile/Statistics.h"

#include <cstdarg>
#include <cstdio>

#include "base/Version.h"

namespace varnox {
namespace {

// Turns byte estimates into the MB figures, so 3,145,728 bytes print as 3.00.
constexpr double kMegabyte = 1024.0 * 1024.0;

// Passes picture.get() to the Bitmap overload, so an empty picture counts 0.
std::uint64_t PictureSize(const Picture& picture) { return PictureSize(picture.get()); }

// A missing style adds nothing; otherwise it counts a fixed 52 plus the length of its font name,
// e.g. 57 for "Arial".
std::uint64_t TextStyleSize(const TextStylePtr& style) { return style ? 52 + style->fontName.size() : 0; }

std::uint64_t ControlSize(const Control& item) {
    // A fixed 536 per control plus the lengths of its five strings; e.g. id "f1" and title "Vol"
    // with the rest empty give 541.
    std::uint64_t size =
        536 + item.id.size() + item.title.size() + item.comment.size() + item.table.size() + item.table2.size();
    // Each message adds 4800, and a zero or negative count adds nothing; with 2 messages the
    // control above reaches 10141.
    if (item.messageCount > 0) size += 4800ull * static_cast<std::uint64_t>(item.messageCount);
    return size;
}

// Each look type has its own fixed base plus every picture and text style it holds, and absent
// ones add 0.
std::uint64_t FaderSize(const FaderLook& d) {
    return 68 + PictureSize(d.bitmap) + PictureSize(d.vbitmap) + PictureSize(d.barbitmap) + PictureSize(d.hoverbitmap) +
           TextStyleSize(d.text) + TextStyleSize(d.vtext) + TextStyleSize(d.vtext2);
}

std::uint64_t ListSize(const ListLook& d) {
    return 40 + PictureSize(d.bitmap) + PictureSize(d.vbitmap) + PictureSize(d.hoverbitmap) + TextStyleSize(d.text) +
           TextStyleSize(d.vtext);
}

std::uint64_t ButtonSize(const ButtonLook& d) {
    return 60 + PictureSize(d.bitmap) + PictureSize(d.vbitmap) + PictureSize(d.hoverbitmap) + TextStyleSize(d.text) +
           TextStyleSize(d.vtext) + TextStyleSize(d.vtext2);
}

// A knob keeps one picture, its frame strip.
std::uint64_t KnobSize(const KnobLook& d) {
    return 68 + PictureSize(d.vbitmap) + TextStyleSize(d.text) + TextStyleSize(d.vtext) + TextStyleSize(d.vtext2);
}

std::uint64_t XySize(const XyLook& d) {
    return 60 + PictureSize(d.bitmap) + PictureSize(d.vbitmap) + TextStyleSize(d.text) + TextStyleSize(d.vtext) +
           TextStyleSize(d.vtext2);
}

std::uint64_t ScrollSize(const ScrollBarLook& d) {
    return 56 + PictureSize(d.bitmap) + PictureSize(d.vbitmap) + PictureSize(d.bitmapTurned) +
           PictureSize(d.vbitmapTurned) + PictureSize(d.hoverbitmap) + PictureSize(d.hoverTurned);
}

// Adds sizeOf over every record of any iterable table; an empty table gives 0.
template <typename Table, typename SizeOf>
std::uint64_t SumOf(const Table& table, SizeOf sizeOf) {
    std::uint64_t sum = 0;
    for (const auto& record : table) sum += sizeOf(record);
    return sum;
}

// Formats into a 512-byte line, so any one formatted line is cut at 511 characters before it is
// appended.
void AppendFormat(std::string& text, const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    text += line;
}

// One format string per report line, filled in field order; mixerFile holds the only %s, the two
// memory lines take %.2f and the rest take %i.
struct ReportLines {
    const char* mixerFile;
    const char* objects;
    const char* variables;
    const char* faders;
    const char* knobs;
    const char* buttons;
    const char* xys;
    const char* lists;
    const char* labels;
    const char* helps;
    const char* items;
    const char* groups;
    const char* backs;
    const char* scrolls;
    const char* pages;
    const char* pagePictures;
};

constexpr ReportLines kEnglish = {
    "Current Mixer File: %s \r\n\r\n",
    "Occupied RAM Memory by Objects: %.2f MB\r\n\r\n",
    "Variables: %i \r\n",
    "Defined Fader Objects: %i \r\n",
    "Defined Knob Objects: %i \r\n",
    "Defined Button Objects: %i \r\n",
    "Defined XYControl Objects: %i \r\n",
    "Defined List Objects: %i \r\n",
    "Defined Label Objects: %i \r\n",
    "Defined Help Objects: %i \r\n",
    "Items: %i \r\n",
    "MultiControl Items: %i \r\n",
    "Backgrounds Items: %i \r\n",
    "Scroll Items: %i \r\n",
    "Number of Pages: %i \r\n\r\n",
    "Occupied RAM Memory by Graphical Area of Page: %.2f MB        \r\n",
};

constexpr ReportLines kPolish = {
    "Aktualny Plik Miksera: %s \r\n\r\n",
    "Zajęta pamięć RAM przez obiekty: %.2f MB\r\n\r\n",
    "Zmienne: %i \r\n",
    "Zdefiniowane obiekty Fader: %i \r\n",
    "Zdefiniowane obiekty Knob: %i \r\n",
    "Zdefiniowane obiekty Button: %i \r\n",
    "Zdefiniowane obiekty XYControl: %i \r\n",
    "Zdefiniowane obiekty List: %i \r\n",
    "Zdefiniowane obiekty Label: %i \r\n",
    "Zdefiniowane obiekty Help: %i \r\n",
    "Ilość elementów: %i \r\n",
    "Ilość elementów multi: %i \r\n",
    "Ilość elementów tła: %i \r\n",
    "Ilość elementów scroll: %i \r\n",
    "Ilość stron: %i \r\n\r\n",
    "Zajęta pamięć RAM przez okno graficzne Strony: %.2f MB        \r\n",
};

// Table sizes as int, the type the %i fields read.
int CountOf(const auto& table) { return static_cast<int>(table.size()); }

}  // namespace

std::uint64_t PictureSize(const Bitmap* picture) {
    return picture ? PictureSize(PictureExtent{picture->width, picture->height}) : 0;
}

std::uint64_t PictureSize(PictureExtent extent) {
    if (extent.width <= 0 || extent.height <= 0) return 0;
    // Widened before multiplying so that large bitmaps do not overflow int; e.g. 800 by 600 gives
    // 56 + 1,920,000 = 1,920,056.
    return 56 + static_cast<std::uint64_t>(extent.width) * static_cast<std::uint64_t>(extent.height) * 4;
}

std::uint64_t ObjectEstimate(const Document& doc) {
    // Labels count 4 plus their text style; help entries count 12 plus the lengths of their text
    // and target.
    return SumOf(doc.items, ControlSize) + SumOf(doc.faderDefs, FaderSize) + SumOf(doc.listDefs, ListSize) +
           SumOf(doc.buttonDefs, ButtonSize) +
           SumOf(doc.labelDefs, [](const LabelLook& l) { return 4 + TextStyleSize(l.text); }) +
           SumOf(doc.helps, [](const HelpLink& h) { return 12 + h.text.size() + h.target.size(); }) +
           SumOf(doc.knobDefs, KnobSize) + SumOf(doc.xyDefs, XySize) + SumOf(doc.scrollDefs, ScrollSize);
}

std::uint64_t PagePictureEstimate(const PagePictureExtents& pictures) {
    return PictureSize(pictures.pageBackground) + PictureSize(pictures.viewBackground) +
           PictureSize(pictures.frameBuffer);
}

int NamedPageCount(const Document& doc) {
    int named = 0;
    // Only pages with a non-empty name count.
    for (const Page& page : doc.pages) named += page.name.empty() ? 0 : 1;
    return named;
}

std::string StatisticsText(const Document& doc, std::string_view mixerPath, const PagePictureExtents& pictures,
                           int language) {
    // Any language other than 1 falls back to English.
    const ReportLines& l = language == 1 ? kPolish : kEnglish;
    std::string text;
    // The path goes in whole, however long it is.
    const std::string mixerLine(l.mixerFile);
    // Both tables hold %s in this line, so slot is found; splicing the path around it keeps
    // AppendFormat's 512-byte buffer from cutting a long path.
    const std::size_t slot = mixerLine.find("%s");
    text += mixerLine.substr(0, slot);
    text += mixerPath;
    text += mixerLine.substr(slot + 2);
    AppendFormat(text, l.objects, static_cast<double>(ObjectEstimate(doc)) / kMegabyte);
    AppendFormat(text, l.variables, doc.varCount());
    AppendFormat(text, l.faders, CountOf(doc.faderDefs));
    AppendFormat(text, l.knobs, CountOf(doc.knobDefs));
    AppendFormat(text, l.buttons, CountOf(doc.buttonDefs));
    AppendFormat(text, l.xys, CountOf(doc.xyDefs));
    AppendFormat(text, l.lists, CountOf(doc.listDefs));
    AppendFormat(text, l.labels, CountOf(doc.labelDefs));
    AppendFormat(text, l.helps, doc.helpCount());
    AppendFormat(text, l.items, doc.itemCount());
    AppendFormat(text, l.groups, CountOf(doc.groups));
    AppendFormat(text, l.backs, CountOf(doc.backs));
    AppendFormat(text, l.scrolls, CountOf(doc.scrollDefs));
    AppendFormat(text, l.pages, NamedPageCount(doc));
    AppendFormat(text, l.pagePictures, static_cast<double>(PagePictureEstimate(pictures)) / kMegabyte);
    return text;
}

std::string StatisticsCaption(int language) {
    // kProgramTitle comes first, then the suffix in the chosen language.
    return std::string(kProgramTitle) + (language == 1 ? " : Statystyka" : " : Statistics");
}

}  // namespace varnox
