// What lies under the mouse: the key target, hover looks, the navigation cursor, the status
// bar and the hint box.
#include "app/PageInteraction.h"
#include "app/WindowLogic.h"
#include "base/RoundValue.h"
#include "engine/InteractionDrag.h"
#include "engine/InteractionHint.h"
#include "engine/InteractionHit.h"
#include "engine/InteractionStatus.h"
#include "view/CurrentPage.h"

namespace varnox {

// The page point is the client point plus the scrolled offset, which is the virtual size times the
// scroll fraction, rounded. With virtualWidth 2000, hPos 0.25 and X 10, pageX is 510.
void PageInteraction::ShowMousePosition(int X, int Y) {
    const PageScrollState& pv = view_.pages[CurrentPageIndex(doc_)];
    const int pageX = X + RoundScaled(static_cast<long double>(pv.virtualWidth) * pv.hPos);
    const int pageY = Y + RoundScaled(static_cast<long double>(pv.virtualHeight) * pv.vPos);
    FormatMouseText(pageX, pageY, statusText_[kPanelMouse]);
    host_.SetStatusText(kPanelMouse, statusText_[kPanelMouse]);
}

// Every control loses its hot mark, even one off the current page. cursorOverNav_ starts at 0, so
// only a navigation button under the mouse in this pass turns it on.
void PageInteraction::HoverPass(int X, int Y) {
    // The key target is the first control under the mouse in table order.
    bool hotFound = false;
    cursorOverNav_ = 0;
    for (Control& c : doc_.items) {
        c.hot = 0;
        if (!IsOnCurrentPage(doc_, c)) continue;
        if (!hotFound && InsideBox(c, X, Y)) {
            c.hot = 1;
            hotFound = true;
        }
        MarkHover(c, X, Y);
    }
    // Only controls whose hover flag differs from the one last drawn are repainted, so a mouse
    // that has not moved over a new control redraws nothing.
    for (Control& c : doc_.items) {
        if (c.hover == c.hoverDrawn || !IsOnCurrentPage(doc_, c)) continue;
        c.hoverDrawn = c.hover;
        Redraw(c);
    }
    // The cursor shape changes only when the navigation state changes, and not while the cursor is
    // hidden.
    if (cursorOverNav_ != cursorOverNavShown_) {
        cursorOverNavShown_ = cursorOverNav_;
        if (!cursorHidden_) host_.SetCursor(cursorOverNav_ ? CursorShape::Hand : CursorShape::Default);
    }
}

void PageInteraction::MarkHover(Control& c, int X, int Y) {
    c.hover = 0;
    if (!InsideBox(c, X, Y)) return;
    // Only buttons, and faders or lists with a hover bitmap, take a hover look; for every other
    // kind hover stays 0.
    if (c.button) {
        if (c.button->plane) {
            int col = 0, row = 0;
            PlaneCellAt(c, X, Y, col, row);
            c.pressCol = col;
            c.pressRow = row;
            // A move to another cell of a plane clears hoverDrawn, so the second pass of HoverPass
            // redraws the button even though its hover flag stays 1.
            if (col != c.hoverCol || row != c.hoverRow) {
                c.hoverCol = col;
                c.hoverRow = row;
                c.hoverDrawn = 0;  // the new cell is drawn
            }
        }
        c.hover = 1;
        if (c.gotoPage > 0) cursorOverNav_ = 1;
    } else if (c.fader && c.fader->hoverbitmap) {
        c.hover = 1;
    } else if (c.list && c.list->hoverbitmap) {
        c.hover = 1;
    }
}

void PageInteraction::StatusPass(int X, int Y) {
    // The control drawn on top (the last in the table) describes itself.
    for (int i = doc_.itemCount() - 1; i >= 0; --i) {
        const Control& c = doc_.items[static_cast<size_t>(i)];
        if (!(c.fader || c.list || c.knob || c.xy || c.button)) continue;
        if (!IsOnCurrentPage(doc_, c) || !InsideBox(c, X, Y)) continue;
        // A transparent pixel of the topmost control under the mouse ends the search: the status
        // is cleared, not taken from a control beneath it.
        if (OnTransparentPixel(c, X, Y)) break;
        ShowStatus(c, i);
        ShowControlHint(X, Y, c.comment);
        return;
    }
    ClearStatus();
}

// The mouse and id panels keep their text. Clearing hintText_ lets the same hint start its delay
// afresh the next time.
void PageInteraction::ClearStatus() {
    host_.SetStatusText(kPanelPosition, {});
    host_.SetStatusText(kPanelBytes, {});
    HideHintBox();
    host_.StopTimer(kTimerShowHint);
    hintText_.clear();
}

void PageInteraction::ShowStatus(const Control& c, int index) {
    FormatPositionText(c, statusText_[kPanelPosition]);
    FormatBytesText(c, doc_.globalChannel, statusText_[kPanelBytes]);
    FormatIdText(c, index, statusText_[kPanelId]);
    // The loop takes every panel from position to id, so those panels are numbered in a row.
    for (int panel = kPanelPosition; panel <= kPanelId; ++panel) host_.SetStatusText(panel, statusText_[panel]);
    host_.RepaintStatusBar();
}

void PageInteraction::ShowControlHint(int, int, std::string_view text) {
    DoubleAmpersands(text, hintScratch_);
    if (hintScratch_.empty()) {
        host_.StopTimer(kTimerShowHint);
        host_.StopTimer(kTimerHideHint);
        HideHintBox();
        hintText_.clear();
        return;
    }
    // The same hint (on show or waiting) keeps its timing.
    if (hintScratch_ == hintText_) return;
    hintText_ = hintScratch_;
    HintLabelText(hintText_, hintLabel_);
    // A new hint restarts the show delay of kHintShowMs, which is 400 ms.
    host_.StopTimer(kTimerShowHint);
    host_.StartTimer(kTimerShowHint, kHintShowMs);
}

void PageInteraction::HintDelayElapsed() {
    const HintSize label = host_.MeasureHint(hintLabel_);
    // The box is the measured label with 6 pixels added to its width and height, and it stays up
    // for the document's commentTime.
    const int width = label.width + 6, height = label.height + 6;
    int mouseX = 0, mouseY = 0, clientWidth = 0, clientHeight = 0;
    host_.MouseInClient(mouseX, mouseY);
    host_.ClientAreaSize(clientWidth, clientHeight);
    const HintPlace place = PlaceHint(mouseX, mouseY, width, height, clientWidth, clientHeight);
    host_.ShowHint(place.left, place.top, width, height, hintLabel_);
    hintShown_ = true;
    host_.StopTimer(kTimerShowHint);
    host_.StopTimer(kTimerHideHint);
    host_.StartTimer(kTimerHideHint, doc_.commentTime);
}

void PageInteraction::HintTimeElapsed() {
    HideHintBox();
    host_.StopTimer(kTimerHideHint);
}

// Moving the mouse onto the hint box hides it.
void PageInteraction::HintTextMouseMove() { HideHintBox(); }

void PageInteraction::HintFrameMouseMove() { HideHintBox(); }

}  // namespace varnox
