/*
 * Holds the steps that the mouse, key and hover code share: sending a control's bytes to the
 * window's MIDI output, repainting one control, and the whole path of a value change. It also
 * follows the size of the page panel.
 */
#include "app/PageInteraction.h"

#include <algorithm>

#include "app/WindowLogic.h"
#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/SendControl.h"
#include "view/ControlPainting.h"
#include "view/PageScroll.h"

namespace varnox {

PageInteraction::PageInteraction(WindowLogic& window)
    : window_(window), doc_(window.doc()), view_(window.view()), host_(window.host()) {
    // Texts of a drag are rebuilt in place; room reserved once keeps that from allocating.
    for (std::string& text : statusText_) text.reserve(256);
    hintText_.reserve(256);
    hintScratch_.reserve(256);
    hintLabel_.reserve(256);
}

void PageInteraction::Send(Control& c) { SendControl(c, window_.midiOut(), window_.ActiveDebugLog()); }

void PageInteraction::Redraw(Control& c) { PaintControl(doc_, view_, c, &host_); }

// The channel slot is stored before assembly so the assembled bytes carry it; then come sending,
// drawing and the status, and the sequencer hears of the change last.
void PageInteraction::SendChanged(Control& c, int index) {
    StoreChannelValues(doc_, c);
    AssembleControl(doc_, c);
    Send(c);
    Redraw(c);
    ShowStatus(c, index);
    window_.SequencerStepsChanged();
}

void PageInteraction::HideHintBox() {
    hintShown_ = false;
    host_.HideHint();
}

// An unchanged size returns without a repaint, and a zero size is kept at 1.
void PageInteraction::PageAreaResized(int width, int height) {
    if (width == view_.clientWidth && height == view_.clientHeight) return;
    view_.clientWidth = std::max(1, width);
    view_.clientHeight = std::max(1, height);
    UpdateScrollState(doc_, view_);
    window_.RepaintPage();
}

}  // namespace varnox
