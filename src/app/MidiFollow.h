#pragma once
// Following MIDI IN: while the FollowMidiIn setting is on, each incoming message sets the
// controls that send exactly its bytes, as the MIDI file import does. Nothing is sent in
// return, so an output that leads back to the input makes no loop.
#include <vector>

#include "engine/MatchMessage.h"
#include "midi/MidiMessage.h"

namespace varnox {

class WindowLogic;

class MidiFollow {
public:
    explicit MidiFollow(WindowLogic& window) : window_(window) {}
    MidiFollow(const MidiFollow&) = delete;
    MidiFollow& operator=(const MidiFollow&) = delete;

    // Messages taken from the input port. The controls set keep their positions for the
    // current channel; those on the current page are drawn and the frame presented once for
    // all of them, and the status bar describes the last one set.
    void Follow(const std::vector<MidiMessage>& messages);
    // The mixer is about to be replaced: its controls are indexed again.
    void MixerReplaced() { matcher_.Forget(); }

private:
    WindowLogic& window_;
    IncomingMatcher matcher_;
    std::vector<int> changed_;
};

}  // namespace varnox
