#pragma once
#include <string_view>

#include "document/Document.h"

namespace varnox {

// Applies a snapshot text to the document: the global channel, variables, per-channel values
// of every control, and the values, plane cells, list selections and ranges of the controls
// on the current page. Values whose ranges changed since the text was written are rescaled.
// Every control is reassembled; nothing is sent. Any bytes are accepted: unknown entries are
// ignored, values end in 0..FullScale and the channel in 0..15.
void ReadSnapshot(Document& doc, std::string_view text);

}  // namespace varnox
