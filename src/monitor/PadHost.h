#pragma once
// What the monitor's text pad asks of the window: its two timers, drawing, the character
// count label, the mouse pointer and the clipboard. The window implements it with its own
// timers and surfaces; tests implement it with a fake whose timers fire when the test says.
#include <string>
#include <string_view>

namespace varnox {

enum class PadTimer {
    Cursor,  // caret blink, every 400 ms while the pad is idle
    Scroll,  // held scroll-bar arrows and the auto-scroll of a mouse selection
};

enum class PadPointer { Arrow, TextBeam };

class PadHost {
public:
    virtual ~PadHost() = default;

    // A started timer fires every intervalMs until it is stopped; starting a running timer
    // starts its count again. The window calls TextPad::CaretTick for Cursor and
    // TextPad::PadScrollElapsed for Scroll.
    virtual void StartPadTimer(PadTimer timer, int intervalMs) = 0;
    virtual void StopPadTimer(PadTimer timer) = 0;

    // Draw the whole pad into its back buffer and show it (DrawPad).
    virtual void RedrawPad() = 0;
    // Invert only the caret cell on the screen; caretShown has already been toggled.
    virtual void BlinkCaret() = 0;

    // The character count label of the monitor header; repainted at once.
    virtual void ShowCharCount(std::string_view text) = 0;
    virtual void SetPadPointer(PadPointer pointer) = 0;

    // The system clipboard in plain-text form.
    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::string ClipboardText() = 0;
};

// A host that does nothing: the pad works before the window gives it a real one.
class NullPadHost final : public PadHost {
public:
    void StartPadTimer(PadTimer, int) override {}
    void StopPadTimer(PadTimer) override {}
    void RedrawPad() override {}
    void BlinkCaret() override {}
    void ShowCharCount(std::string_view) override {}
    void SetPadPointer(PadPointer) override {}
    void SetClipboardText(std::string_view) override {}
    std::string ClipboardText() override { return {}; }
};

}  // namespace varnox
