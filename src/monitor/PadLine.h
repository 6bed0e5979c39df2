#pragma once
// One line of the monitor's text: its characters, what the line holds and its time stamp.
#include <cstdint>

#include "monitor/LineChars.h"

namespace varnox {

struct PadLine {
    LineChars chars;        // the line's 8-bit characters, no line break
    std::int32_t kind = 0;  // line kind code (see LineKind.h); 0 for a new empty line
    double time = 0.0;      // time stamp in seconds read by CompileLine; 0 for a new line
};

// A long listing holds a million of these: one cache line each.
static_assert(sizeof(PadLine) <= 64);

}  // namespace varnox
