// Keys and the wheel: value keys on the control under the mouse, the sequencer keys and the
// quick-slot digits; everything goes to the MIDI text pane while it has the focus.
#include <algorithm>
#include <string>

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

bool WindowLogic::ShortcutKey(int key) {
    if (monitorPad && monitorPad->HasFocus()) {
        if (key != kKeyTab) return false;
        monitorPad->Tab();
        return true;
    }
    if (ValueKeyOf(key) == ValueKey::None) return false;
    MoveHotControls(key);
    return true;
}

void WindowLogic::MoveHotControls(int key) {
    const ValueKey valueKey = ValueKeyOf(key);
    for (int i = 0; i < doc.itemCount(); ++i) {
        Control& c = doc.items[static_cast<size_t>(i)];
        // Navigation buttons shown from other pages do not take keys.
        if (!c.hot || c.page != doc.currentPage) continue;
        if (!MoveByValueKey(c, valueKey)) continue;
        StoreChannelValues(doc, c);
        AssembleControl(doc, c);
        ShowStatus(c, i);
        Send(c);
        Redraw(c);
    }
}

void WindowLogic::WheelUp(ShiftState shift) { ShortcutKey((shift & kShift) ? kKeyPageUp : kKeyAdd); }

void WindowLogic::WheelDown(ShiftState shift) { ShortcutKey((shift & kShift) ? kKeyPageDown : kKeySubtract); }

void WindowLogic::KeyDown(int& key, ShiftState shift) {
    if (monitorPad && monitorPad->HasFocus()) {
        monitorPad->ModifierState(shift);
        if (IsPadEditingKey(key)) monitorPad->EditingKey(key, shift);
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

void WindowLogic::SequencerKey(int key) {
    const SequencerOutlets outlets = SeqOutlets();
    if (key == kKeySpace)
        SeqPlayPauseAll(doc, outlets);
    else if (key == kKeyS)
        SeqStopAll(doc, outlets);
    else
        SeqPlayAll(doc, outlets);
    RefreshSeqButtons(doc, seqDisplay_);
    RepaintPage();
}

void WindowLogic::DigitKey(int digit, ShiftState shift) {
    const int64_t now = host.NowMs();
    // A first digit waits 2000 ms from the previous digit key for its second.
    if (pendingDigit_ >= 0 && (!digitPressed_ || now - lastDigitMs_ > kDigitEntryMs)) pendingDigit_ = -1;
    lastDigitMs_ = now;
    digitPressed_ = true;
    if (pendingDigit_ >= 0) {
        const int slot = std::clamp(pendingDigit_ * 10 + digit - 1, 0, 99);
        pendingDigit_ = -1;
        if (quickSlots) quickSlots->RecallQuickSlot(slot);
        return;
    }
    // Slots 1 .. 9 and 10 for the digit 0.
    const int directSlot = digit == 0 ? 9 : digit - 1;
    if (shift & kCtrl) {
        if (quickSlots) quickSlots->StoreQuickSlot(directSlot);
    } else if (shift & kShift) {
        pendingDigit_ = digit;
        host.SetTitle(std::string(1, static_cast<char>('0' + digit)));
    } else if (quickSlots) {
        quickSlots->RecallQuickSlot(directSlot);
    }
}

void WindowLogic::KeyPress(char c) {
    if (monitorPad && monitorPad->HasFocus()) monitorPad->KeyPress(c);
}

}  // namespace varnox
