// Keys and the wheel: value keys on the control under the mouse, the sequencer keys and the
// quick-slot digits; everything goes to the MIDI text pane while it has the focus.
#include <algorithm>
#include <string>

#include "app/PageInteraction.h"
#include "app/WindowLogic.h"
#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/InteractionKeys.h"

namespace varnox {
namespace {

bool IsPadEditingKey(int key) {
    switch (key) {
        case kKeyPageUp:
        case kKeyPageDown:
        case kKeyEnd:
        case kKeyHome:
        case kKeyLeft:
        case kKeyUp:
        case kKeyRight:
        case kKeyDown:
        case kKeyInsert:
        case kKeyDelete: return true;
        default: return false;
    }
}

}  // namespace

bool PageInteraction::ShortcutKey(int key) {
    if (monitorPad_ && monitorPad_->HasFocus()) {
        if (key != kKeyTab) return false;
        monitorPad_->Tab();
        return true;
    }
    if (ValueKeyOf(key) == ValueKey::None) return false;
    MoveHotControls(key);
    return true;
}

void PageInteraction::MoveHotControls(int key) {
    const ValueKey valueKey = ValueKeyOf(key);
    for (int i = 0; i < doc_.itemCount(); ++i) {
        Control& c = doc_.items[static_cast<size_t>(i)];
        // Navigation buttons shown from other pages do not take keys.
        if (!c.hot || c.page != doc_.currentPage) continue;
        if (!MoveByValueKey(c, valueKey)) continue;
        StoreChannelValues(doc_, c);
        AssembleControl(doc_, c);
        ShowStatus(c, i);
        Send(c);
        Redraw(c);
    }
}

void PageInteraction::WheelUp(ShiftState shift) { ShortcutKey((shift & kShift) ? kKeyPageUp : kKeyAdd); }

void PageInteraction::WheelDown(ShiftState shift) { ShortcutKey((shift & kShift) ? kKeyPageDown : kKeySubtract); }

void PageInteraction::KeyDown(int& key, ShiftState shift) {
    // Esc ends a running dump or monitor Send, wherever the focus is.
    if (key == kKeyEscape && window_.StopPacedSend()) {
        key = kKeyNone;
        return;
    }
    if (monitorPad_ && monitorPad_->HasFocus()) {
        monitorPad_->ModifierState(shift);
        if (IsPadEditingKey(key)) monitorPad_->EditingKey(key, shift);
        return;
    }
    switch (key) {
        case kKeySpace:
        case kKeyReturn:
        case kKeyP:
        case kKeyS:
            SequencerKey(key);
            key = kKeyNone;
            return;
        default: break;
    }
    if (key >= kKey0 && key <= kKey9) {
        DigitKey(key - kKey0, shift);
        key = kKeyNone;
    }
}

void PageInteraction::SequencerKey(int key) {
    const SequencerOutlets outlets = window_.SeqOutlets();
    if (key == kKeySpace)
        SeqPlayPauseAll(doc_, outlets);
    else if (key == kKeyS)
        SeqStopAll(doc_, outlets);
    else
        SeqPlayAll(doc_, outlets);
    RefreshSeqButtons(doc_, window_.seqDisplay());
    window_.RepaintPage();
}

void PageInteraction::DigitKey(int digit, ShiftState shift) {
    const int64_t now = host_.NowMs();
    // A first digit waits 2000 ms from the previous digit key for its second.
    if (pendingDigit_ >= 0 && (!digitPressed_ || now - lastDigitMs_ > kDigitEntryMs)) pendingDigit_ = -1;
    lastDigitMs_ = now;
    digitPressed_ = true;
    if (pendingDigit_ >= 0) {
        const int slot = std::clamp(pendingDigit_ * 10 + digit - 1, 0, 99);
        pendingDigit_ = -1;
        if (window_.quickSlotKeys()) window_.quickSlotKeys()->RecallQuickSlot(slot);
        return;
    }
    // Slots 1 .. 9 and 10 for the digit 0.
    const int directSlot = digit == 0 ? 9 : digit - 1;
    if (shift & kCtrl) {
        if (window_.quickSlotKeys()) window_.quickSlotKeys()->StoreQuickSlot(directSlot);
    } else if (shift & kShift) {
        pendingDigit_ = digit;
        host_.SetTitle(std::string(1, static_cast<char>('0' + digit)));
    } else if (window_.quickSlotKeys()) {
        window_.quickSlotKeys()->RecallQuickSlot(directSlot);
    }
}

void PageInteraction::KeyPress(char c) {
    if (monitorPad_ && monitorPad_->HasFocus()) monitorPad_->KeyPress(c);
}

}  // namespace varnox
