#pragma once
// Total dump and page dump: the snapshot text of the mixer (or of the current page), without
// a name and without sequencer controls, sent entry by entry with the event delay. The
// entries go out paced by the window's timer (PacedSend), so the window keeps answering.
#include <functional>

#include "document/Document.h"
#include "engine/MidiSink.h"
#include "engine/PacedSend.h"

namespace varnox {

// The event delay is held to 0..60000 ms wherever it is read: a larger one from a settings
// file would stall a dump for minutes per message.
inline constexpr int kLongestEventDelayMs = 60000;
int ClampEventDelay(int delayMs);

// Where a dump goes and what it may ask of the window while it runs.
struct DumpOutlets {
    MidiSink* out = nullptr;                    // the output port; null: nothing is sent
    DebugSink* log = nullptr;                   // the debug log while the Debug menu is checked, else null
    int eventDelayMs = 0;                       // paused after every message (EventDelay of the settings)
    std::function<void(bool busy)> busyCursor;  // hourglass on / normal cursor back
    std::function<void()> repaint;              // repaint the page and refresh the window
};

// Each returns false, doing nothing, while a paced send is running on `sender` (a dump
// cannot start inside another). Otherwise the first messages go out at once and the rest on
// the sender's timer; the hourglass stays until the last one's pause is over.
bool DumpAll(Document& doc, PacedSend& sender, const DumpOutlets& outlets);
bool DumpPage(Document& doc, PacedSend& sender, const DumpOutlets& outlets);

}  // namespace varnox
