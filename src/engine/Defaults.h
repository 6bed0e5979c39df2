#pragma once
#include "document/Document.h"

namespace varnox {

// Puts the controls of `page` (or only `only`, when given, if it is on that page) to their
// defaults and reassembles them without sending. Every variable becomes 0 first.
void ApplyDefaults(Document& doc, int page, const Control* only = nullptr);

// The same for every page at once, in one pass over the tables: what ApplyDefaults on each
// page in turn leaves behind. A control's defaults and assembly read only that control
// (and its group's members), so the order of the pages makes no difference.
void ApplyDefaultsToAllPages(Document& doc);

}  // namespace varnox
