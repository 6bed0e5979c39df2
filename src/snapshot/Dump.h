#pragma once
// Total dump and page dump: the snapshot text of the mixer (or of the current page), without
// a name and without sequencer controls, sent entry by entry with the event delay.
#include <functional>

#include "document/Document.h"
#include "engine/MidiSink.h"

namespace varnox {

// The event delay is held to 0..60000 ms wherever it is read: a larger one from a settings
// file would stall a dump for minutes per message.
inline constexpr int kLongestEventDelayMs = 60000;
int ClampEventDelay(int delayMs);

// Where a dump goes and what it may ask of the window while it runs.
struct DumpOutlets {
    MidiSink* out = nullptr;                    // the output port; null: nothing is sent
    DebugSink* log = nullptr;                   // the debug log while the Debug menu is checked, else null
    int eventDelayMs = 0;                       // waited after every message (EventDelay of the settings)
    std::function<void()> pump;                 // lets pending MIDI notifications run between sends
    std::function<void(bool busy)> busyCursor;  // hourglass on / normal cursor back
    std::function<void()> repaint;              // repaint the page and refresh the window
};

// Each returns false, doing nothing, when a dump is already running (`dumpBusy` set); the
// flag is set for the duration of the dump and cleared again however the dump ends.
bool DumpAll(Document& doc, bool& dumpBusy, const DumpOutlets& outlets);
bool DumpPage(Document& doc, bool& dumpBusy, const DumpOutlets& outlets);

}  // namespace varnox
