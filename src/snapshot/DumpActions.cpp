/*
 * Page actions that change values and then show and dump the page. Randomizing and resetting both
 * repaint before the page dump starts.
 */
#include "snapshot/DumpActions.h"

#include "engine/Defaults.h"

namespace varnox {
namespace {

void ShowAndDump(Document& doc, PacedSend& sender, const DumpOutlets& outlets) {
    if (outlets.repaint) outlets.repaint();
    DumpPage(doc, sender, outlets);
}

}  // namespace

void RandomizePage(Document& doc, RandomSource& random, PacedSend& sender, const DumpOutlets& outlets) {
    if (outlets.busyCursor) outlets.busyCursor(true);
    RandomizePageValues(doc, random);
    ShowAndDump(doc, sender, outlets);
    // The cursor comes back here only when no send is running; otherwise the sender's callback
    // restores it.
    if (outlets.busyCursor && !sender.running()) outlets.busyCursor(false);
}

void ResetPage(Document& doc, PacedSend& sender, const DumpOutlets& outlets) {
    ApplyDefaults(doc, doc.currentPage);
    ShowAndDump(doc, sender, outlets);
}

}  // namespace varnox
