#pragma once
// The snapshot text: the global channel, the variables and, for every control, its values and
// the MIDI bytes they produce. Snapshot files, quick slots, dumps and the MIDI file export
// are all made from this text. Lines end in CR LF.
#include <string>
#include <string_view>

#include "document/Document.h"

namespace varnox {

// "0.%05i" of v, except "1.0" for FullScale and "0.0" for 0.
std::string FormatValue(int v);

// Writes the snapshot of the document. `name` may be empty; `pageOnly` keeps the controls of
// the current page only; `includeSequencer` admits controls that belong to a sequencer
// (never its stop, play and pause controls). Leaves values as they were; channel-dependent
// controls are reassembled for their own values.
std::string WriteSnapshot(Document& doc, std::string_view name, bool pageOnly, bool includeSequencer);

// Appends the MIDI entries of one control: midi= (groupdata= in `groupMode`), and pole[c][r]=
// for every cell of a plane button. A group's messages are written once, with the first
// member written after the group's `written` mark was cleared.
void WriteMidiData(Control& item, bool groupMode, std::string& text);

}  // namespace varnox
