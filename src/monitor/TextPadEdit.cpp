/*
 * Keyboard edits on the caret's line: typing, deleting, backspacing, splitting a line and removing
 * a span. Each edit copies the line's characters into a std::string, changes the copy and writes
 * it back through SetLineText, which keeps the character total and the widest line current. Most
 * edits then recompile the changed line and move the caret. Typing and splitting first create any
 * missing lines with EnsureLine. DeleteChar and DeletePart return early on a line that does not
 * exist.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "monitor/LineKind.h"
#include "monitor/TextPad.h"

namespace varnox {

namespace {
std::size_t Index(std::int64_t i) { return static_cast<std::size_t>(i); }
}  // namespace

// Overwrites the character at the caret column; in insert mode it first shifts the rest of the
// line right by one blank. A caret past the line's end pads with spaces. Example: line "ab",
// column 4, c 'x' gives "ab  x", of length 5.
void TextPad::TypeChar(unsigned char c) {
    const std::int64_t line = CaretLine();
    EnsureLine(line);
    // A negative caret column is treated as column 0.
    const std::int64_t column = std::max<std::int64_t>(CaretColumn(), 0);
    if (insertMode) InsertSpace(column);
    std::string text = store.lines[Index(line)].chars.str();
    // The column lies inside the line, so the character there is replaced in place.
    if (static_cast<std::int64_t>(text.size()) >= column + 1) {
        text[Index(column)] = static_cast<char>(c);
    } else {
        text.resize(Index(column), ' ');
        text += static_cast<char>(c);
    }
    const auto length = static_cast<std::int64_t>(text.size());
    SetLineText(line, std::move(text));
    if (caretCol >= visibleCols - 1) {
        // At the last visible column a single step would leave the caret where it is and
        // the next character would land on this one: scroll the view by one instead.
        Widen(length + 1);
        MoveCaret(2, 0);
    } else {
        MoveCaret(1, 0);
    }
    Recompile(line);
}

// Removes the one character under the caret. Nothing happens on a missing line, a negative column,
// or a column at or past the line's end, so the line never grows.
void TextPad::DeleteChar() {
    const std::int64_t line = CaretLine();
    const std::int64_t column = CaretColumn();
    if (!LineExists(line) || column < 0) return;
    std::string text = store.lines[Index(line)].chars.str();
    if (column >= static_cast<std::int64_t>(text.size())) return;
    text.erase(Index(column), 1);
    SetLineText(line, std::move(text));
    Recompile(line);
}

// Inside a line, it steps back one column and deletes there. At column 0 it moves to the end of
// the line above and joins the two lines.
void TextPad::Backspace() {
    const std::int64_t line = CaretLine();
    const std::int64_t column = CaretColumn();
    if (LineExists(line)) {
        if (column > 0) {
            MoveCaret(-1, 0);
            DeleteChar();
        } else if (line > 0) {
            const auto previous = static_cast<std::int64_t>(store.lines[Index(line - 1)].chars.size());
            // The column is 0 here, so the move is the upper line's length to the right and one
            // row up. For a 7-character upper line this is (7, -1), to column 7.
            MoveCaret(previous - column, -1);
            // CaretLine() now names the upper line, which takes in the one below it.
            JoinWithNext(CaretLine());
            Recompile(CaretLine());
        }
        return;
    }
    // Below the last line nothing is deleted; the caret only moves back.
    if (column == 0) {
        if (line <= 0) return;
        // A missing upper line counts as empty, so the caret goes to its column 0.
        const std::int64_t previous =
            LineExists(line - 1) ? static_cast<std::int64_t>(store.lines[Index(line - 1)].chars.size()) : 0;
        MoveCaret(previous, -1);
    } else {
        MoveCaret(-1, 0);
    }
}

// Cuts the caret's line at the caret column, clamped to 0..length, into two lines, with the right
// part below. It resets the horizontal view to column 0 and moves the caret down a row.
void TextPad::SplitLine() {
    const std::int64_t line = CaretLine();
    EnsureLine(line);
    // This views the stored characters, so both halves are copied out before InsertLine changes
    // the line vector, which could leave the view dangling.
    const std::string_view text = store.lines[Index(line)].chars;
    const std::size_t at = std::min(Index(std::max<std::int64_t>(CaretColumn(), 0)), text.size());
    std::string before(text.substr(0, at));
    std::string after(text.substr(at));
    InsertLine(line);
    SetLineText(line, std::move(before));
    store.lines[Index(line)].kind = kKindNone;
    Recompile(line);
    caretCol = 0;
    firstCol = 0;
    hPos = 0;
    SetLineText(line + 1, std::move(after));
    store.lines[Index(line + 1)].kind = kKindNone;
    Recompile(line + 1);
    // On the last visible row the caret moves two rows instead of one, as TypeChar does with
    // columns.
    MoveCaret(0, caretRow < visibleRows - 1 ? 1 : 2);
}

// Inserts one blank at the given column of the caret's line, clamped to 0..length, so a column
// past the end appends it. The width then grows to allow one column more.
void TextPad::InsertSpace(std::int64_t column) {
    const std::int64_t line = CaretLine();
    EnsureLine(line);
    std::string text = store.lines[Index(line)].chars.str();
    const std::size_t at = std::min(Index(std::max<std::int64_t>(column, 0)), text.size());
    text.insert(at, 1, ' ');
    const auto length = static_cast<std::int64_t>(text.size());
    SetLineText(line, std::move(text));
    Widen(length + 1);
}

// Erases columns from `from` up to, but not including, `to`. The bounds may come in either order
// and are clamped to the line. Example: "abcdef" with 4 and 1 erases "bcd", leaving "aef". There
// is no recompile here.
void TextPad::DeletePart(std::int64_t line, std::int64_t from, std::int64_t to) {
    if (from > to) std::swap(from, to);
    if (!LineExists(line)) return;
    std::string text = store.lines[Index(line)].chars.str();
    const auto length = static_cast<std::int64_t>(text.size());
    from = std::clamp<std::int64_t>(from, 0, length);
    to = std::clamp<std::int64_t>(to, 0, length);
    if (from >= to) return;
    text.erase(Index(from), Index(to - from));
    SetLineText(line, std::move(text));
}

}  // namespace varnox
