/*
 * Draws the monitor header's button picture in code and composes the visible strip from it.
 * MakeMonitorButtons paints each of the six buttons three times, one 14-pixel row per look, with a
 * tiny built-in glyph font for the labels. DrawButtonStrip then copies, for each button, the
 * columns of the row matching its state into a 201 by 13 strip. MonitorButtonAt maps a strip x to
 * the same button numbers.
 */
#include "app/MonitorPadButtons.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace varnox {
namespace {

// A 5-row pixel font for the button labels; '#' is ink.
struct Glyph {
    char c;
    const char* rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'C', {".##", "#..", "#..", "#..", ".##"}},           {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},           {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},      {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}},           {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
    {'E', {"###", "#..", "##.", "#..", "###"}},           {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},           {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}},
    {'v', {".....", "#####", ".###.", "..#..", "....."}},
};

const Glyph* FindGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

int GlyphWidth(const Glyph& g) { return static_cast<int>(std::strlen(g.rows[0])); }

// Each glyph adds its width plus a one-pixel gap, and the last gap is dropped; e.g. "CLR" gives 4
// + 4 + 4 - 1 = 11. Characters without a glyph, such as the space in "SYX v", add nothing.
int TextWidth(std::string_view text) {
    int w = 0;
    for (char c : text)
        if (const Glyph* g = FindGlyph(c)) w += GlyphWidth(*g) + 1;
    return w > 0 ? w - 1 : 0;
}

void DrawText(Bitmap& b, int x, int y, std::string_view text, uint32_t ink) {
    for (char c : text) {
        const Glyph* g = FindGlyph(c);
        if (!g) continue;
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < GlyphWidth(*g); ++col)
                if (g->rows[row][col] == '#') b.at(x + col, y + row) = ink;
        x += GlyphWidth(*g) + 1;
    }
}

struct ButtonRowLook {
    uint32_t border, face, ink;
};
// Greyed, normal or on, pressed.
constexpr ButtonRowLook kRowLooks[3] = {
    {0xFF505050, 0xFF383838, 0xFF808080},
    {0xFF9AA6B2, 0xFF4C5966, 0xFFFFFFFF},
    {0xFF9AA6B2, 0xFF1E2226, 0xFFFFD860},
};

// Indexed by button number; entry 0 belongs to kButtonNone and is never drawn.
constexpr std::string_view kLabels[7] = {"", "X", "CLR", "NR", "TIME", "COLOR", "SYX v"};

void DrawButton(Bitmap& b, int button, int row) {
    const ButtonColumns cols = kMonitorButtonColumns[button];
    const ButtonRowLook& look = kRowLooks[row];
    // Each button fills 13 of its row's 14 lines and leaves the last one as background. Its four
    // corner pixels stay unpainted, which rounds it.
    const int top = row * kMonitorButtonRow, bottom = top + kMonitorButtonRow - 2;
    for (int y = top; y <= bottom; ++y)
        for (int x = cols.first; x <= cols.last; ++x) {
            const bool edge = y == top || y == bottom || x == cols.first || x == cols.last;
            const bool corner = (y == top || y == bottom) && (x == cols.first || x == cols.last);
            if (!corner) b.at(x, y) = edge ? look.border : look.face;
        }
    const std::string_view label = kLabels[button];
    const int width = cols.last - cols.first + 1;
    // The label starts four pixels down and is centred, with an odd spare pixel going right. For
    // example, "X" on columns 0..13 starts at (14 - 3 + 1) / 2 = 6.
    DrawText(b, cols.first + (width - TextWidth(label) + 1) / 2, top + 4, label, look.ink);
}

void CopyColumns(const Bitmap& from, int fromTop, Bitmap& to, int first, int last) {
    // Columns are limited to both bitmaps, and rows stop at the strip's height, so the 14th line
    // of each row is never copied.
    last = std::min({last, from.width - 1, to.width - 1});
    for (int y = 0; y < to.height && fromTop + y < from.height; ++y)
        for (int x = std::max(first, 0); x <= last; ++x) to.at(x, y) = from.at(x, fromTop + y);
}

}  // namespace

Bitmap MakeMonitorButtons() {
    Bitmap b(kMonitorButtonsWidth, kMonitorButtonsHeight, 0xFF000000u | kTransparentColour);
    for (int row = 0; row < 3; ++row)
        for (int button = kButtonClose; button <= kButtonSyx; ++button) DrawButton(b, button, row);
    return b;
}

int MonitorButtonAt(int x) {
    // Limits are inclusive and checked in order, so any x up to 14, negative ones included, is
    // button 1.
    constexpr int kLastX[] = {14, 42, 72, 107, 150, 200};
    for (int i = 0; i < 6; ++i)
        if (x <= kLastX[i]) return i + 1;
    return kButtonNone;
}

void DrawButtonStrip(const Bitmap& buttons, Bitmap& strip, const StripLook& look) {
    if (strip.width != kMonitorStripWidth || strip.height != kMonitorStripHeight)
        strip = Bitmap(kMonitorStripWidth, kMonitorStripHeight);
    // Row 0 is copied across the whole strip first, so the gaps between buttons show the picture's
    // background.
    CopyColumns(buttons, 0, strip, 0, kMonitorStripWidth - 1);
    const bool on[7] = {false, false, false, look.numbers, look.time, look.colour, false};
    for (int button = kButtonClose; button <= kButtonSyx; ++button) {
        const bool pressed = look.pressed == button;
        int row = 0;
        if (button == kButtonClose || button == kButtonClear || button == kButtonSyx)
            row = pressed ? 2 : 1;
        else
            row = pressed || on[button] ? 1 : 0;
        const ButtonColumns cols = kMonitorButtonColumns[button];
        CopyColumns(buttons, row * kMonitorButtonRow, strip, cols.first, cols.last);
    }
}

}  // namespace varnox
