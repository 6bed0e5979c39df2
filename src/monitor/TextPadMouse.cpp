/*
 * Mouse and timer handling of the pad. A press on a scroll bar part scrolls, while a press in the
 * text starts a selection whose end follows the pointer. Two timers repeat arrow scrolling or
 * selection scrolling, and blink the caret. The press sets barPressed, the thumb-drag flags and
 * selecting. MouseMove reads these to choose between dragging a thumb and moving the selection
 * end, and MouseUp clears them. Pixel positions become relative caret moves through
 * MouseCellDeltas.
 */
#include <cstdint>

#include "monitor/TextPad.h"

namespace varnox {

// Turns a pixel point into column and row offsets from the caret. The +1 makes a cell's last pixel
// count as the next cell. Example: charWidth 8, charHeight 16, x 39, y 40, caret at column 2 row
// 1: cell (5, 2), so deltas 3 and 1.
void TextPad::MouseCellDeltas(int x, int y) {
    const std::int64_t col = (static_cast<std::int64_t>(x) + 1) / charWidth;
    const std::int64_t row = static_cast<std::int64_t>(y) / charHeight;
    mouseDeltaCol = static_cast<std::int32_t>(col - caretCol);
    mouseDeltaRow = static_cast<std::int32_t>(row - caretRow);
}

void TextPad::MouseDown(int x, int y) {
    selecting = false;
    barPressed = false;
    hThumbDrag = vThumbDrag = false;
    dragging = false;
    autoScroll = 0;
    // An arrow press repeats after this first interval; a press in the text replaces it below.
    SetScrollInterval(kArrowFirstRepeatMs);
    const int area = HitArea(x, y);
    if (area >= 0) {
        barPressed = true;
        ScrollBarClick(area, x, y);
        return;
    }
    selecting = true;
    blinkEnabled = true;
    SetScrollInterval(kSelectionScrollMs);
    StopCaretTimer();
    MouseCellDeltas(x, y);
    dragging = true;
    MoveCaret(mouseDeltaCol, mouseDeltaRow);
    // The selection starts empty, with anchor and end both at the caret's new place.
    anchorSet = true;
    endSet = false;
    anchorLine = endLine = static_cast<std::int32_t>(CaretLine());
    anchorCol = endCol = static_cast<std::int32_t>(CaretColumn());
    caretShown = 1;
    host().RedrawPad();
    StartCaretTimer();
}

void TextPad::MouseMove(int x, int y) {
    // While a thumb or track is held, a move only scrolls the view.
    if (barPressed && (hThumbDrag || vThumbDrag)) {
        ThumbDrag(x, y);
        return;
    }
    host().SetPadPointer(HitArea(x, y) >= 0 ? PadPointer::Arrow : PadPointer::TextBeam);
    if (!selecting) return;
    SetScrollInterval(kSelectionScrollMs);
    StopCaretTimer();
    MouseCellDeltas(x, y);
    dragging = true;
    MoveCaret(mouseDeltaCol, mouseDeltaRow);
    caretShown = 1;
    endSet = true;
    endLine = static_cast<std::int32_t>(CaretLine());
    endCol = static_cast<std::int32_t>(CaretColumn());
    host().RedrawPad();
    StartCaretTimer();
}

void TextPad::MouseUp() {
    StopScrollTimer();
    selecting = false;
    dragging = false;
    autoScroll = 0;
    if (barPressed) {
        barPressed = false;
        host().RedrawPad();
    }
    hThumbDrag = vThumbDrag = false;
}

// On each scroll-timer tick during a selection, moves the caret again by the last stored mouse
// delta: rows when scrolling up or down, else columns. The selection end is then put there.
void TextPad::SelectionScrollTick() {
    SetScrollInterval(kSelectionScrollMs);
    StopCaretTimer();
    if (autoScroll == kAutoScrollUp || autoScroll == kAutoScrollDown)
        MoveCaret(0, mouseDeltaRow);
    else
        MoveCaret(mouseDeltaCol, 0);
    endSet = true;
    endLine = static_cast<std::int32_t>(CaretLine());
    endCol = static_cast<std::int32_t>(CaretColumn());
    caretShown = 1;
    host().RedrawPad();
    StartCaretTimer();
}

void TextPad::PadScrollElapsed() {
    StopScrollTimer();
    if (!shown) return;
    if (autoScroll >= 1 && autoScroll <= 4) {
        // A held arrow: the first repeat came after 1000 ms, the next ones every 20 ms.
        SetScrollInterval(kArrowRepeatMs);
        // autoScroll - 1 recovers the arrow area that ScrollBarClick stored as area + 1.
        ScrollBarClick(autoScroll - 1, 0, 0);
    } else if (autoScroll >= kAutoScrollUp && autoScroll <= kAutoScrollRight) {
        SelectionScrollTick();
    }
}

// Toggles caretShown on each tick; once the pad is hidden, the tick stops its own timer.
void TextPad::CaretTick() {
    if (!shown) {
        StopCaretTimer();
        return;
    }
    if (!blinkEnabled) return;
    caretShown = caretShown ? 0 : 1;
    host().BlinkCaret();
}

}  // namespace varnox
