#pragma once
// A pad host for tests: records timers, redraws and the count label; the clipboard is a string.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "monitor/TextPad.h"

namespace varnox::test {

struct FakePadHost : PadHost {
    std::map<PadTimer, int> running;  // timer -> interval of the running ones
    int redraws = 0;
    int blinks = 0;
    std::string countLabel;
    std::string clipboard;
    PadPointer pointer = PadPointer::Arrow;

    void StartPadTimer(PadTimer timer, int intervalMs) override { running[timer] = intervalMs; }
    void StopPadTimer(PadTimer timer) override { running.erase(timer); }
    void RedrawPad() override { ++redraws; }
    void BlinkCaret() override { ++blinks; }
    void ShowCharCount(std::string_view text) override { countLabel = text; }
    void SetPadPointer(PadPointer p) override { pointer = p; }
    void SetClipboardText(std::string_view text) override { clipboard = text; }
    std::string ClipboardText() override { return clipboard; }

    bool Running(PadTimer timer) const { return running.count(timer) != 0; }
    int Interval(PadTimer timer) const {
        auto it = running.find(timer);
        return it == running.end() ? 0 : it->second;
    }
};

// A shown pad of cols x rows cells of 8 x 13 pixels, with the given lines.
struct PadFixture {
    FakePadHost host;
    TextPad pad{&host};
    explicit PadFixture(int cols = 80, int rows = 5, std::vector<std::string> lines = {}) {
        pad.InitMetrics(8, 13);
        pad.Resize(cols * 8, rows * 13);
        pad.shown = true;
        for (std::string& line : lines) pad.store.AddLine(std::move(line), 0);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const PadLine& line : pad.store.lines) out.push_back(line.chars);
        return out;
    }
    // Puts the caret on absolute line and column with the view at its origin.
    void Caret(int line, int col) {
        pad.topLine = 0;
        pad.firstCol = 0;
        pad.caretRow = line;
        pad.caretCol = col;
    }
    void Key(int code, bool shift = false, bool ctrl = false) {
        pad.shiftDown = shift;
        pad.ctrlDown = ctrl;
        pad.altDown = false;
        pad.HandleKey(code);
    }
    void Type(std::string_view text) {
        for (char c : text) Key(static_cast<unsigned char>(c));
    }
};

}  // namespace varnox::test
