// What lies under the mouse: the key target, hover looks, the navigation cursor, the status
// bar and the hint box.
#include "app/WindowLogic.h"
#include "base/RoundValue.h"
#include "engine/InteractionDrag.h"
#include "engine/InteractionHint.h"
#include "engine/InteractionHit.h"
#include "engine/InteractionStatus.h"
#include "view/CurrentPage.h"

namespace varnox {

void WindowLogic::ShowMousePosition(int X, int Y) {
    const PageScrollState& pv = view.pages[CurrentPageIndex(doc)];
    const int pageX = X + RoundScaled(static_cast<long double>(pv.virtualWidth) * pv.hPos);
    const int pageY = Y + RoundScaled(static_cast<long double>(pv.virtualHeight) * pv.vPos);
    FormatMouseText(pageX, pageY, statusText_[kPanelMouse]);
    host.SetStatusText(kPanelMouse, statusText_[kPanelMouse]);
}

void WindowLogic::HoverPass(int X, int Y) {
    // The key target is the first control under the mouse in table order.
    bool hotFound = false;
    cursorOverNav = 0;
    for (Control& c : doc.items) {
        c.hot = 0;
        if (!IsOnCurrentPage(doc, c)) continue;
        if (!hotFound && InsideBox(c, X, Y)) {
            c.hot = 1;
            hotFound = true;
        }
        MarkHover(c, X, Y);
    }
    for (Control& c : doc.items) {
        if (c.hover == c.hoverDrawn || !IsOnCurrentPage(doc, c)) continue;
        c.hoverDrawn = c.hover;
        Redraw(c);
    }
    if (cursorOverNav != cursorOverNavShown) {
        cursorOverNavShown = cursorOverNav;
        if (!cursorHidden_) host.SetCursor(cursorOverNav ? CursorShape::Hand : CursorShape::Default);
    }
}

void WindowLogic::MarkHover(Control& c, int X, int Y) {
    c.hover = 0;
    if (!InsideBox(c, X, Y)) return;
    if (c.button) {
        if (c.button->plane) {
            int col = 0, row = 0;
            PlaneCellAt(c, X, Y, col, row);
            c.pressCol = col;
            c.pressRow = row;
            if (col != c.hoverCol || row != c.hoverRow) {
                c.hoverCol = col;
                c.hoverRow = row;
                c.hoverDrawn = 0;  // the new cell is drawn
            }
        }
        c.hover = 1;
        if (c.gotoPage > 0) cursorOverNav = 1;
    } else if (c.fader && c.fader->hoverbitmap) {
        c.hover = 1;
    } else if (c.list && c.list->hoverbitmap) {
        c.hover = 1;
    }
}

void WindowLogic::StatusPass(int X, int Y) {
    // The control drawn on top (the last in the table) describes itself.
    for (int i = doc.itemCount() - 1; i >= 0; --i) {
        const Control& c = doc.items[static_cast<size_t>(i)];
        if (!(c.fader || c.list || c.knob || c.xy || c.button)) continue;
        if (!IsOnCurrentPage(doc, c) || !InsideBox(c, X, Y)) continue;
        if (OnTransparentPixel(c, X, Y)) break;
        ShowStatus(c, i);
        ShowControlHint(X, Y, c.comment);
        return;
    }
    ClearStatus();
}

void WindowLogic::ClearStatus() {
    host.SetStatusText(kPanelPosition, {});
    host.SetStatusText(kPanelBytes, {});
    HideHintBox();
    host.StopTimer(kTimerShowHint);
    hintText.clear();
}

void WindowLogic::ShowStatus(const Control& c, int index) {
    FormatPositionText(c, statusText_[kPanelPosition]);
    FormatBytesText(c, doc.globalChannel, statusText_[kPanelBytes]);
    FormatIdText(c, index, statusText_[kPanelId]);
    for (int panel = kPanelPosition; panel <= kPanelId; ++panel) host.SetStatusText(panel, statusText_[panel]);
    host.RepaintStatusBar();
}

void WindowLogic::ShowControlHint(int, int, std::string_view text) {
    DoubleAmpersands(text, hintScratch_);
    if (hintScratch_.empty()) {
        host.StopTimer(kTimerShowHint);
        host.StopTimer(kTimerHideHint);
        HideHintBox();
        hintText.clear();
        return;
    }
    // The same hint (on show or waiting) keeps its timing.
    if (hintScratch_ == hintText) return;
    hintText = hintScratch_;
    HintLabelText(hintText, hintLabel_);
    host.StopTimer(kTimerShowHint);
    host.StartTimer(kTimerShowHint, kHintShowMs);
}

void WindowLogic::HintDelayElapsed() {
    const HintSize label = host.MeasureHint(hintLabel_);
    const int width = label.width + 6, height = label.height + 6;
    int mouseX = 0, mouseY = 0, clientWidth = 0, clientHeight = 0;
    host.MouseInClient(mouseX, mouseY);
    host.ClientAreaSize(clientWidth, clientHeight);
    const HintPlace place = PlaceHint(mouseX, mouseY, width, height, clientWidth, clientHeight);
    host.ShowHint(place.left, place.top, width, height, hintLabel_);
    hintShown_ = true;
    host.StopTimer(kTimerShowHint);
    host.StopTimer(kTimerHideHint);
    host.StartTimer(kTimerHideHint, doc.commentTime);
}

void WindowLogic::HintTimeElapsed() {
    HideHintBox();
    host.StopTimer(kTimerHideHint);
}

void WindowLogic::HintTextMouseMove() { HideHintBox(); }

void WindowLogic::HintFrameMouseMove() { HideHintBox(); }

}  // namespace varnox
