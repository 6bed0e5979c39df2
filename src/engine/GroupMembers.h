#pragma once
#include "document/Document.h"

namespace varnox {

// Fills every group's `members` with its controls in table order, for a document built by
// hand; the script reader fills them itself as it reads.
void BuildGroupMembers(Document& doc);

}  // namespace varnox
