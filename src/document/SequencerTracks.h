#pragma once
#include "document/Document.h"

namespace varnox {

// Puts every sequencer control without a command into its sequencer's track list, in table
// order, and raises the sequencer's `maxTrack` to its track.
void BuildSequencerTracks(Document& doc);

}  // namespace varnox
