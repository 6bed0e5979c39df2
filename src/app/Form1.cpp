/*
 * Holds the main window's core steps: a value change goes through channel storage, assembly,
 * sending, redrawing and the status bar in that order. Host timer ids are routed to their
 * handlers, the sequencers included, and the window title is built from the mixer title, the page
 * name and the snapshot label. The small adapter classes pass the sequencers' timers and drawing
 * on to the Host and the page view.
 */
#include "app/Form1.h"

#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/LoadMixer.h"
#include "engine/SendControl.h"
#include "view/ControlPainting.h"
#include "view/PageComposition.h"

namespace varnox {

TForm1::TForm1(Host& h, int screenWidth, int screenHeight) : host(h), seqTimers_(h), seqDisplay_(*this) {
    CreatePageView(view, screenWidth, screenHeight);
    // Texts of a drag are rebuilt in place; room reserved once keeps that from allocating.
    for (std::string& text : statusText_) text.reserve(256);
    hintText.reserve(256);
    hintScratch_.reserve(256);
    hintLabel_.reserve(256);
}

// A null output selects the null sink, so midiOut_ is never null and Send can always call through
// it.
void TForm1::SetMidiOut(MidiSink* out) { midiOut_ = out ? out : &nullOut_; }

void TForm1::Send(ITEM& c) { SendControl(c, *midiOut_, ActiveDebugLog()); }

void TForm1::Redraw(ITEM& c) { PaintControl(doc, view, c, &host); }

void TForm1::SendChanged(ITEM& c, int index) {
    StoreChannelValues(doc, c);
    AssembleControl(doc, c);
    Send(c);
    Redraw(c);
    ShowStatus(c, index);
}

void TForm1::HideHintBox() {
    hintShown_ = false;
    host.HideHint();
}

void TForm1::TimerFired(int timer) {
    if (timer == kTimer2) {
        Timer2Timer();
    } else if (timer == kTimer3) {
        Timer3Timer();
    } else if (timer == kTimerCursor) {
        TimerCursorTimer();
    } else if (timer == kTimerScroll) {
        TimerScrollTimer();
    } else if (timer >= kSequencerTimerBase && timer - kSequencerTimerBase < kSeqSlots) {
        SeqTick(doc, timer - kSequencerTimerBase, SeqOutlets());
    }
}

void TForm1::UpdateTitle() {
    if (quickSlots) snapshotLabel = quickSlots->SlotLabel();
    std::string title = doc.titleText.empty() ? kProgramTitle : doc.titleText;
    const std::string& pageName = doc.pages[static_cast<size_t>(doc.currentPage)].name;
    if (!pageName.empty()) title += " - " + pageName;
    // For example, title "Desk", page "Main" and label "3" give "Desk - Main : 3".
    if (!snapshotLabel.empty()) title += " : " + snapshotLabel;
    host.SetTitle(title);
}

void TForm1::ShowPage(int n) {
    // Page numbers outside 0..kPageCount-1 are ignored, leaving the current page unchanged.
    if (n < 0 || n >= kPageCount) return;
    SwitchPage(doc, view, n);
    host.SetClientSize(view.clientWidth, view.clientHeight);
    UpdateTitle();
    RepaintPage();
}

void TForm1::RepaintPage() { PaintPage(doc, view, &host); }

SequencerOutlets TForm1::SeqOutlets() { return SequencerOutlets{seqTimers_, seqDisplay_, midiOut_, ActiveDebugLog()}; }

void TForm1::SeqTimers::StartTimer(int seq, int periodMs) { host_.StartTimer(SequencerTimer(seq), periodMs); }

void TForm1::SeqTimers::StopTimer(int seq) { host_.StopTimer(SequencerTimer(seq)); }

void TForm1::SeqDisplay::ShowSeqPosition(int, int x, std::string_view text) {
    form_.host.DrawSurfaceText(x, form_.view.clientHeight - kSeqPositionBottomOffset, text);
}

// Unlike Redraw, no host is passed here; the sequencer shows the result later through
// PresentFrame.
void TForm1::SeqDisplay::RedrawControl(ITEM& control) { PaintControl(form_.doc, form_.view, control, nullptr); }

void TForm1::SeqDisplay::PresentFrame() { form_.host.Present(form_.view.frameBuffer); }

}  // namespace varnox
