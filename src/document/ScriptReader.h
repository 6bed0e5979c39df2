#pragma once
// Reads a mixer script into a document. Any bytes are a valid script: words that mean
// nothing in their place are skipped. What looks like a mistake is told to a diagnostic sink
// when one is given; it never changes what is read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/FileBytes.h"
#include "document/Bitmap.h"
#include "document/Diagnostics.h"
#include "document/Document.h"

namespace varnox {

// Decodes the picture file at `path` (an existing file); nothing when it cannot.
using PictureLoader = std::function<std::optional<Bitmap>(const std::string& path)>;

struct ScriptContext {
    // The folder of the mixer file with a final separator ("" for the working folder):
    // picture, help and autoload names are taken relative to it.
    std::string mixerFolder;
    // Without a loader, picture keywords leave their slots empty.
    PictureLoader loadPicture;
    // Told about unknown words, bad messages, missing pictures and the like; none: not looked for.
    DiagnosticSink* diagnostics = nullptr;
};

// Fills `doc` from the script `text`. The caller empties the document first (ClearDocument);
// the reader sets `bitmapDir` to the mixer's folder before the first token. Every message
// template gets its assembly buffer sized (SizeAssemblyBuffer), and every group its
// `members` in table order.
void ReadScript(Document& doc, std::string_view text, const ScriptContext& context);

}  // namespace varnox
