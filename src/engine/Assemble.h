#pragma once
// From positions to bytes: rebuilds the assembled bytes (`out`, `outLength`) of a control's
// messages from their stored templates. Assembly never sends and never allocates.
#include "document/Document.h"

namespace varnox {

// Rebuilds every message of the control, or of its whole group when it belongs to one.
// Writes rangeLo/rangeHi, rangeLo2/rangeHi2, lastSlotValue and prevSlotValue.
void AssembleControl(const Document& doc, Control& item);

// The same for a multicontrol group: its slots take their positions from the members in
// table order (at most kMaxGroupMembers), one member per slot across all its messages.
void AssembleGroup(const Document& doc, ControlGroup& group);

// Rebuilds every control of the document, each group once.
void AssembleAll(Document& doc);

}  // namespace varnox
