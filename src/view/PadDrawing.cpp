/*
 * Draws the monitor's text pad into the canvas back buffer. DrawPad clears the client area, has
 * the pad lay out its text area, works out the selection once and binds a painter if text can be
 * drawn. DrawRow then fills each visible row and hands its spans to RowPainter, which fills a
 * span's background and lays out only the columns in view. The caret is inverted afterwards and
 * the scroll bars are drawn last, over any row background under them. With no painter only
 * backgrounds, caret and bars appear.
 */
#include "view/PadDrawing.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <string_view>

#include "monitor/LineKind.h"
#include "view/BitmapCopy.h"
#include "view/ScriptText.h"

namespace varnox {

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kCaretRow = 0xFF3F3F3F;
constexpr uint32_t kSelectedRow = 0xFF1F1F1F;
constexpr uint32_t kSelectedText = 0xFF00007F;
constexpr uint32_t kSilver = 0xFFC0C0C0;

TextStyle PadFontStyle() {
    TextStyle style;
    style.fontName = "Courier";
    style.fontSize = 10;
    return style;
}

// The selection as shown: from line upper, column c1, to line lower, column c2.
struct ShownSelection {
    bool any = false;
    int64_t upper = 0, lower = 0;
    int64_t c1 = 0, c2 = 0;
    bool Holds(int64_t line) const { return any && line >= upper && line <= lower; }
};

ShownSelection SelectionOf(const TextPad& pad) {
    ShownSelection s;
    if (!pad.anchorSet || !pad.endSet) return s;
    if (pad.anchorLine == pad.endLine && pad.anchorCol == pad.endCol) return s;
    s.any = true;
    if (pad.anchorLine == pad.endLine) {
        s.upper = s.lower = pad.anchorLine;
        s.c1 = std::min(pad.anchorCol, pad.endCol);
        s.c2 = std::max(pad.anchorCol, pad.endCol);
    } else if (pad.anchorLine < pad.endLine) {
        s = {true, pad.anchorLine, pad.endLine, pad.anchorCol, pad.endCol};
    } else {
        s = {true, pad.endLine, pad.anchorLine, pad.endCol, pad.anchorCol};
    }
    return s;
}

// The ±2^30 limit keeps pixel x of a far-scrolled column within int.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -(1 << 30), 1 << 30)); }

// Draws the columns from..to-1 of one row, on background unless that is 0. Only the
// columns inside the view are laid out: the font is fixed-pitch, so the picture is the
// same as drawing the whole line from its start.
class RowPainter {
public:
    RowPainter(const TextPad& pad, PadCanvas& canvas, QPainter* painter, int ascent)
        : pad_(pad), canvas_(canvas), painter_(painter), ascent_(ascent) {}

    void Piece(std::string_view chars, int row, int64_t from, int64_t to, uint32_t background, uint32_t colour) {
        // The span is cut to the line's characters; a span that ends up empty draws nothing, and
        // background 0 means no fill.
        from = std::max<int64_t>(from, 0);
        to = std::min<int64_t>(to, static_cast<int64_t>(chars.size()));
        if (from >= to) return;
        const int64_t cw = pad_.charWidth;
        const int top = row * pad_.charHeight;
        // Cells shift left by firstCol: with firstCol 10 and 8-pixel cells, columns 12..15 fill x
        // 16 to 40.
        if (background != 0)
            FillPixels(canvas_.backBuffer, ClampToInt((from - pad_.firstCol) * cw), top,
                       ClampToInt((to - pad_.firstCol) * cw), top + pad_.charHeight, background);
        if (!painter_) return;
        // One column either side of the view for glyphs that overhang their cell.
        const int64_t first = std::max<int64_t>(from, static_cast<int64_t>(pad_.firstCol) - 1);
        // With firstCol 10 and 80 visible columns, only columns 9..91 of the span are decoded and
        // drawn.
        const int64_t last = std::min<int64_t>(to, static_cast<int64_t>(pad_.firstCol) + pad_.visibleCols + 2);
        if (first >= last) return;
        QString& text = canvas_.rowText;
        DecodeScriptText(chars.substr(static_cast<size_t>(first), static_cast<size_t>(last - first)), false, text);
        // Control characters would upset the cell grid; they show as blanks.
        for (QChar& c : text)
            if (c.unicode() < 0x20) c = QChar(u' ');
        painter_->setPen(QColor::fromRgb(colour));
        painter_->drawText(QPoint(ClampToInt((first - pad_.firstCol) * cw), top + ascent_), text);
    }

private:
    const TextPad& pad_;
    PadCanvas& canvas_;
    QPainter* painter_;
    int ascent_;
};

void DrawRow(const TextPad& pad, RowPainter& painter, PadCanvas& canvas, const ShownSelection& sel, int row, int width,
             bool colourMode) {
    // The line index is taken in 64 bits so topLine + row cannot overflow.
    const int64_t line = static_cast<int64_t>(pad.topLine) + row;
    const bool exists = pad.LineExists(line);
    const bool selected = exists && sel.Holds(line);
    const bool caretRow = row == pad.caretRow;
    // The caret row's shade wins over the selection shade for the whole row.
    const uint32_t rowBackground = caretRow ? kCaretRow : selected ? kSelectedRow : kBlack;
    const int top = row * pad.charHeight;
    // The fill reaches one pixel below the row; the next row's fill covers it again.
    FillPixels(canvas.backBuffer, 0, top, width, top + pad.charHeight + 1, rowBackground);
    if (!exists) return;
    const PadLine& l = pad.store.lines[static_cast<size_t>(line)];
    if (l.chars.empty()) return;
    const uint32_t colour = PadTextPixel(l.kind, colourMode);
    const auto length = static_cast<int64_t>(l.chars.size());
    if (!selected) {
        painter.Piece(l.chars, row, 0, length, 0, colour);
        return;
    }
    // Lines strictly between the ends are selected from start to end.
    if (line > sel.upper && line < sel.lower) {
        painter.Piece(l.chars, row, 0, length, kSelectedText, colour);
        return;
    }
    // On the end lines the row splits in three. For example, with c1 4 on the upper line, columns
    // 0..4 are plain and 4..length are selected. The plain spans repaint the row's own background.
    const int64_t s = line == sel.upper ? sel.c1 : 0;
    const int64_t e = line == sel.lower ? sel.c2 : length;
    const uint32_t plain = caretRow ? kCaretRow : kBlack;
    painter.Piece(l.chars, row, 0, s, plain, colour);
    painter.Piece(l.chars, row, s, e, kSelectedText, colour);
    painter.Piece(l.chars, row, e, length, plain, colour);
}

}  // namespace

void CreatePadCanvas(PadCanvas& canvas, int screenWidth, int screenHeight) {
    // Release is called on the old buffer before the assignment replaces it.
    canvas.text.Release(canvas.backBuffer);
    canvas.backBuffer = Bitmap(screenWidth, screenHeight, kBlack);
    canvas.pictures = MakePadScrollPictures();
    // Without a GUI application buttonFace keeps its default. The palette colour is forced opaque.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        canvas.buttonFace = 0xFF000000u | app->palette().color(QPalette::Button).rgb();
}

PadCell MeasurePadCell(PadCanvas& canvas) {
    // A 0 x 0 cell when the text renderer is unavailable.
    if (!canvas.text.Available()) return {};
    const FontChoice& font = canvas.text.fonts.Get(PadFontStyle());
    return {font.metrics.horizontalAdvance(QChar(u'O')), font.metrics.height()};
}

uint32_t PadTextPixel(int32_t kind, bool colourMode) {
    // Colour mode off, or a kind not listed, gives silver.
    if (!colourMode) return kSilver;
    switch (kind) {
        case kKindMidiFile:
        case kKindTrack:
        case kKindStatus:
        case kKindEnd: return 0xFFFF0000;
        case kKindNote: return 0xFF0000FF;
        case kKindNoteOff: return 0xFFC00000;
        case kKindNoteOn: return 0xFF00C0C0;
        case kKindAftertouch: return 0xFF808000;
        case kKindCtrl: return 0xFFC0C000;
        case kKindProgram: return 0xFF00FF00;
        case kKindChnAftouch: return 0xFF008040;
        case kKindPitchBend: return 0xFFFF00FF;
        case kKindSysex: return kSilver;
        case kKindBlock: return 0xFF808080;
        case kKindMeta:
        case kKindText:
        case kKindCopyright:
        case kKindName:
        case kKindInstrument:
        case kKindLyrics:
        case kKindMarker:
        case kKindCuePoint:
        case kKindTempo:
        case kKindMetrum:
        case kKindTonality: return 0xFFFF8000;
        default: return kSilver;
    }
}

void DrawPad(TextPad& pad, PadCanvas& canvas, bool colourMode) {
    if (!pad.shown) return;
    Bitmap& b = canvas.backBuffer;
    FillPixels(b, 0, 0, pad.clientWidth, pad.clientHeight, kBlack);
    pad.PrepareTextArea();
    // Rows are filled only up to the vertical bar's reserve when that bar shows.
    const int width = pad.clientWidth - (pad.vBarShown ? kPadBarReserve : 0);
    const ShownSelection sel = SelectionOf(pad);
    // A null painter leaves the rows without text.
    QPainter* painter = canvas.text.Bind(b);
    int ascent = 0;
    if (painter) {
        FontChoice& font = canvas.text.fonts.Get(PadFontStyle());
        painter->setFont(font.font);
        ascent = font.ascent;
    }
    RowPainter rows(pad, canvas, painter, ascent);
    // One partly visible row more than the whole ones.
    for (int row = 0; row <= pad.visibleRows; ++row) DrawRow(pad, rows, canvas, sel, row, width, colourMode);
    if (pad.caretShown) DrawCaret(pad, b);
    DrawPadScrollBars(pad, canvas);
}

void DrawCaret(const TextPad& pad, Bitmap& target) {
    // Products are taken in 64 bits. The right and bottom edges are cut to the target, and a
    // negative left or top draws nothing.
    const int64_t left = static_cast<int64_t>(pad.charWidth) * pad.caretCol;
    const int64_t top = static_cast<int64_t>(pad.charHeight) * pad.caretRow;
    if (left < 0 || top < 0) return;
    const int64_t right = std::min<int64_t>(left + pad.charWidth + 1, target.width);
    const int64_t bottom = std::min<int64_t>(top + pad.charHeight + 1, target.height);
    // In insert mode only the last 4 of the charHeight + 1 rows are inverted; max keeps the start
    // at top for cells shorter than that. XOR of the colour bits keeps alpha, and a second call
    // restores the pixels.
    const int64_t from = pad.insertMode ? std::max(top, top + pad.charHeight + 1 - 4) : top;
    for (int64_t y = from; y < bottom; ++y)
        for (int64_t x = left; x < right; ++x) target.at(static_cast<int>(x), static_cast<int>(y)) ^= 0x00FFFFFFu;
}

}  // namespace varnox
