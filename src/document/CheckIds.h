#pragma once
// Controls that share an identifier cannot be told apart by snapshots and saved settings.
#include <string>

#include "document/Document.h"

namespace varnox {

// Marks every control whose `id` another control also carries (`idConflict`) and returns
// the warning text in the given language (0 English, 1 Polish): a header and one line per
// marked control, in table order. Empty when no identifiers conflict.
std::string CheckIds(Document& doc, int language);

}  // namespace varnox
