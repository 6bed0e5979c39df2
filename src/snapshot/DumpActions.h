#pragma once
// The page actions that end in a page dump: Random (F8) and Reset (F9).
#include "engine/BulkRandom.h"
#include "snapshot/Dump.h"

namespace varnox {

// Random values for the current page (RandomizePageValues), then a repaint and a page dump.
void RandomizePage(Document& doc, RandomSource& random, PacedSend& sender, const DumpOutlets& outlets);

// The current page back to its defaults (every variable 0), then a repaint and a page dump.
void ResetPage(Document& doc, PacedSend& sender, const DumpOutlets& outlets);

}  // namespace varnox
