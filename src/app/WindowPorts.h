#pragma once
// The window's ports as it starts, before the settings choose by name.
#include "midi/Midi.h"

namespace varnox {

// Input None, output the first device; where there is a MIDI system, both menus offer a port
// of the program's own right after None.
inline void PrepareWindowPorts(MidiPort& in, MidiPort& out, bool midiSystem) {
    in.offerVirtual = out.offerVirtual = midiSystem;
    in.port = 0;
    out.port = out.FirstSystemEntry();
}

}  // namespace varnox
