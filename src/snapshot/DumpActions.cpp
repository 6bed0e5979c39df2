#include "snapshot/DumpActions.h"

#include "engine/Defaults.h"

namespace varnox {
namespace {

void ShowAndDump(Document& doc, bool& dumpBusy, const DumpOutlets& outlets) {
    if (outlets.repaint) outlets.repaint();
    DumpPage(doc, dumpBusy, outlets);
}

}  // namespace

void RandomizePage(Document& doc, RandomSource& random, bool& dumpBusy, const DumpOutlets& outlets) {
    if (outlets.busyCursor) outlets.busyCursor(true);
    RandomizePageValues(doc, random);
    ShowAndDump(doc, dumpBusy, outlets);
    if (outlets.busyCursor) outlets.busyCursor(false);
}

void ResetPage(Document& doc, bool& dumpBusy, const DumpOutlets& outlets) {
    ApplyDefaults(doc, doc.currentPage);
    ShowAndDump(doc, dumpBusy, outlets);
}

}  // namespace varnox
