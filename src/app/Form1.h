#pragma once
// The main window's logic: it owns the program state and has the window's event handlers as
// methods. Everything it needs from the window system goes through Host; the Qt window
// forwards its events here, and the tests drive the same methods through a fake Host.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Form1Links.h"
#include "app/Host.h"
#include "app/Settings.h"
#include "document/Document.h"
#include "engine/MidiSink.h"
#include "engine/Sequencer.h"
#include "view/PageView.h"

namespace varnox {

inline constexpr int kHintShowMs = 400;
inline constexpr int kDigitEntryMs = 2000;

class TForm1 {
public:
    // The page view's bitmaps are made for a screen of the given size.
    TForm1(Host& host, int screenWidth, int screenHeight);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    Host& host;
    Document doc;
    PageView view;
    Settings settings;

    // Outlets, owned elsewhere. Without an output, messages go nowhere.
    void SetMidiOut(MidiSink* out);
    void SetDebugLog(DebugSink* log) { debugLog_ = log; }  // written while settings.Debug is on
    QuickSlotKeys* quickSlots = nullptr;
    MonitorPadKeys* monitorPad = nullptr;

    // Program-wide interaction state.
    uint8_t circularEngaged = 0;
    ITEM* popupListItem = nullptr;
    uint8_t cursorOverNav = 0;
    uint8_t cursorOverNavShown = 0;
    std::string hintText;       // the hint on show or waiting to show, "&" doubled
    std::string snapshotLabel;  // shown after " : " in the window title

    // Mouse on the page surface (PaintBox1).
    void PaintBox1MouseDown(MouseButton button, ShiftState shift, int X, int Y);
    void PaintBox1MouseMove(ShiftState shift, int X, int Y);
    void PaintBox1MouseUp(MouseButton button, ShiftState shift, int X, int Y);

    // The list popup menu and its item handler (idx: the chosen item's index in the menu).
    void PopupListMenu(ITEM& list);
    void PopupItemClick(int idx);

    // Keys and wheel. FormShortCut returns whether the key was handled; FormKeyDown clears
    // the key it uses.
    bool FormShortCut(int key);
    void FormMouseWheelUp(ShiftState shift);
    void FormMouseWheelDown(ShiftState shift);
    void FormKeyDown(int& key, ShiftState shift);
    void FormKeyPress(char c);

    // Status bar and hint box.
    void ShowStatus(const ITEM& control, int index);
    void ShowControlHint(int X, int Y, std::string_view text);
    void Timer2Timer();
    void Timer3Timer();
    void Label1MouseMove();
    void Shape1MouseMove();

    // A Host timer elapsed.
    void TimerFired(int timer);

    // Window title from the mixer title, the page name and the snapshot label.
    void UpdateTitle();
    // Shows page n (0..19) with its window size and title.
    void ShowPage(int n);
    // Composes and presents the whole page.
    void RepaintPage();

    // The sequencers' timers, drawing and output.
    SequencerOutlets SeqOutlets();

    // The hint box's visibility as last set (Panel2).
    bool HintShown() const { return hintShown_; }

private:
    class NullMidiSink : public MidiSink {
    public:
        void SendBytes(const uint8_t*, size_t, int) override {}
    };
    class SeqTimers : public SequencerTimers {
    public:
        explicit SeqTimers(Host& host) : host_(host) {}
        void StartTimer(int seq, int periodMs) override;
        void StopTimer(int seq) override;

    private:
        Host& host_;
    };
    class SeqDisplay : public SequencerDisplay {
    public:
        explicit SeqDisplay(TForm1& form) : form_(form) {}
        void ShowSeqPosition(int seq, int x, std::string_view text) override;
        void RedrawControl(ITEM& control) override;
        void PresentFrame() override;

    private:
        TForm1& form_;
    };

    DebugSink* ActiveDebugLog() const { return settings.Debug ? debugLog_ : nullptr; }

    // Every value change: channel slot, assembly, sending, drawing, status.
    void SendChanged(ITEM& control, int index);
    void Send(ITEM& control);
    void Redraw(ITEM& control);
    void HideHintBox();

    // Mouse, by step and kind (Form1Mouse.cpp).
    void ResetPressState();
    bool PressScrollBar(int X, int Y);
    bool PressControl(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressFader(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressList(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressKnob(ITEM& c, int index, bool ctrl, int X, int Y);
    bool PressButton(ITEM& c, int index, int X, int Y);
    bool PressXy(ITEM& c, int index, bool ctrl, int X, int Y);
    void PressGroupButton(ITEM& c);
    void ChannelSelected(const ITEM& c);
    void RecordPress(ITEM& c, int X, int Y);
    void HideCursorWhile(bool hide);
    bool DragControl(int X, int Y);
    void DragFader(ITEM& c, int index, int X, int Y);
    void DragKnob(ITEM& c, int index, int X, int Y);
    void DragXy(ITEM& c, int index, int X, int Y);
    void KeepMouseNearPad(const ITEM& c, int X, int Y);
    void ReleaseControl(ITEM& c, int index);
    void ReleaseOneState(ITEM& c, int index);
    void SpringBack(ITEM& c, int index);
    bool AnyDragging() const;

    // Hover and status (Form1Hover.cpp).
    void ShowMousePosition(int X, int Y);
    void HoverPass(int X, int Y);
    void MarkHover(ITEM& c, int X, int Y);
    void StatusPass(int X, int Y);
    void ClearStatus();

    // Keys (Form1Keys.cpp).
    void MoveHotControls(int key);
    void SequencerKey(int key);
    void DigitKey(int digit, ShiftState shift);

    NullMidiSink nullOut_;
    MidiSink* midiOut_ = &nullOut_;
    DebugSink* debugLog_ = nullptr;
    SeqTimers seqTimers_;
    SeqDisplay seqDisplay_;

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
