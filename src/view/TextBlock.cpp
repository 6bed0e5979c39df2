/*
 * Draws a control's text of up to four "|"-separated lines. It splits and lays out the lines,
 * measures where they would fall, and shifts the block by the style's alignment. It then fills the
 * optional box and draws each line. rect receives the block's bounds, which later redraws restore.
 */
#include "view/TextBlock.h"

#include <algorithm>
#include <array>
#include <climits>

#include "view/BitmapCopy.h"
#include "view/Colour.h"
#include "view/ScriptText.h"
#include "view/TextRenderer.h"

namespace varnox {
namespace {

constexpr int kMaxLines = 4;

// Splits at the first three "|": a fourth one stays part of the last line.
int SplitLines(std::string_view text, std::array<std::string_view, kMaxLines>& lines) {
    int count = 0;
    for (int part = 0; part < kMaxLines; ++part) {
        // The last allowed part takes the rest of the text without searching further.
        const size_t bar = part < kMaxLines - 1 ? text.find('|') : std::string_view::npos;
        const std::string_view line = text.substr(0, bar);
        // Empty parts are dropped, so "a||b" gives two lines and the count never exceeds four.
        if (!line.empty()) lines[static_cast<size_t>(count++)] = line;
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    return count;
}

struct Block {
    // Left and right start at the extremes so that the first line's min and max take over. With no
    // lines, Measure overwrites both.
    int left = INT_MAX, right = INT_MIN, top = 0, height = 0;
    std::array<int, kMaxLines> widths{};
};

// Where the lines fall before the style's alignment moves them.
Block Measure(const Control& c, const TextStyle& style, const FontChoice& font,
              const std::array<const LaidOutLine*, kMaxLines>& lines, int count) {
    Block b;
    b.top = c.y + style.y;
    for (int i = 0; i < count; ++i) {
        int width = lines[static_cast<size_t>(i)]->width;
        // A fixed width replaces the measured width for every line; a fixedWidth of 0 means the
        // control's width minus one.
        if (style.hasFixedWidth) width = style.fixedWidth != 0 ? style.fixedWidth : c.w - 1;
        int left = c.x + style.x;
        // Centring shifts a line by half the spare width: with c.w 100 and width 40, left moves by
        // 30.
        if (style.center) left += (c.w - width) / 2;
        b.widths[static_cast<size_t>(i)] = width;
        b.left = std::min(b.left, left);
        b.right = std::max(b.right, left + width);
        b.height += font.lineHeight;
    }
    // Without lines the block collapses to a zero-width point at the style's origin.
    if (count == 0) b.left = b.right = c.x + style.x;
    return b;
}

void Align(Block& b, const Control& c, const TextStyle& style) {
    const int width = b.right - b.left;
    int dx = 0, dy = 0;
    // Code 1 puts the block's right edge at the control's left, 2 its left edge past the control's
    // right, 3 its bottom above the control, and 4 its top below it. Code 5 shifts it by half the
    // spare width and height; any other code leaves it as measured.
    switch (style.align) {
        case 1: dx = c.x + style.x - b.right; break;
        case 2: dx = c.x + c.w + style.x - b.left; break;
        case 3: dy = c.y + style.y - (b.top + b.height); break;
        case 4: dy = c.y + c.h + style.y - b.top; break;
        case 5:
            dx = (c.w - width) / 2;
            dy = (c.h - b.height) / 2;
            break;
        default: break;
    }
    b.left += dx;
    b.right += dx;
    b.top += dy;
}

}  // namespace

void DrawTextBlock(TextRenderer& renderer, Bitmap& canvas, const Control& control, const TextStyle& style,
                   std::string_view text, Rect& rect) {
    // Without a painter nothing is drawn and rect becomes empty, so the next redraw restores
    // nothing.
    QPainter* painter = renderer.Bind(canvas);
    if (!painter) {
        rect = Rect{};
        return;
    }
    std::array<std::string_view, kMaxLines> parts;
    const int count = SplitLines(text, parts);
    // Validity is judged over the whole text, separators included, so every line decodes the same
    // way.
    const bool utf8 = IsValidUtf8(text);
    FontChoice& font = renderer.fonts.Get(style);
    std::array<const LaidOutLine*, kMaxLines> lines{};
    for (int i = 0; i < count; ++i)
        lines[static_cast<size_t>(i)] = &LayOutLine(font, parts[static_cast<size_t>(i)], utf8);

    Block b = Measure(control, style, font, lines, count);
    // The block width is taken before aligning; the alignment only shifts the block, so the width
    // still holds for centring each line below.
    const int width = b.right - b.left;
    Align(b, control, style);
    // The extra pixel on the right matches the one-pixel offset at which each line is drawn.
    b.right += 1;
    rect = Rect{b.left, b.top, b.right, b.top + b.height};
    // With no lines rect is still set, with zero height, before leaving.
    if (count == 0) return;

    if (style.box) FillPixels(canvas, rect.left, rect.top, rect.right, rect.bottom, ColourToPixel(style.boxColour));

    // A fixed width may be narrower than the text: the lines stay inside their block, which
    // is all a redraw restores. Measured lines fit without clipping.
    if (style.hasFixedWidth)
        painter->setClipRect(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
    painter->setFont(font.font);
    painter->setPen(QColor::fromRgb(ColourToPixel(style.colour)));
    int top = b.top;
    for (int i = 0; i < count; ++i) {
        int left = b.left;
        // Centred lines are centred within the block's width rather than the control's.
        if (style.center) left += (width - b.widths[static_cast<size_t>(i)]) / 2;
        // A static text is placed by the top-left corner of its line.
        painter->drawStaticText(QPoint(left + 1, top), lines[static_cast<size_t>(i)]->text);
        top += font.lineHeight;
    }
    // Clipping is switched off again because the painter stays bound for later drawing on the same
    // canvas.
    if (style.hasFixedWidth) painter->setClipping(false);
}

}  // namespace varnox
