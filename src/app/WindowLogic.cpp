/*
 * Implements the constructor and the everyday members of WindowLogic: routing Host timers to the
 * parts that own them, building the window title, switching and repainting pages, and the small
 * adapter classes that connect the paced send, the sequencer's timing thread and its drawing to
 * the Host and the output port. The adapters reach back into the window's state through the
 * WindowLogic reference they hold, so they rely on the members declared before them. Status texts
 * and dialog captions are all worded in settings_.Language.
 */
#include "app/WindowLogic.h"

#include "base/Paths.h"
#include "engine/LoadMixer.h"
#include "midi/Midi.h"
#include "view/ControlPainting.h"
#include "view/PageComposition.h"

namespace varnox {

WindowLogic::WindowLogic(Host& host, int screenWidth, int screenHeight) : host_(host) {
    // The page view's bitmaps are sized for the whole screen once, here, so later page switches
    // only change the client size they report.
    CreatePageView(view_, screenWidth, screenHeight);
}

// A null outlet is replaced by the silent sink, so midiOut() always has an object to dereference.
void WindowLogic::SetMidiOut(MidiSink* out) { midiOut_ = out ? out : &nullOut_; }

// Each timer id goes to the one part that owns it, and ids not listed here are ignored. The
// activity-light timers are handled earlier, by WindowTimer.
void WindowLogic::TimerFired(int timer) {
    if (timer == kTimerShowHint) {
        page_.HintDelayElapsed();
    } else if (timer == kTimerHideHint) {
        page_.HintTimeElapsed();
    } else if (timer == kTimerCaretBlink) {
        monitor_.CaretBlinkElapsed();
    } else if (timer == kTimerPadScroll) {
        monitor_.PadScrollElapsed();
    } else if (timer == kTimerScriptReload) {
        scriptWatch_.ReloadDelayElapsed();
    } else if (timer == kTimerPortCheck) {
        CheckPorts();
    } else if (timer == kTimerDumpStep) {
        pacedSend_.Step();
    } else if (timer == kTimerPadFrame) {
        monitor_.PadFrameElapsed();
    }
}

void WindowLogic::UpdateTitle() {
    // The label is refreshed from the quick slots whenever they are set, so it overrides any label
    // set by SetSnapshotLabel. Example: an empty mixer title, page "Drums" and label "#3 Kick"
    // give kProgramTitle + " - Drums : #3 Kick".
    if (quickSlots_) snapshotLabel_ = quickSlots_->SlotLabel();
    std::string title = doc_.titleText.empty() ? kProgramTitle : doc_.titleText;
    // Indexes the page list by currentPage without a check, so currentPage must be a valid page
    // index.
    const std::string& pageName = doc_.pages[static_cast<size_t>(doc_.currentPage)].name;
    if (!pageName.empty()) title += " - " + pageName;
    if (!snapshotLabel_.empty()) title += " : " + snapshotLabel_;
    host_.SetTitle(title);
}

void WindowLogic::ShowPage(int n) {
    // Numbers outside 0..kPageCount-1 are ignored and leave the current page showing.
    if (n < 0 || n >= kPageCount) return;
    // SwitchPage has to run first: the client size, the title and the repaint all read the new
    // page's values from doc_ and view_.
    SwitchPage(doc_, view_, n);
    host_.SetClientSize(view_.clientWidth, view_.clientHeight);
    UpdateTitle();
    RepaintPage();
}

void WindowLogic::RepaintPage() {
    PaintPage(doc_, view_, &host_);
    // Bulk actions, snapshots and the tempo control end in a repaint.
    SequencerStepsChanged();
}

bool WindowLogic::StopPacedSend() {
    if (!pacedSend_.running()) return false;
    // The counts are read before Stop, so the message reports how far the run had got when it
    // ended.
    const int64_t done = pacedSend_.done();
    const int64_t total = pacedSend_.total();
    pacedSend_.Stop();
    host_.SetStatusText(kPanelBytes, CaptionWithNumbers(CaptionId::SendStopped, settings_.Language, {done, total}));
    // A forced repaint, unlike ShowProgress, so the stop message shows at once.
    host_.RepaintStatusBar();
    return true;
}

void WindowLogic::PaceWindow::ShowProgress(int64_t done, int64_t total) {
    // The label repaints itself when the window next paints; no forced repaint per step.
    window_.host_.SetStatusText(kPanelBytes,
                                CaptionWithNumbers(CaptionId::SendProgress, window_.settings_.Language, {done, total}));
}

// An empty text clears the bytes panel once a run finishes.
void WindowLogic::PaceWindow::RunEnded() { window_.host_.SetStatusText(kPanelBytes, {}); }

// The debug log is included only while settings_.Debug is on; otherwise ActiveDebugLog gives null.
SequencerOutlets WindowLogic::SeqOutlets() { return SequencerOutlets{sequencerPlayer_, seqDisplay_, ActiveDebugLog()}; }

void WindowLogic::ShowSequencerSteps() { ShowPlayedSteps(doc_, SeqOutlets()); }

// The file name is left at its default; callers that suggest a name set it afterwards. The dialog
// starts in the last folder remembered by RememberFolder.
FileDialogRequest WindowLogic::DialogRequest(CaptionId title, CaptionId filter, const char* suffix) const {
    FileDialogRequest request;
    request.title = std::string(Caption(title, settings_.Language));
    request.filter = std::string(Caption(filter, settings_.Language));
    request.defaultSuffix = suffix;
    request.folder = settings_.LastDir;
    return request;
}

// Only the folder part is kept, ending in a separator, so the next DialogRequest opens there.
void WindowLogic::RememberFolder(const std::string& path) { settings_.LastDir = WithFinalSeparator(FolderOf(path)); }

void WindowLogic::ReportSaveFailure(const std::string& path, const std::string& why) {
    host_.MessageBox(CaptionWithText(CaptionId::SaveFailed, settings_.Language, path) + "\r\n" + why, kProgramTitle,
                     MessageKind::Warning);
}

SendReceipt WindowLogic::StepPort::SendNow(const uint8_t* bytes, size_t length) {
    // Set once at start-up, before any sequencer plays.
    if (window_.midiOut_ != &window_.portSink_ || !window_.portOut_) {
        window_.midiOut_->SendBytes(bytes, length, 0);
        return {};
    }
    const MidiPort::Transmission sent = window_.portOut_->Transmit(bytes, static_cast<int>(length));
    // Converts the port's Transmission into the engine's receipt: whether it was attempted,
    // whether it was sent, its time and its error.
    return SendReceipt{sent.attempted, sent.outcome.sent(), sent.timeMs, sent.outcome.error};
}

void WindowLogic::StepPort::ReportSent(const SendReceipt& receipt, const uint8_t* bytes, size_t length) {
    // A receipt that was never attempted, or one that arrives with no output port, is not
    // reported.
    if (!receipt.attempted || !window_.portOut_) return;
    MidiPort::Transmission sent;
    sent.attempted = true;
    sent.timeMs = receipt.timeMs;
    // Only a failure sets an outcome; a successful send keeps the default outcome of the
    // Transmission.
    if (!receipt.sent) sent.outcome = SendOutcome{SendResult::Failed, receipt.error};
    window_.portOut_->ReportSent(sent, bytes, static_cast<int>(length));
}

// The sequencer number is not used: only x varies, and every position is drawn a fixed offset
// above the bottom of the client area.
void WindowLogic::SeqDisplay::ShowSeqPosition(int, int x, std::string_view text) {
    window_.host_.DrawSurfaceText(x, window_.view_.clientHeight - kSeqPositionBottomOffset, text);
}

void WindowLogic::SeqDisplay::RedrawControl(Control& control) {
    // Unlike RepaintPage, this call passes no host; the frame reaches the screen through
    // PresentFrame.
    PaintControl(window_.doc_, window_.view_, control, nullptr);
}

void WindowLogic::SeqDisplay::PresentFrame() { window_.host_.Present(window_.view_.frameBuffer); }

}  // namespace varnox
