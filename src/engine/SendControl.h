#pragma once
#include "document/Document.h"
#include "engine/MidiSink.h"

namespace varnox {

// Hands the assembled messages of the control (or of its group) to `out`, in message order;
// a plane button sends the message of its selected cell. With a debug log (`log` not null,
// the Debug menu checked) each message's template is logged first. Sequencer command
// controls never send.
void SendControl(const Control& item, MidiSink& out, DebugSink* log);

}  // namespace varnox
