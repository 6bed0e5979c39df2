#include "app/WindowLogic.h"

#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/LoadMixer.h"
#include "engine/SendControl.h"
#include "view/ControlPainting.h"
#include "view/PageComposition.h"

namespace varnox {

WindowLogic::WindowLogic(Host& h, int screenWidth, int screenHeight) : host(h), seqTimers_(h), seqDisplay_(*this) {
    CreatePageView(view, screenWidth, screenHeight);
    // Texts of a drag are rebuilt in place; room reserved once keeps that from allocating.
    for (std::string& text : statusText_) text.reserve(256);
    hintText.reserve(256);
    hintScratch_.reserve(256);
    hintLabel_.reserve(256);
}

void WindowLogic::SetMidiOut(MidiSink* out) { midiOut_ = out ? out : &nullOut_; }

void WindowLogic::Send(Control& c) { SendControl(c, *midiOut_, ActiveDebugLog()); }

void WindowLogic::Redraw(Control& c) { PaintControl(doc, view, c, &host); }

void WindowLogic::SendChanged(Control& c, int index) {
    StoreChannelValues(doc, c);
    AssembleControl(doc, c);
    Send(c);
    Redraw(c);
    ShowStatus(c, index);
}

void WindowLogic::HideHintBox() {
    hintShown_ = false;
    host.HideHint();
}

void WindowLogic::TimerFired(int timer) {
    if (timer == kTimerShowHint) {
        HintDelayElapsed();
    } else if (timer == kTimerHideHint) {
        HintTimeElapsed();
    } else if (timer == kTimerCaretBlink) {
        CaretBlinkElapsed();
    } else if (timer == kTimerPadScroll) {
        PadScrollElapsed();
    } else if (timer >= kSequencerTimerBase && timer - kSequencerTimerBase < kSeqSlots) {
        SeqTick(doc, timer - kSequencerTimerBase, SeqOutlets());
    }
}

void WindowLogic::UpdateTitle() {
    if (quickSlots) snapshotLabel = quickSlots->SlotLabel();
    std::string title = doc.titleText.empty() ? kProgramTitle : doc.titleText;
    const std::string& pageName = doc.pages[static_cast<size_t>(doc.currentPage)].name;
    if (!pageName.empty()) title += " - " + pageName;
    if (!snapshotLabel.empty()) title += " : " + snapshotLabel;
    host.SetTitle(title);
}

void WindowLogic::ShowPage(int n) {
    if (n < 0 || n >= kPageCount) return;
    SwitchPage(doc, view, n);
    host.SetClientSize(view.clientWidth, view.clientHeight);
    UpdateTitle();
    RepaintPage();
}

void WindowLogic::RepaintPage() { PaintPage(doc, view, &host); }

SequencerOutlets WindowLogic::SeqOutlets() {
    return SequencerOutlets{seqTimers_, seqDisplay_, midiOut_, ActiveDebugLog()};
}

void WindowLogic::SeqTimers::StartTimer(int seq, int periodMs) { host_.StartTimer(SequencerTimer(seq), periodMs); }

void WindowLogic::SeqTimers::StopTimer(int seq) { host_.StopTimer(SequencerTimer(seq)); }

void WindowLogic::SeqDisplay::ShowSeqPosition(int, int x, std::string_view text) {
    form_.host.DrawSurfaceText(x, form_.view.clientHeight - kSeqPositionBottomOffset, text);
}

void WindowLogic::SeqDisplay::RedrawControl(Control& control) { PaintControl(form_.doc, form_.view, control, nullptr); }

void WindowLogic::SeqDisplay::PresentFrame() { form_.host.Present(form_.view.frameBuffer); }

}  // namespace varnox
