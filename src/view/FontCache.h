#pragma once
// Fonts of the text styles. The Windows fonts scripts name ("Tahoma", "Courier",
// "MS Sans Serif") are taken from fonts-wine when it is installed; any other name, or a
// machine without those files, gets the system's fallback for the name.
#include <QFont>
#include <QFontMetrics>
#include <QStaticText>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "document/Document.h"

namespace varnox {

// Folder of the bundled Windows fonts.
inline constexpr const char* kWineFontDir = "/usr/share/wine/fonts/";

// Registers the fonts of kWineFontDir with Qt once per process (needs a QGuiApplication).
void LoadWineFonts();

// One line of text laid out once: redrawing a title or a number that was shown before
// costs neither decoding nor shaping.
struct LaidOutLine {
    QStaticText text;
    int width = 0;
};

struct TransparentStringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct FontChoice {
    QFont font;
    QFontMetrics metrics;
    int lineHeight = 0;  // the character cell height asked for by the style's size
    int ascent = 0;
    // Lines already laid out in this font, by their script bytes; [1] for UTF-8 texts.
    std::unordered_map<std::string, LaidOutLine, TransparentStringHash, std::equal_to<>> lines[2];
};

// The line `bytes` in font, laid out (decoded as UTF-8 or Windows-1250) on first use.
const LaidOutLine& LayOutLine(FontChoice& font, std::string_view bytes, bool utf8);

// One QFont per distinct style; looking one up allocates nothing once it was made.
class FontCache {
public:
    FontChoice& Get(const TextStyle& style);

private:
    struct Entry {
        std::string name;
        int size;
        bool bold, italic, underline;
        FontChoice choice;
    };
    std::deque<Entry> entries_;  // a deque: references handed out stay valid
};

// No line is taller than the largest page background; four of them still add up in an int.
inline constexpr int kLargestCellHeight = 10008;

// The cell height in pixels of a point size at 96 dots per inch. A script may give any size:
// the product is taken in 64 bits.
inline int CellHeightOfPoints(int points) {
    const int64_t cell = (int64_t{points} * 96 + 36) / 72;
    return static_cast<int>(std::clamp<int64_t>(cell, 0, kLargestCellHeight));
}

}  // namespace varnox
