/*
 * Puts every variable and control position to zero and then reassembles the controls. Assembly
 * runs in a second pass, so every control is already zeroed before any control is assembled.
 */
#include "engine/BulkZero.h"

#include "engine/Assemble.h"

namespace varnox {
namespace {

void ZeroControl(Control& item) {
    item.value = item.value2 = 0;
    item.lastDrawnValue = item.lastDrawnValue2 = 0;
    item.channelValues.fill(0);
    item.channelValues2.fill(0);
    item.cellCol = item.cellRow = 0;
    item.lastSlotValue = item.prevSlotValue = 0;
    item.encoderPos = 0;
}

}  // namespace

void ZeroAll(Document& doc) {
    for (Variable& variable : doc.vars) variable.value = 0;
    for (Control& item : doc.items) ZeroControl(item);
    for (Control& item : doc.items) AssembleControl(doc, item);
}

}  // namespace varnox
