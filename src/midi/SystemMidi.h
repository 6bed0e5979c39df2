#pragma once
// The system's MIDI API: ALSA sequencer when it can be opened, else JACK.
// VARNOX_MIDI_API=alsa|jack forces one; when neither works the ports list "None" only.
#include <memory>
#include <string>

#include "midi/MidiBackend.h"

namespace varnox {

enum class MidiApiChoice { None, Alsa, Jack };

struct SystemMidiApi {
    MidiApiChoice api = MidiApiChoice::None;
    std::string why;  // why no API could be used, when api is None
};

// Decides the API once; cheap to call again (the answer is kept).
SystemMidiApi ChooseSystemMidiApi();
// Decides afresh, reading VARNOX_MIDI_API now.
SystemMidiApi DecideSystemMidiApi();

// A backend on the chosen API for one direction; null when the API is None or fails to open.
std::unique_ptr<MidiBackend> CreateSystemBackend(PortDirection direction, const SystemMidiApi& api);

}  // namespace varnox
