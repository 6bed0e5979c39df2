/*
 * Moves the caret and the scrolled view, runs the caret-blink and scroll timers through the host,
 * and turns key events into edits and selection updates. Each key goes through HandleKey, which
 * stops the blink, runs the key's action, sets the selection anchor and end from the new caret
 * position, redraws, restarts the blink and recounts the characters. MoveCaret is the one place
 * where the view scrolls: it computes the new row, column, top line and first column as 64-bit
 * values, writes them back clamped to 32 bits, and, during a mouse drag, starts auto-scrolling
 * when the caret runs past an edge.
 */
#include <algorithm>
#include <cstdint>

#include "monitor/TextPad.h"

namespace varnox {

namespace {
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

void TextPad::InitMetrics(int cellWidth, int cellHeight) {
    // At least 1, so that the divisions in Resize never divide by zero.
    charWidth = std::max(cellWidth, 1);
    charHeight = std::max(cellHeight, 1);
    UpdateCharCount();
}

void TextPad::Resize(int width, int height) {
    clientWidth = std::max(width, 0);
    clientHeight = std::max(height, 0);
    // A pad squeezed to nothing still keeps one cell, so the caret always has a row.
    visibleCols = std::max(clientWidth / charWidth, 1);
    visibleRows = std::max(clientHeight / charHeight, 1);
}

void TextPad::ShowPad() {
    shown = true;
    MoveCaret(0, 0, false);
    host().RedrawPad();
}

void TextPad::HidePad() {
    StopCaretTimer();
    shown = false;
}

void TextPad::StartCaretTimer() { host().StartPadTimer(PadTimer::Cursor, kCaretBlinkMs); }
void TextPad::StopCaretTimer() { host().StopPadTimer(PadTimer::Cursor); }

void TextPad::SetScrollInterval(int ms) {
    scrollInterval = ms;
    // The timer is restarted only while it is on. Otherwise the new interval takes effect at the
    // next EnableScrollTimer.
    if (scrollTimerOn) host().StartPadTimer(PadTimer::Scroll, scrollInterval);
}

void TextPad::EnableScrollTimer() {
    scrollTimerOn = true;
    host().StartPadTimer(PadTimer::Scroll, scrollInterval);
}

void TextPad::StopScrollTimer() {
    scrollTimerOn = false;
    host().StopPadTimer(PadTimer::Scroll);
}

void TextPad::ArmAutoScroll(std::int32_t code) {
    // Only a mouse drag starts auto-scroll. A key move past an edge scrolls once and starts no
    // timer.
    if (!dragging) return;
    autoScroll = code;
    EnableScrollTimer();
}

void TextPad::MoveCaret(std::int64_t dx, std::int64_t dy, bool page) {
    const std::int64_t n = count();
    if (dx == n && dy == n && n > 0) {
        // The go-to-end form: the last line on the last row of the view.
        topLine = Clamp32(std::max<std::int64_t>(0, n - visibleRows));
        vPos = topLine;
        caretRow = Clamp32(n < visibleRows ? n - 1 : visibleRows - 1);
        dx = dy = 0;
    }
    std::int64_t col = caretCol + dx;
    std::int64_t row = caretRow + dy;
    std::int64_t top = topLine;
    if (dy != 0 && row < 0) {
        top = std::max<std::int64_t>(0, page ? top - visibleRows : top + dy);
        if (!page) {
            row = 0;
        } else if (row + top < 0) {
            row = 0;
            top = 0;
        } else {
            row -= dy;
        }
        vPos = Clamp32(top);
        ArmAutoScroll(kAutoScrollUp);
    }
    if (dy != 0 && row >= visibleRows) {
        // One line less than the overshoot: a single step past the bottom does not scroll.
        top = page ? top + visibleRows : top + row - visibleRows;
        // The view stops at the last full page. With fewer lines than rows, n - visibleRows is
        // negative and the top becomes 0.
        top = std::max<std::int64_t>(0, std::min(top, n - visibleRows));
        vPos = Clamp32(top);
        if (!page)
            row = visibleRows - 1;
        else if (row + top >= n)
            row = visibleRows - 1;
        else
            row -= dy;
        ArmAutoScroll(kAutoScrollDown);
    }
    std::int64_t first = firstCol;
    if (dx != 0 && col < 0) {
        first = std::max<std::int64_t>(0, first + dx);
        hPos = Clamp32(first);
        col = 0;
        ArmAutoScroll(kAutoScrollLeft);
    }
    if (dx != 0 && col >= visibleCols) {
        // The view shifts by the overshoot, but its right edge stays within store.widest: widest
        // 100, 80 columns, firstCol 0, col 85 gives firstCol 5 and caret column 79.
        first += col - visibleCols;
        if (first + visibleCols > store.widest) first = store.widest - visibleCols;
        first = std::max<std::int64_t>(0, first);
        hPos = Clamp32(first);
        col = visibleCols - 1;
        ArmAutoScroll(kAutoScrollRight);
    }
    // Nothing is stored until here, so each of the checks above works on the values from the start
    // of the call.
    caretCol = Clamp32(col);
    caretRow = Clamp32(row);
    topLine = Clamp32(top);
    firstCol = Clamp32(first);
}

bool TextPad::KeyDown(int virtualKey, bool shift, bool ctrl, bool alt) {
    shiftDown = shift;
    ctrlDown = ctrl;
    altDown = alt;
    // The 1000 factor keeps these codes apart from the character codes 1 to 255.
    const bool editing = (virtualKey >= 33 && virtualKey <= 40) || virtualKey == 45 || virtualKey == 46;
    if (editing) HandleKey(virtualKey * 1000);
    return editing;
}

void TextPad::KeyPress(char c) { HandleKey(static_cast<unsigned char>(c)); }

void TextPad::EndKey() {
    if (ctrlDown) {
        MoveCaret(count(), count());
        return;
    }
    const std::int64_t line = CaretLine();
    if (!LineExists(line)) return;
    const auto length = static_cast<std::int64_t>(store.lines[static_cast<std::size_t>(line)].chars.size());
    // A line end beyond the view asks for one more step, so that the view scrolls to it.
    if (length - firstCol < visibleCols)
        MoveCaret(length - CaretColumn(), 0);
    else
        MoveCaret(length + 1 - CaretColumn(), 0);
}

void TextPad::TabKey() {
    // Goes to the next multiple of 4: column 5 moves 3 cells, and column 8 moves 4. In insert mode
    // the spaces are inserted at the unmoved caret column first.
    const std::int64_t n = 4 - CaretColumn() % 4;
    if (insertMode)
        for (std::int64_t i = 0; i < n; ++i) InsertSpace(CaretColumn());
    MoveCaret(n, 0);
}

void TextPad::DeleteKey() {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    const std::int64_t line = CaretLine();
    // A selection takes precedence. Ctrl+Delete removes the caret line even when it holds text,
    // while plain Delete removes only an empty line.
    if (ctrlDown) {
        DeleteLine(line);
        return;
    }
    if (!LineExists(line)) return;
    if (store.lines[static_cast<std::size_t>(line)].chars.empty())
        DeleteLine(line);
    else
        DeleteChar();
}

// Ctrl+A, C, V and X; true when the code was taken as a command.
bool TextPad::CommandKey(int code) {
    // Without a modifier, codes 1, 3, 22 and 24 fall through to HandleKey's default case, where
    // the check against 32 leaves them untyped.
    if (!(ctrlDown || shiftDown || altDown)) return false;
    switch (code) {
        case kPadSelectAll: SelectAll(); return true;
        case kPadCopy: CopySelection(); return true;
        case kPadPaste: Paste(); return true;
        case kPadCut:
            CopySelection();
            DeleteSelection();
            return true;
        default: return false;
    }
}

void TextPad::HandleKey(int code) {
    StopCaretTimer();
    // With Ctrl, the arrow keys move 4 cells.
    const std::int64_t step = ctrlDown ? 4 : 1;
    bool extends = false;
    bool command = false;
    switch (code) {
        case kPadPageUp: MoveCaret(0, -visibleRows, true); break;
        case kPadPageDown:
            MoveCaret(0, visibleRows, true);
            extends = true;
            break;
        case kPadEnd:
            EndKey();
            extends = true;
            break;
        case kPadHome:
            if (ctrlDown) {
                // Ctrl+Home resets only the rows and the vertical position. The column and
                // firstCol keep their values.
                topLine = caretRow = vPos = 0;
            } else {
                MoveCaret(-CaretColumn(), 0);
            }
            extends = true;
            break;
        case kPadLeft:
            MoveCaret(-step, 0);
            extends = true;
            break;
        case kPadUp:
            MoveCaret(0, -step);
            extends = true;
            break;
        case kPadRight:
            MoveCaret(step, 0);
            extends = true;
            break;
        case kPadDown:
            // On the last row one more step is asked for, so that the view scrolls.
            MoveCaret(0, caretRow == visibleRows - 1 ? 2 * step : step);
            extends = true;
            break;
        case kPadInsert:
            if (ctrlDown)
                InsertLine(CaretLine());
            else
                insertMode = !insertMode;
            break;
        case kPadDelete: DeleteKey(); break;
        case kPadBackspace:
            if (CaretLine() > 0 || CaretColumn() > 0) Backspace();
            break;
        case kPadTab: TabKey(); break;
        case kPadEnter: SplitLine(); break;
        default:
            command = CommandKey(code);
            if (!command && code >= 32 && code <= 255) TypeChar(static_cast<unsigned char>(code));
            break;
    }
    // Commands leave the selection unchanged. A moving key held with Shift moves only the end, and
    // any other key sets a new anchor at the caret.
    if (!command) {
        if (extends && shiftDown) {
            endSet = true;
        } else {
            anchorSet = true;
            endSet = false;
            anchorLine = Clamp32(CaretLine());
            anchorCol = Clamp32(CaretColumn());
        }
        endLine = Clamp32(CaretLine());
        endCol = Clamp32(CaretColumn());
    }
    // The caret is drawn visible, and the blink starts counting again after every key, so it does
    // not disappear while typing.
    caretShown = 1;
    host().RedrawPad();
    StartCaretTimer();
    UpdateCharCount();
}

}  // namespace varnox
