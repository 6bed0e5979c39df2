#pragma once
// The status bar texts of a control and of the mouse position. Each function fills a string
// the caller keeps, so that a drag reuses its memory instead of allocating.
#include <string>

#include "document/Document.h"

namespace varnox {

// Panel 0: "%.5f" of the position; "%.4f : %.4f" for an XY pad; a plane button appends
// " : col,row" of its selected cell.
void FormatPositionText(const Control& control, std::string& out);

// Panel 1: the assembled bytes " %02X" of each message (of the group's when it has one),
// messages after the first set apart by three blanks; " [CHN] = n" for a channel selector
// without messages.
void FormatBytesText(const Control& control, int globalChannel, std::string& out);

// Panel 2: "ID: id", or "ID: @index" for a control without an identifier.
void FormatIdText(const Control& control, int index, std::string& out);

// Panel 3: "x=%i y=%i".
void FormatMouseText(int x, int y, std::string& out);

}  // namespace varnox
