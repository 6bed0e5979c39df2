#pragma once
// Checks a finished message template against what MIDI allows: a status byte first, the
// byte count a channel status calls for, F0 ... F7 framing, data bytes below 80, slot
// ranges their encoding can carry, channel marks where they take effect.
#include <string_view>
#include <vector>

#include "document/Diagnostics.h"
#include "document/Document.h"

namespace varnox {

// Where one entry of a message was written.
struct EntrySource {
    SourcePosition at;
    std::string_view text;  // the entry as written (a piece of the script)
    bool channelMark = false;
    bool wordReported = false;  // already told as a word that became bytes
};

// Where a message was written, kept by the reader while a diagnostic sink listens.
struct MessageSource {
    std::vector<MessageTemplate>* owner = nullptr;  // the control's or group's messages
    size_t index = 0;
    SourcePosition word;
    std::string_view wordText;         // "ctrl", "sysex", ...
    bool meta = false;                 // `meta` messages go to MIDI files: no MIDI framing rules
    bool inGroup = false;              // group slots are never Korg-packed
    const Control* control = nullptr;  // the control it belongs to; null in a group
    std::vector<EntrySource> entries;
    bool fullReported = false;
};

void CheckMessage(const MessageTemplate& message, const MessageSource& source, DiagnosticSink& sink);

// Two upper-case hexadecimal digits of a byte.
std::string HexByte(int byte);

}  // namespace varnox
