#pragma once
// Turning a mixer file into a ready document: read, size, scale, check, put every control to
// its default with its messages assembled. Nothing is sent and nothing is shown: the results
// the window needs (title, identifier warning) are returned.
#include <string>

#include "base/Version.h"
#include "document/Document.h"
#include "document/ScriptReader.h"

namespace varnox {

struct LoadOptions {
    int startPage = 0;          // the page to show first when it has a name
    int language = 0;           // of the identifier warning: 0 English, 1 Polish
    PictureLoader loadPicture;  // without one, pictures stay empty
    // Told what looks wrong in the script (ScriptContext::diagnostics); none: not looked for.
    DiagnosticSink* diagnostics = nullptr;
};

struct LoadResult {
    bool fileRead = false;    // false: the mixer is empty
    std::string error;        // why the file could not be read
    std::string windowTitle;  // the title text, with the current page's name
    std::string idWarning;    // the duplicate-identifier report; empty when none
};

// Loads `mixerPath` into `doc`. A file that cannot be read gives an empty mixer. The window
// still sizes itself, computes the pages' virtual sizes and builds its menus; the automatic
// snapshot is applied afterwards (ApplyAutoload).
LoadResult LoadMixer(Document& doc, const std::string& mixerPath, const LoadOptions& options);

}  // namespace varnox
