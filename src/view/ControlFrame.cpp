/*
 * Steps shared by the control painters: whether a control draws on the current page, fixed values,
 * restoring the background, title and number texts, and finishing a frame with scroll bars,
 * presenting and the sequencer tempo.
 */
#include "view/ControlFrame.h"

#include <algorithm>

#include "view/BitmapCopy.h"
#include "view/ControlParts.h"
#include "view/CurrentPage.h"
#include "view/NumberText.h"
#include "view/PageScroll.h"
#include "view/TextBlock.h"
#include "view/TextRenderer.h"

namespace varnox {

namespace {
// The seqCommand value that marks a sequencer tempo control.
constexpr int kSeqTempoCommand = 4;
}

bool DrawsOnCurrentPage(const Document& doc, const Control& control) {
    // Through IsOnCurrentPage, navigation buttons also draw on every jump-target page.
    if (control.button) return IsOnCurrentPage(doc, control);
    return control.page == doc.currentPage;
}

void ApplyFixedValues(Control& control, bool bothAxes) {
    if (control.hasFixedValue) control.value = control.fixedValue;
    if (bothAxes && control.hasFixedValue2) control.value2 = control.fixedValue2;
}

void RestoreFromView(PageView& view, const Rect& r) { RestoreRect(view.frameBuffer, view.viewBackground, r); }

void DrawTitle(PageView& view, Control& control) {
    if (const TextStyle* style = TitleStyle(control))
        DrawTextBlock(*view.text, view.frameBuffer, control, *style, control.title, control.titleRect);
}

void DrawNumbers(PageView& view, Control& control) {
    if (const TextStyle* style = NumberStyle(control)) {
        const NumberLabel label = NumberText(control.lastSlotValue, control.rangeLo, control.table);
        DrawTextBlock(*view.text, view.frameBuffer, control, *style, label.text(), control.textRect);
    }
    if (const TextStyle* style = Number2Style(control)) {
        const NumberLabel label = NumberText(control.prevSlotValue, control.rangeLo2, control.table2);
        DrawTextBlock(*view.text, view.frameBuffer, control, *style, label.text(), control.text2Rect);
    }
}

void FinishControl(Document& doc, PageView& view, const Control& control, Screen* screen) {
    if (screen) {
        // Scroll bars are drawn before Present so the presented frame includes them.
        DrawScrollBars(doc, view);
        screen->Present(view.frameBuffer);
    }
    if (control.seqCommand == kSeqTempoCommand && !control.label) {
        // The tempo is applied with or without a screen; the last slot value is clamped, so 0
        // gives 1 and 800 gives 500.
        const float tempo = std::clamp(static_cast<float>(control.lastSlotValue), 1.0f, 500.0f);
        if (tempo != doc.seqTempo) doc.seqTempo = tempo;
    }
}

}  // namespace varnox
