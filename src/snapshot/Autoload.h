#pragma once
#include "document/Document.h"

namespace varnox {

// Applies the snapshot named by the script's `autoload` and makes the values it set the
// defaults, so that reset returns to it. Returns false, changing nothing, when there is none
// or it cannot be read.
bool ApplyAutoload(Document& doc);

}  // namespace varnox
