#pragma once
// The page surface's interaction: the mouse on every control kind and on the page's scroll
// bars, hover looks, the status bar and the hint box, keys and the wheel, and the list popup.
// The document, view and outputs it works on belong to WindowLogic.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Host.h"
#include "app/WindowParts.h"
#include "document/Document.h"
#include "view/PageView.h"

namespace varnox {

class WindowLogic;

inline constexpr int kHintShowMs = 400;
inline constexpr int kDigitEntryMs = 2000;

class PageInteraction {
public:
    explicit PageInteraction(WindowLogic& window);
    PageInteraction(const PageInteraction&) = delete;
    PageInteraction& operator=(const PageInteraction&) = delete;

    // The MIDI text pane, which takes the keys while it has the focus; none by default.
    void SetMonitorPadKeys(MonitorPadKeys* keys) { monitorPad_ = keys; }

    // Mouse on the page surface.
    void PageMouseDown(MouseButton button, ShiftState shift, int X, int Y);
    void PageMouseMove(ShiftState shift, int X, int Y);
    void PageMouseUp(MouseButton button, ShiftState shift, int X, int Y);
    // The page panel got a new size.
    void PageAreaResized(int width, int height);

    // The list popup menu and its item handler (idx: the chosen item's index in the menu).
    void PopupListMenu(Control& list);
    void ListItemChosen(int idx);

    // Keys and wheel. ShortcutKey returns whether the key was handled; KeyDown clears
    // the key it uses.
    bool ShortcutKey(int key);
    void WheelUp(ShiftState shift);
    void WheelDown(ShiftState shift);
    void KeyDown(int& key, ShiftState shift);
    void KeyPress(char c);

    // Status bar and hint box.
    void ShowStatus(const Control& control, int index);
    void ShowControlHint(int X, int Y, std::string_view text);
    void HintDelayElapsed();
    void HintTimeElapsed();
    void HintTextMouseMove();
    void HintFrameMouseMove();

    // The hint box's visibility as last set.
    bool HintShown() const { return hintShown_; }
    // The hint on show or waiting to show, "&" doubled.
    const std::string& hintText() const { return hintText_; }
    // Whether a circular knob drag has caught the knob's mark.
    int circularEngaged() const { return circularEngaged_; }

private:
    // Every value change: channel slot, assembly, sending, drawing, status.
    void SendChanged(Control& control, int index);
    void Send(Control& control);
    void Redraw(Control& control);
    void HideHintBox();

    // Mouse, by step and kind (PageMouse.cpp).
    void ResetPressState();
    bool PressScrollBar(int X, int Y);
    bool PressControl(Control& c, int index, bool ctrl, int X, int Y);
    bool PressFader(Control& c, int index, bool ctrl, int X, int Y);
    bool PressList(Control& c, int index, bool ctrl, int X, int Y);
    bool PressKnob(Control& c, int index, bool ctrl, int X, int Y);
    bool PressButton(Control& c, int index, int X, int Y);
    bool PressXy(Control& c, int index, bool ctrl, int X, int Y);
    void PressGroupButton(Control& c);
    void ChannelSelected(const Control& c);
    void RecordPress(Control& c, int X, int Y);
    void HideCursorWhile(bool hide);
    bool DragControl(int X, int Y);
    void DragFader(Control& c, int index, int X, int Y);
    void DragKnob(Control& c, int index, int X, int Y);
    void DragXy(Control& c, int index, int X, int Y);
    void KeepMouseNearPad(const Control& c, int X, int Y);
    void ReleaseControl(Control& c, int index);
    void ReleaseOneState(Control& c, int index);
    void SpringBack(Control& c, int index);
    bool AnyDragging() const;

    // Hover and status (PageHover.cpp).
    void ShowMousePosition(int X, int Y);
    void HoverPass(int X, int Y);
    void MarkHover(Control& c, int X, int Y);
    void StatusPass(int X, int Y);
    void ClearStatus();

    // Keys (PageKeys.cpp).
    void MoveHotControls(int key);
    void SequencerKey(int key);
    void DigitKey(int digit, ShiftState shift);

    WindowLogic& window_;
    Document& doc_;
    PageView& view_;
    Host& host_;
    MonitorPadKeys* monitorPad_ = nullptr;

    uint8_t circularEngaged_ = 0;
    Control* popupListItem_ = nullptr;
    uint8_t cursorOverNav_ = 0;
    uint8_t cursorOverNavShown_ = 0;
    std::string hintText_;
    bool cursorHidden_ = false;
    bool hintShown_ = false;
    std::string hintScratch_;
    std::string hintLabel_;
    std::string statusText_[kStatusPanelCount];

    int pendingDigit_ = -1;  // first digit of a two-digit slot number, or -1
    int64_t lastDigitMs_ = 0;
    bool digitPressed_ = false;
};

}  // namespace varnox
