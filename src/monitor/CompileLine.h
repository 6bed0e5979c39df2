#pragma once
// The MIDI text compiler: reads one line of MIDI text and yields its bytes, its line kind
// and, where the line carries one, its time stamp. It never fails and reports nothing:
// words it does not know are skipped.
#include <cstdint>
#include <vector>

#include "monitor/PadLine.h"

namespace varnox {

// Compiles line.chars. Sets line.kind to the kind of the line's last statement and
// line.time to its time stamp when it holds one (otherwise time is left alone).
// When bytes is not null it is cleared and receives the line's bytes; pass null when
// only the kind and time are wanted (the pad re-compiling an edited line).
void CompileLine(PadLine& line, std::vector<std::uint8_t>* bytes);

// The short hexadecimal reading of a token: at most its first three characters, each
// weighed by its byte code (so characters outside 0-9 and a-f give odd values).
int ShortHexValue(const char* token, std::size_t length);

}  // namespace varnox
