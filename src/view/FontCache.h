#pragma once
// Fonts of the text styles. The Windows fonts scripts name ("Tahoma", "Courier",
// "MS Sans Serif") are taken from fonts-wine when it is installed; any other name, or a
// machine without those files, gets the system's fallback for the name.
#include <QFont>
#include <QFontMetrics>
#include <string>
#include <deque>

#include "document/Document.h"

namespace varnox {

// Folder of the bundled Windows fonts.
inline constexpr const char* kWineFontDir = "/usr/share/wine/fonts/";

// Registers the fonts of kWineFontDir with Qt once per process (needs a QGuiApplication).
void LoadWineFonts();

struct FontChoice {
    QFont font;
    QFontMetrics metrics;
    int lineHeight = 0;  // the character cell height asked for by the style's size
    int ascent = 0;
};

// One QFont per distinct style; looking one up allocates nothing once it was made.
class FontCache {
public:
    const FontChoice& Get(const TEXTDATA& style);

private:
    struct Entry {
        std::string name;
        int size;
        bool bold, italic, underline;
        FontChoice choice;
    };
    std::deque<Entry> entries_;  // a deque: references handed out stay valid
};

// The cell height in pixels of a point size at 96 dots per inch.
inline int CellHeightOfPoints(int points) { return (points * 96 + 36) / 72; }

}  // namespace varnox
