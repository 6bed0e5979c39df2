/*
 * Selection, clipboard and whole-text operations of the pad. A selection is an anchor and an end
 * point, each a line and a column, in either order; Ordered puts them top first before copying or
 * deleting. Copy gathers the selected part of each line with CR LF ends and trims blanks before
 * handing the text to the host. Paste splits the clipboard into pieces and inserts each as a new
 * line at the caret's line. After an import the bars are laid out again and the caret is sent to
 * the end, as ShowLastLine also does, before the count is refreshed.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "monitor/LineKind.h"
#include "monitor/TextConversion.h"
#include "monitor/TextPad.h"

namespace varnox {

namespace {

std::size_t Index(std::int64_t i) { return static_cast<std::size_t>(i); }

// Blanks of the MIDI text language: control characters, space and the bytes 0x80 to 0xFF.
bool IsBlank(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= 0x20 || b >= 0x80;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The upper and the lower point of a selection, each as (line, column).
struct Span {
    std::int64_t upperLine, upperCol, lowerLine, lowerCol;
};

// On the same line the smaller column comes first; equal points keep the given order.
Span Ordered(std::int64_t aLine, std::int64_t aCol, std::int64_t bLine, std::int64_t bCol) {
    if (aLine < bLine || (aLine == bLine && aCol <= bCol)) return {aLine, aCol, bLine, bCol};
    return {bLine, bCol, aLine, aCol};
}

// The pasted text in pieces: CR, LF or CR LF ends a piece, except inside double quotes.
std::vector<std::string> PastePieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::string current;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A quote toggles the quoted state and stays in the piece, so an unmatched quote keeps the
        // rest of the text as one piece.
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\r' || c == '\n')) {
            // CR directly followed by LF ends one piece, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            pieces.push_back(std::move(current));
            current.clear();
            continue;
        }
        current += c;
    }
    // A trailing empty piece is dropped, so text ending in a line break adds no empty line. Empty
    // pieces in the middle are kept.
    if (!current.empty()) pieces.push_back(std::move(current));
    return pieces;
}

}  // namespace

void TextPad::SelectAll() {
    if (count() > 0) {
        anchorSet = endSet = true;
        anchorLine = anchorCol = 0;
        endLine = count() - 1;
        // This is far beyond usual line lengths; copying and deleting clamp it to the last line's
        // length.
        endCol = 999999;
    } else {
        anchorSet = endSet = false;
    }
    host().RedrawPad();
}

void TextPad::CopySelection() {
    if (!HasSelection()) return;
    const Span s = Ordered(anchorLine, anchorCol, endLine, endCol);
    std::string text;
    // Lines past the end are skipped even when the selection reaches them.
    const std::int64_t last = std::min<std::int64_t>(s.lowerLine, static_cast<std::int64_t>(count()) - 1);
    for (std::int64_t i = std::max<std::int64_t>(s.upperLine, 0); i <= last; ++i) {
        const std::string_view chars = store.lines[Index(i)].chars;
        // Empty lines, and lines whose selected part is empty, add no CR LF.
        if (chars.empty()) continue;
        const auto length = static_cast<std::int64_t>(chars.size());
        // Only the first and the last line are cut at the selection columns; the lines between are
        // copied whole.
        std::int64_t from = i == s.upperLine ? s.upperCol : 0;
        std::int64_t to = i == s.lowerLine ? s.lowerCol : length;
        if (from > to) std::swap(from, to);
        from = std::clamp<std::int64_t>(from, 0, length);
        to = std::clamp<std::int64_t>(to, 0, length);
        if (from >= to) continue;
        text.append(chars, Index(from), Index(to - from));
        text += "\r\n";
    }
    // This drops the last CR LF along with any leading or trailing blanks, including bytes 0x80
    // and up. A selection of blanks only sets nothing.
    const std::string_view trimmed = TrimBlanks(text);
    if (!trimmed.empty()) host().SetClipboardText(trimmed);
}

// Removes the selected text, joins the first and last lines when it spans several, puts the caret
// where the selection began and clears the selection.
void TextPad::DeleteSelection() {
    const Span s = Ordered(anchorLine, anchorCol, endLine, endCol);
    const std::int64_t a = s.upperLine;
    const std::int64_t b = std::min<std::int64_t>(s.lowerLine, count());
    if (!HasSelection() || !LineExists(a)) {
        anchorSet = endSet = false;
        return;
    }
    std::int64_t column = 0;
    if (a == b) {
        const std::int64_t c1 = std::min(s.upperCol, s.lowerCol);
        const std::int64_t c2 = std::max(s.upperCol, s.lowerCol);
        DeletePart(a, c1, c2);
        column = c1;
    } else {
        DeletePart(a, s.upperCol, 99999999);
        DeletePart(b, 0, s.lowerCol);
        for (std::int64_t k = 0; k < b - a - 1; ++k) DeleteLine(a + 1);
        JoinWithNext(a);
        column = s.upperCol;
    }
    Recompile(a);
    // The differences from the caret's current place bring it to that column on line a.
    MoveCaret(column - CaretColumn(), a - CaretLine());
    anchorSet = endSet = false;
}

// Each clipboard piece becomes its own new line at the caret's line, so the pieces keep their
// order and the old line ends up below them.
void TextPad::Paste() {
    EnsureLine(CaretLine());
    const std::string clip = host().ClipboardText();
    if (clip.empty()) return;
    const std::vector<std::string> pieces = PastePieces(clip);
    // caretRow is stepped with each piece, then restored, so that the final move starts from the
    // original row.
    const std::int32_t oldRow = caretRow;
    for (const std::string& piece : pieces) {
        // Each piece goes in above the caret's line, which moves down with the caret.
        const std::int64_t line = CaretLine();
        InsertLine(line);
        SetLineText(line, piece);
        store.lines[Index(line)].kind = kKindNone;
        Recompile(line);
        ++caretRow;
    }
    caretRow = oldRow;
    const auto n = static_cast<std::int64_t>(pieces.size());
    // When the pieces reach past the last visible row, one extra row is added.
    MoveCaret(0, oldRow + n >= visibleRows ? n + 1 : n);
}

void TextPad::ImportText(std::string_view text) {
    varnox::ImportText(store, text);
    RefreshAfterImport();
}

// Lays out the bars for the new content, then asks MoveCaret for count() columns right and count()
// rows down, at least as far as the last line. The caret timer is stopped around the move.
void TextPad::RefreshAfterImport() {
    StopCaretTimer();
    LayOutScrollBars();
    caretShown = 1;
    host().RedrawPad();
    MoveCaret(count(), count());
    host().RedrawPad();
    StartCaretTimer();
    UpdateCharCount();
}

void TextPad::ShowLastLine() {
    StopCaretTimer();
    MoveCaret(count(), count());
    caretShown = 1;
    host().RedrawPad();
    StartCaretTimer();
    UpdateCharCount();
}

std::string TextPad::WholeText() const { return varnox::WholeText(store); }

}  // namespace varnox
