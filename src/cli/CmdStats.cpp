// varnox-cli stats MIXER [--lang en|pl]
// Prints the statistics of a mixer as the Statistics box shows them, for a 1920 x 1080 screen.
#include <ostream>

#include "cli/Command.h"
#include "engine/LoadMixer.h"
#include "midifile/Statistics.h"
#include "view/PageComposition.h"
#include "view/PictureFile.h"

namespace varnox::cli {
namespace {

constexpr const char* kName = "stats";
// The page bitmaps are sized for this fixed screen whatever display the command runs on.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

PictureExtent ExtentOf(const Bitmap& bitmap) { return {bitmap.width, bitmap.height}; }

// The page bitmaps the window would hold for the mixer's first page.
PagePictureExtents PagePictures(const Document& doc) {
    // The view is created at screen size, then virtual sizes come from the document before the
    // page background is sized; the three extents are returned in that order.
    PageView view;
    CreatePageView(view, kScreenWidth, kScreenHeight);
    ComputeVirtualSizes(doc, view);
    SizePageBackground(doc, view);
    return {ExtentOf(view.pageBackground), ExtentOf(view.viewBackground), ExtentOf(view.frameBuffer)};
}

int RunStats(const Args& args, std::ostream& out, std::ostream& err) {
    std::string mixerPath;
    int language = 0;
    // Options and the mixer path may come in any order. '--lang' consumes the next argument, a
    // lone '-' counts as a path, and a second path is an error.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--lang") {
            if (i + 1 >= args.size()) return UsageError(kName, err, "--lang needs a value");
            const std::string& lang = args[++i];
            if (lang != "en" && lang != "pl") return UsageError(kName, err, "--lang must be en or pl");
            // The same number, 1 for pl and 0 for en, goes both to LoadMixer and to
            // StatisticsText.
            language = lang == "pl" ? 1 : 0;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return UsageError(kName, err, "unknown option '" + args[i] + "'");
        } else if (mixerPath.empty()) {
            mixerPath = args[i];
        } else {
            return UsageError(kName, err, "too many arguments");
        }
    }
    if (mixerPath.empty()) return UsageError(kName, err, "no mixer given");

    Document doc;
    LoadOptions options;
    options.language = language;
    // Pictures are decoded through LoadPictureFile, so their bitmaps exist when the statistics are
    // taken.
    options.loadPicture = LoadPictureFile;
    const LoadResult loaded = LoadMixer(doc, mixerPath, options);
    // Only a file that could not be read fails here; the result's other fields are not looked at.
    if (!loaded.fileRead) {
        err << "cannot open " << mixerPath << ": " << loaded.error << "\n";
        return kExitFailure;
    }
    out << StatisticsText(doc, mixerPath, PagePictures(doc), language);
    // A failed write to out turns into exit status 1.
    return out ? kExitOk : kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(kName, "stats MIXER [--lang en|pl]",
                   "print the mixer's statistics: records of each kind and estimated memory (CR LF line ends)",
                   RunStats);

}  // namespace varnox::cli
