/*
 * A Host that keeps every request in public fields for tests to inspect and answers queries from
 * fields the test sets beforehand. StartTimer only records timers. Advance moves the simulated
 * millisecond clock and calls the given callback for each due timer in time order, so a test
 * decides exactly when the window's timer handlers run.
 */
#pragma once
// A window system for WindowLogic in tests: it records what the form asks for, its timers fire
// when the test advances the clock, and the popup menu answers what the test set.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "engine/FakeStepClock.h"

namespace varnox::test {

class FakeHost : public Host {
public:
    // Screen
    void Present(const Bitmap&) override { ++presents; }

    void SetTitle(std::string_view t) override { title = std::string(t); }
    void SetClientSize(int w, int h) override {
        clientWidth = w;
        clientHeight = h;
    }
    void SetCursor(CursorShape shape) override { cursor = shape; }
    void SetMousePos(int x, int y) override { mouseMovedTo.push_back({x, y}); }
    void MouseInClient(int& x, int& y) override {
        x = mouseX;
        y = mouseY;
    }
    void ClientAreaSize(int& w, int& h) override {
        w = clientWidth;
        h = clientHeight;
    }

    // Restarting a running timer replaces it, so its first firing is one full interval from now.
    void StartTimer(int timer, int intervalMs) override { timers[timer] = Timer{intervalMs, now + intervalMs}; }
    void StopTimer(int timer) override { timers.erase(timer); }
    int64_t NowMs() override { return now; }
    StepClock& SequencerClock() override { return stepClock; }
    void SequencerStepsPlayed() override {}  // Advance shows them through stepClock.afterStep

    void SetStatusText(int panel, std::string_view text) override { status[panel] = std::string(text); }
    void RepaintStatusBar() override { ++statusRepaints; }

    // 6 pixels per character and 13 per line, as a small font would measure.
    HintSize MeasureHint(std::string_view text) override {
        // lines starts at 1, so even empty text is one line, 13 pixels high.
        int lines = 1, longest = 0, current = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // Carriage returns are skipped, so CRLF counts the same as LF.
            if (text[i] == '\r') continue;
            if (text[i] == '\n') {
                ++lines;
                current = 0;
                continue;
            }
            // A doubled ampersand counts as one character: "a&&b" is 3 characters, 18 pixels wide.
            if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
            longest = std::max(longest, ++current);
        }
        return HintSize{6 * longest, 13 * lines};
    }
    void ShowHint(int left, int top, int width, int height, std::string_view text) override {
        hintShown = true;
        hintLeft = left;
        hintTop = top;
        hintWidth = width;
        hintHeight = height;
        hintLabel = std::string(text);
    }
    void HideHint() override { hintShown = false; }

    void DrawSurfaceText(int x, int y, std::string_view text) override {
        surfaceTexts.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + std::string(text));
    }

    int PopupMenu(const std::vector<PopupItem>& items, int x, int y) override {
        popupItems = items;
        popupX = x;
        popupY = y;
        ++popups;
        // The answer is popupChoice, which is -1 until the test sets it.
        return popupChoice;
    }

    int MessageBox(std::string_view text, std::string_view caption, MessageKind) override {
        messages.emplace_back(text);
        messageCaptions.emplace_back(caption);
        // Every message box answers 0, whatever its kind.
        return 0;
    }
    std::string OpenFileDialog(const FileDialogRequest& request) override {
        dialogRequests.push_back(request);
        // Both file dialogs record the request and give the same dialogAnswer.
        return dialogAnswer;
    }
    std::string SaveFileDialog(const FileDialogRequest& request) override {
        dialogRequests.push_back(request);
        return dialogAnswer;
    }
    void SetClipboardText(std::string_view text) override { clipboard = std::string(text); }
    std::string ClipboardText() override { return clipboard; }
    void OpenUrl(std::string_view target) override { urls.emplace_back(target); }
    void SetTrayIcon(TrayState, int icon) override { trayIcon = icon; }
    void PumpMidiNotifications() override { ++pumps; }

    // Menus, start-up, snapshots and files: the name dialog runs `nameDialog` when set.
    void MenusChanged() override { ++menuRebuilds; }
    void ShowSnapshotNameDialog(SnapshotNamePrompt& dialog) override {
        ++nameDialogs;
        // When nameDialog is not set, the prompt is left as the window passed it and only the
        // count changes.
        if (nameDialog) nameDialog(dialog);
    }
    void MaximizeWindow() override { maximized = true; }
    void CloseWindow() override { ++closeRequests; }
    void Relayout() override { ++relayouts; }
    void WatchFiles(const std::vector<std::string>& paths) override { watched = paths; }
    bool ShowTextList(std::string_view title, const std::vector<std::string>& lines, std::string_view) override {
        textListTitle = std::string(title);
        textList = lines;
        ++textLists;
        return textListCopy;
    }

    void ShowEmptyPage(const EmptyPage* page) override {
        // A null page clears the stored one, so emptyPage reflects only the latest call.
        if (page)
            emptyPage = *page;
        else
            emptyPage.reset();
    }

    bool TimerRunning(int timer) const { return timers.count(timer) != 0; }
    int TimerInterval(int timer) const {
        auto it = timers.find(timer);
        // -1 means the timer is not running.
        return it == timers.end() ? -1 : it->second.interval;
    }

    // Moves the clock to `until`, firing every due timer in time order through `fire`.
    template <typename Fire>
    void Advance(int64_t ms, Fire fire) {
        const int64_t until = now + ms;
        // The step clock moves to the end of the span before any window timer fires.
        stepClock.AdvanceTo(until);
        for (;;) {
            int next = 0;
            // due starts past until, so the loop stops once no timer falls inside the span.
            int64_t due = until + 1;
            for (const auto& [id, t] : timers)
                if (t.interval > 0 && t.due < due) {
                    due = t.due;
                    next = id;
                }
            if (due > until) break;
            now = due;
            // Rescheduling happens before the callback, so a handler that stops or restarts this
            // timer has the last word. Example: interval 50 from 1000000 fires at 1000050, then
            // 1000100, and so on.
            timers[next].due = due + timers[next].interval;
            fire(next);
        }
        // The clock ends at until even when the last timer fired earlier.
        now = until;
    }

    struct Timer {
        int interval = 0;
        int64_t due = 0;
    };

    int64_t now = 1000000;
    // The sequencers' clock stands where `now` does.
    FakeStepClock stepClock{now};
    std::map<int, Timer> timers;
    int presents = 0;
    std::string title;
    // ClientAreaSize answers these values, and SetClientSize updates them.
    int clientWidth = 600, clientHeight = 400;
    CursorShape cursor = CursorShape::Default;
    std::vector<std::pair<int, int>> mouseMovedTo;
    int mouseX = 0, mouseY = 0;
    std::map<int, std::string> status;
    int statusRepaints = 0;
    bool hintShown = false;
    int hintLeft = 0, hintTop = 0, hintWidth = 0, hintHeight = 0;
    std::string hintLabel;
    std::vector<std::string> surfaceTexts;
    std::vector<PopupItem> popupItems;
    int popupX = 0, popupY = 0, popups = 0;
    int popupChoice = -1;
    std::vector<std::string> messages;
    std::vector<std::string> messageCaptions;
    std::string dialogAnswer;
    std::vector<FileDialogRequest> dialogRequests;
    std::string clipboard;
    std::vector<std::string> urls;
    int trayIcon = -1;
    int pumps = 0;
    int menuRebuilds = 0;
    int nameDialogs = 0;
    std::function<void(SnapshotNamePrompt&)> nameDialog;
    bool maximized = false;
    int closeRequests = 0;
    int relayouts = 0;
    std::vector<std::string> watched;
    std::string textListTitle;
    std::vector<std::string> textList;
    int textLists = 0;
    bool textListCopy = false;  // the answer of the text list: Copy chosen
    std::optional<EmptyPage> emptyPage;  // shown in place of the page while no mixer is open
};

}  // namespace varnox::test
