/*
 * Reads a mixer file into a document and prepares it for the window. The document is cleared even
 * when the file cannot be read, so a failed read leaves an empty mixer that is still prepared.
 * After the script is read, the steps run in a fixed order: the start page is chosen first,
 * because the title and the default window size both read the current page. Placement is checked
 * only when there are diagnostics and the file was read. The sequencer tracks are built last.
 */
#include "engine/LoadMixer.h"

#include "base/FileBytes.h"
#include "base/Paths.h"
#include "base/RoundValue.h"
#include "document/CheckIds.h"
#include "document/ControlSizes.h"
#include "document/PlacementCheck.h"
#include "document/SequencerTracks.h"
#include "document/Stretch.h"
#include "engine/Defaults.h"

namespace varnox {
namespace {

// The page asked for when it has a name, else the first named page; else it stays.
void ChooseStartPage(Document& doc, int startPage) {
    // A start page out of range, such as -1, becomes 0. If page 0 has no name and the first named
    // page is 2, page 2 is chosen. With no named page, the clamped value stays.
    doc.currentPage = startPage >= 0 && startPage < kPageCount ? startPage : 0;
    if (!doc.pages[static_cast<size_t>(doc.currentPage)].name.empty()) return;
    for (int page = 0; page < kPageCount; ++page) {
        if (!doc.pages[static_cast<size_t>(page)].name.empty()) {
            doc.currentPage = page;
            return;
        }
    }
}

std::string WindowTitle(const Document& doc) {
    // An empty title text falls back to the program title. A page named "Bass" gives "Title -
    // Bass".
    std::string title = doc.titleText.empty() ? kProgramTitle : doc.titleText;
    const std::string& pageName = doc.pages[static_cast<size_t>(doc.currentPage)].name;
    if (!pageName.empty()) title += " - " + pageName;
    return title;
}

void ApplyGrid(Document& doc) {
    for (Control& item : doc.items) {
        // Each control's x and y are multiplied by the grid scale and rounded, so x 10 at scale
        // 1.5 becomes 15.
        item.x = RoundScaled(static_cast<long double>(item.x) * doc.gridScaleX);
        item.y = RoundScaled(static_cast<long double>(item.y) * doc.gridScaleY);
    }
}

void DefaultWindowSize(Document& doc) {
    Page& page = doc.pages[static_cast<size_t>(doc.currentPage)];
    // Only the current page gets the 600 by 400 fallback, and only for sides below 1.
    if (page.windowWidth < 1) page.windowWidth = 600;
    if (page.windowHeight < 1) page.windowHeight = 400;
}

}  // namespace

LoadResult LoadMixer(Document& doc, const std::string& mixerPath, const LoadOptions& options) {
    LoadResult result;
    const FileBytes file = ReadWholeFile(mixerPath);
    result.fileRead = file.ok;
    result.error = file.error;

    // The document is cleared before reading, so nothing from the previous mixer survives a failed
    // read.
    ClearDocument(doc);
    if (file.ok) {
        ScriptContext context;
        context.mixerFolder = WithFinalSeparator(FolderOf(mixerPath));
        context.loadPicture = options.loadPicture;
        context.diagnostics = options.diagnostics;
        ReadScript(doc, file.bytes, context);
    }
    // The reader has already listed every group's members in table order.

    ChooseStartPage(doc, options.startPage);
    result.windowTitle = WindowTitle(doc);
    ApplyGrid(doc);
    DefaultWindowSize(doc);
    ApplyStretch(doc);
    SizeControls(doc);
    SizeScrollBars(doc);
    // Placement is checked only when a sink exists and the file was read; an empty mixer has
    // nothing to check.
    if (options.diagnostics && file.ok) CheckPlacement(doc, *options.diagnostics);
    ApplyDefaultsToAllPages(doc);
    result.idWarning = CheckIds(doc, options.language);
    BuildSequencerTracks(doc);
    return result;
}

}  // namespace varnox
