#pragma once
// The monitor's text pad: a plain grid of character cells over the lines of MidiPort text, with
// a caret that may stand anywhere (also right of a line's end and below the last line), a
// selection and a scrolled view. No wrapping, no undo. Keys, mouse presses and timer ticks
// come in through the methods below; everything the pad needs from the window goes out
// through PadHost. Drawing lives in view/PadDrawing.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "monitor/LineStore.h"
#include "monitor/PadHost.h"

namespace varnox {

// HandleKey codes of the editing keys: the window's virtual key times 1000. Character
// codes (1 to 255) are passed as they are.
enum PadKey : int {
    kPadPageUp = 33000,
    kPadPageDown = 34000,
    kPadEnd = 35000,
    kPadHome = 36000,
    kPadLeft = 37000,
    kPadUp = 38000,
    kPadRight = 39000,
    kPadDown = 40000,
    kPadInsert = 45000,
    kPadDelete = 46000,
    kPadBackspace = 8,
    kPadTab = 9,
    kPadEnter = 13,
    kPadSelectAll = 1,  // Ctrl+A
    kPadCopy = 3,       // Ctrl+C
    kPadPaste = 22,     // Ctrl+V
    kPadCut = 24,       // Ctrl+X
};

// The pad's scroll-bar hit areas, in the order of TextPad::hitAreas.
enum PadArea : int {
    kAreaLeft = 0,
    kAreaUp = 1,
    kAreaRight = 2,
    kAreaDown = 3,
    kAreaHThumb = 4,
    kAreaVThumb = 5,
    kAreaHTrack = 6,
    kAreaVTrack = 7,
    kAreaCount = 8,
};

// auto-scroll codes of a mouse selection run past an edge (1 to 4 are the arrows + 1).
inline constexpr std::int32_t kAutoScrollUp = 11;
inline constexpr std::int32_t kAutoScrollDown = 12;
inline constexpr std::int32_t kAutoScrollLeft = 13;
inline constexpr std::int32_t kAutoScrollRight = 14;

inline constexpr int kCaretBlinkMs = 400;
inline constexpr int kArrowFirstRepeatMs = 1000;
inline constexpr int kArrowRepeatMs = 20;
inline constexpr int kSelectionScrollMs = 50;

// Scroll-bar measures, in pixels.
inline constexpr int kPadArrowLength = 16;
inline constexpr int kPadBarThickness = 17;
inline constexpr int kPadBarReserve = 20;  // taken from the text area for a shown bar
inline constexpr int kPadMinThumb = 22;
inline constexpr int kPadThumbPart = 20;  // each of the thumb picture's four parts

// A rectangle of the pad surface; a point is inside when it lies strictly between the edges.
struct PadRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
};

// Where one scroll bar's parts are drawn, along the bar ("along") and across it.
struct PadBarLayout {
    int cross = 0;       // top of the horizontal bar, left of the vertical one
    int length = 0;      // the bar's length from 0: arrows at 0 and length - 16
    int thumbStart = 0;  // v
    int thumbEnd = 0;    // w
    int grip = 0;        // where the grip part starts
};

class TextPad {
public:
    explicit TextPad(PadHost* host = nullptr);
    void SetHost(PadHost* host);

    // The text. Appending (the listing, imports) goes straight to store.AddLine.
    LineStore store;

    // Caret and view (caretCol, caretRow relative to firstCol, topLine).
    std::int32_t caretCol = 0;
    std::int32_t caretRow = 0;
    std::int32_t caretShown = 0;
    bool selecting = false;
    std::int32_t autoScroll = 0;
    std::int32_t mouseDeltaCol = 0, mouseDeltaRow = 0;
    bool dragging = false;
    bool insertMode = false;
    bool anchorSet = false;
    std::int32_t anchorLine = 0, anchorCol = 0;
    bool endSet = false;
    std::int32_t endLine = 0, endCol = 0;
    bool shiftDown = false, ctrlDown = false, altDown = false;
    bool blinkEnabled = false;
    std::int32_t firstCol = 0;
    std::int32_t topLine = 0;
    std::int32_t charWidth = 1, charHeight = 1;
    std::int32_t visibleCols = 80, visibleRows = 5;

    // Scroll bars.
    std::int32_t contentWidth = 1, contentHeight = 1;
    bool hBarShown = false, vBarShown = false;
    PadRect hitAreas[kAreaCount];
    bool barPressed = false;
    bool hThumbDrag = false, vThumbDrag = false;
    std::int32_t pressedArea = -1;
    std::int32_t pressX = 0, pressY = 0;
    std::int32_t hPosAtPress = 0, vPosAtPress = 0;
    std::int32_t hPos = 0, vPos = 0;
    float colsPerPixel = 0, rowsPerPixel = 0;
    PadBarLayout hBar, vBar;

    // The window around the pad.
    std::int32_t clientWidth = 0, clientHeight = 0;  // the pad panel's client area
    bool shown = false;                              // the pad panel is visible
    int language = 0;                                // 1: Polish texts
    int scrollInterval = kArrowFirstRepeatMs;
    bool scrollTimerOn = false;

    // Line store.
    std::int32_t count() const;
    bool LineExists(std::int64_t i) const { return i >= 0 && i < count(); }
    void InsertLine(std::int64_t i);
    void DeleteLine(std::int64_t i);
    void JoinWithNext(std::int64_t i);
    void ClearPad();

    // The absolute caret position.
    std::int64_t CaretLine() const { return static_cast<std::int64_t>(topLine) + caretRow; }
    std::int64_t CaretColumn() const { return static_cast<std::int64_t>(firstCol) + caretCol; }

    // Start-up, layout and showing.
    void InitMetrics(int cellWidth, int cellHeight);
    void Resize(int width, int height);
    void ShowPad();
    void HidePad();

    // Caret and keys.
    void MoveCaret(std::int64_t dx, std::int64_t dy, bool page = false);
    // A key-down from the window: stores the modifiers and hands the editing keys (virtual
    // keys 33 to 40, 45, 46) on to HandleKey. Returns whether the key was one of them.
    bool KeyDown(int virtualKey, bool shift, bool ctrl, bool alt);
    // A key-press (typed character) from the window.
    void KeyPress(char c);
    void HandleKey(int code);
    void TypeChar(unsigned char c);
    void DeleteChar();
    void Backspace();
    void SplitLine();
    void InsertSpace(std::int64_t column);
    void DeletePart(std::int64_t line, std::int64_t from, std::int64_t to);

    // Selection, clipboard and whole texts.
    bool HasSelection() const { return anchorSet && endSet; }
    void SelectAll();
    void CopySelection();
    void DeleteSelection();
    void Paste();
    void ImportText(std::string_view text);
    void RefreshAfterImport();
    // After lines were appended (an incoming message): the caret goes to the last line,
    // shown at once, and the count follows.
    void ShowLastLine();
    std::string WholeText() const;
    void UpdateCharCount();
    std::int64_t CharTotal();

    // Mouse on the pad surface (the left button).
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp();

    // Scroll bars and timers.
    void ScrollBarClick(int area, int x, int y);
    void ThumbDrag(int x, int y);
    void PadScrollElapsed();
    void CaretTick();
    // The first hit area of a shown bar that holds (x, y), or -1.
    int HitArea(int x, int y) const;

    // The layout parts of DrawPad: PrepareTextArea before the rows are drawn (it fixes the
    // text grid from the bars of the previous drawing), LayOutScrollBars after them.
    void PrepareTextArea();
    void LayOutScrollBars();

private:
    PadHost& host() { return *host_; }
    void EnsureLine(std::int64_t i);
    void SetLineText(std::int64_t i, std::string text);
    void Recompile(std::int64_t i);
    void Widen(std::int64_t length);
    void CaretToSelectionStart(bool extend);
    void ArmAutoScroll(std::int32_t code);
    void SetScrollInterval(int ms);
    void EnableScrollTimer();
    void StopScrollTimer();
    void StartCaretTimer();
    void StopCaretTimer();
    void EndKey();
    void TabKey();
    void DeleteKey();
    bool CommandKey(int code);
    void MouseCellDeltas(int x, int y);
    void ClampAndApplyScroll();
    void SelectionScrollTick();
    void LayOutHorizontalBar();
    void LayOutVerticalBar();
    void LineTextChanged(std::int64_t i, std::int64_t oldLength, std::int64_t newLength);

    PadHost* host_;
    // Characters of lines [0, countedLines_) are summed in charTotal_; later lines (appended
    // by the listing or an import) are added at the next count.
    std::int64_t countedLines_ = 0;
    std::int64_t charTotal_ = 0;
};

// "%i chars " or, in Polish, "%i znaków ".
std::string CharCountText(std::int64_t total, int language);

}  // namespace varnox
