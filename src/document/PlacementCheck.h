#pragma once
// Controls placed where their page does not reach: wholly or partly outside the page's work
// area, or its window when it has none. Runs once the controls have their sizes.
#include "document/Diagnostics.h"
#include "document/Document.h"

namespace varnox {

// Reports at the control words the reader noted in `sink.controlWords`.
void CheckPlacement(const Document& doc, DiagnosticSink& sink);

}  // namespace varnox
