#pragma once
#include "document/Document.h"

namespace varnox {

// Puts the controls of `page` (or only `only`, when given, if it is on that page) to their
// defaults and reassembles them without sending. Every variable becomes 0 first.
void ApplyDefaults(Document& doc, int page, const ITEM* only = nullptr);

}  // namespace varnox
