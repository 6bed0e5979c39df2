#pragma once
#include "document/Document.h"

namespace varnox {

// Fills every group's `members` with its controls in table order. Run once after the
// document is read (LoadMixer does), and again by anyone who builds a document by hand.
void BuildGroupMembers(Document& doc);

}  // namespace varnox
