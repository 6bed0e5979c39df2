#pragma once
// Everything the window logic asks of the window system. The Qt window implements it; the
// tests implement it with a fake whose timers fire when the test says and whose dialogs
// answer what the test says. Coordinates are those of the page surface unless
// a method says otherwise.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"
#include "engine/StepClock.h"
#include "view/PageView.h"

namespace varnox {

class SnapshotNamePrompt;

// Modifier keys held during a mouse or key event.
enum ShiftFlag : unsigned {
    kShift = 1u << 0,
    kCtrl = 1u << 1,
    kAlt = 1u << 2,
};
using ShiftState = unsigned;

enum class MouseButton { Left, Right, Middle };

// Key codes of the key events, as the window system's virtual keys: the window translates
// its own codes to these. Letters and digits are their upper-case ASCII codes.
enum KeyCode : int {
    kKeyNone = 0,
    kKeyTab = 0x09,
    kKeyEscape = 0x1B,
    kKeyReturn = 0x0D,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyInsert = 0x2D,
    kKeyDelete = 0x2E,
    kKey0 = 0x30,
    kKey9 = 0x39,
    kKeyP = 0x50,
    kKeyS = 0x53,
    kKeyAdd = 0x6B,       // numeric keypad +
    kKeySubtract = 0x6D,  // numeric keypad -
};

enum class CursorShape { Default, Hand, Hidden, Hourglass };

// The window's timers.
enum TimerId : int {
    kTimerOutputLight = 1,  // output activity light
    kTimerInputLight = 2,   // input activity light
    kTimerShowHint = 3,     // shows the hint box
    kTimerHideHint = 4,     // hides the hint box
    kTimerCaretBlink = 5,   // caret blink of the MIDI text pane
    kTimerPadScroll = 6,    // scrolling of the MIDI text pane
    kTimerScriptReload = 7,  // a watched script or picture changed: reload once it settles
    kTimerPortCheck = 8,     // every 2 s: a remembered port that appeared opens, one that went away is said
    kTimerDumpStep = 9,      // the next message of a running dump or monitor Send is due
    kTimerPadFrame = 10,     // one frame of the MIDI text pane: lines listed meanwhile are drawn at its end
};

// Status bar panels.
inline constexpr int kStatusPanelCount = 4;
inline constexpr int kPanelPosition = 0;
inline constexpr int kPanelBytes = 1;
inline constexpr int kPanelId = 2;
inline constexpr int kPanelMouse = 3;

// One item of a list's popup menu.
struct PopupItem {
    std::string caption;  // "&" shows as a mnemonic unless doubled
    bool checked = false;
    bool bold = false;
    bool newColumn = false;  // the item starts a new column
    bool visible = true;
};

struct HintSize {
    int width = 0;
    int height = 0;
};

enum class MessageKind { Information, Warning, Error, Question };

struct FileDialogRequest {
    std::string title;
    std::string filter;         // "Mixer (*.mixer)|*.mixer|All files (*.*)|*.*"
    std::string defaultSuffix;  // without the dot
    std::string folder;         // where the dialog starts
    std::string fileName;       // proposed name
};

enum class TrayState { Hidden, Shown };

// What the window shows in place of the page while no mixer is open: a heading, the mixer
// that failed and why, a button that opens the file dialog, and the demo mixers to choose.
// The window calls WindowCommands::OpenMixerFile or OpenMixerPath(demos[i]).
struct EmptyPage {
    std::string heading;
    std::string failure;  // empty when no mixer was named
    std::string openCaption;
    std::string demosCaption;
    std::vector<std::string> demos;  // full paths
};

class Host : public Screen {
public:
    ~Host() override = default;

    // Screen::Present(frameBuffer): copy the finished frame to the page surface.

    // Window.
    virtual void SetTitle(std::string_view title) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    // Moves the mouse pointer to (x, y) of the page surface.
    virtual void SetMousePos(int x, int y) = 0;
    // The mouse position in client coordinates of the main window, and its client size.
    virtual void MouseInClient(int& x, int& y) = 0;
    virtual void ClientAreaSize(int& width, int& height) = 0;

    // Timers: StartTimer (re)starts the count from now; an interval of 0 or less never
    // elapses. StopTimer on a stopped timer does nothing. The window calls
    // WindowLogic::TimerFired(id) each time one elapses.
    virtual void StartTimer(int timer, int intervalMs) = 0;
    virtual void StopTimer(int timer) = 0;
    // The millisecond clock of key timing.
    virtual int64_t NowMs() = 0;

    // The sequencers' timing thread waits on this clock. It calls SequencerStepsPlayed, on
    // its own thread, after it played steps; the window then runs
    // WindowLogic::ShowSequencerSteps on its own thread (a queued call, never a wait).
    virtual StepClock& SequencerClock() = 0;
    virtual void SequencerStepsPlayed() = 0;

    // Status bar: panel texts, then a repaint at once.
    virtual void SetStatusText(int panel, std::string_view text) = 0;
    virtual void RepaintStatusBar() = 0;

    // Hint box (a frame with a text). The label text may hold CR LF line
    // breaks; "&&" shows one ampersand.
    virtual HintSize MeasureHint(std::string_view labelText) = 0;
    virtual void ShowHint(int left, int top, int width, int height, std::string_view labelText) = 0;
    virtual void HideHint() = 0;

    // Writes a text straight onto the page surface at (x, y) with the surface's font; the
    // next Present removes it (the sequencer's position display).
    virtual void DrawSurfaceText(int x, int y, std::string_view text) = 0;

    // The list popup menu at (x, y) of the page surface; runs modally and returns the index
    // of the chosen item, or -1 when it was closed without a choice.
    virtual int PopupMenu(const std::vector<PopupItem>& items, int x, int y) = 0;

    // Dialogs and the desktop.
    virtual int MessageBox(std::string_view text, std::string_view caption, MessageKind kind) = 0;
    // The chosen path, or empty when cancelled.
    virtual std::string OpenFileDialog(const FileDialogRequest& request) = 0;
    virtual std::string SaveFileDialog(const FileDialogRequest& request) = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::string ClipboardText() = 0;
    virtual void OpenUrl(std::string_view target) = 0;

    // Notification-area icon: one of the nine activity icons (0..8), or hidden.
    virtual void SetTrayIcon(TrayState state, int icon) = 0;

    // Lets pending MIDI notifications and timer events run inside a long loop.
    virtual void PumpMidiNotifications() = 0;

    // Menus, start-up, snapshots and files.
    // The menu model (WindowLogic::menu) changed: the window rebuilds its menu bar from it.
    virtual void MenusChanged() = 0;
    // Shows the snapshot-name dialog modally; OK and Enter go to its handlers, which set
    // `closed`; any other way of closing leaves `accepted` as it is.
    virtual void ShowSnapshotNameDialog(SnapshotNamePrompt& dialog) = 0;
    virtual void MaximizeWindow() = 0;
    // Closes the main window as its close button does (WindowClosing runs).
    virtual void CloseWindow() = 0;
    // The monitor was shown or hidden: the window lays itself out again (ComputeLayout).
    virtual void Relayout() = 0;

    // Watches these files (the previous set is dropped): when one changes on disk, is
    // replaced by a file renamed over it, or comes back after being removed, the window calls
    // ScriptWatch::FilesChanged. An empty list watches nothing.
    virtual void WatchFiles(const std::vector<std::string>& paths) = 0;
    // A modal list of text lines with a button to copy them; true when the user chose Copy.
    virtual bool ShowTextList(std::string_view title, const std::vector<std::string>& lines,
                              std::string_view copyCaption) = 0;
    // Shows `page` over the page area, or hides it when null.
    virtual void ShowEmptyPage(const EmptyPage* page) = 0;
};

}  // namespace varnox
