#pragma once
// Between the pad's lines and one whole text: the text import and the text save.
#include <string>
#include <string_view>

#include "monitor/LineStore.h"

namespace varnox {

// Appends the lines of text after the pad's lines, each compiled for its kind and time.
// CR LF or a lone LF ends a line; a lone CR stays in the line; a tab pads with spaces to
// the next multiple of 8 columns. A last line without a break is kept unless it is empty.
// The caller refreshes the pad afterwards.
void ImportText(LineStore& pad, std::string_view text);

// Every non-empty line followed by CR LF, in order.
std::string WholeText(const LineStore& pad);

}  // namespace varnox
