#pragma once
// Texts from scripts and snapshots are bytes: valid UTF-8 is shown as UTF-8, anything else
// as Windows-1250 (the code page the older mixers were written in).
#include <string_view>

class QString;

namespace varnox {

bool IsValidUtf8(std::string_view bytes);

// Decodes bytes into out, reusing out's storage. utf8 chooses the decoding.
void DecodeScriptText(std::string_view bytes, bool utf8, QString& out);

// Decodes with the rule above.
QString ScriptTextToQString(std::string_view bytes);

}  // namespace varnox
