#pragma once
#include "document/Document.h"

namespace varnox {

// Zero: every variable and every control of every page goes to 0 (values, channel slots,
// plane cells, encoder positions, the last drawn and assembled outputs), and every control
// is reassembled, so fixed positions still win. Nothing is sent; the caller repaints.
void ZeroAll(Document& doc);

}  // namespace varnox
