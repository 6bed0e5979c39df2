#pragma once
// The global MIDI channel and the per-channel memory of values.
#include "document/Document.h"
#include "engine/MidiSink.h"

namespace varnox {

// The control's own messages hold a channel mark.
bool HasChannelMark(const Control& item);
// Its own messages or its group's hold a channel mark: its values are kept per channel.
bool IsChannelDependent(const Control& item);

// A channel-selector plane button shows the cell of the global channel; other controls are
// left as they are.
void ShowChannelCell(const Document& doc, Control& item);

// Remembers the control's current value(s) for the current global channel.
void StoreChannelValues(const Document& doc, Control& item);

// Choosing Midi Channel `channel` (0..15). With channel marks in the mixer, channel-selector
// plane buttons show the channel's cell and every control takes back the values remembered
// for it; those on the current page are sent to `out` (when given).
void ChannelChosen(Document& doc, int channel, MidiSink* out = nullptr, DebugSink* log = nullptr);

// Brings back the values remembered for `globalChannel`, reassembles every control and sends
// the channel-dependent controls of the current page.
void ApplyChannel(Document& doc, MidiSink* out = nullptr, DebugSink* log = nullptr);

}  // namespace varnox
