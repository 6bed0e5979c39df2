#pragma once
#include <string>
#include <vector>

#include "document/Document.h"
#include "engine/MidiSink.h"

namespace varnox {

// Hands the assembled messages of the control (or of its group) to `out`, in message order;
// a plane button sends the message of its selected cell. With a debug log (`log` not null,
// the Debug menu checked) each message's template is logged first. Sequencer command
// controls never send.
void SendControl(const Control& item, MidiSink& out, DebugSink* log);

// The messages SendControl sends for the control, in order (appended to `messages`).
void MessagesToSend(const Control& item, std::vector<const MessageTemplate*>& messages);

// The debug log's entry written before a message of the control is sent.
std::string TemplateLogLine(const Control& item, const MessageTemplate& message);

}  // namespace varnox
