// varnox-cli check MIXER
// Reads a mixer script as the window would, prints what it holds and reports controls that
// share an identifier (exit 1), since snapshots cannot tell such controls apart.
#include <ostream>

#include "base/FileBytes.h"
#include "base/Paths.h"
#include "cli/Command.h"
#include "document/CheckIds.h"
#include "document/Document.h"
#include "document/ScriptReader.h"
#include "view/PictureFile.h"

namespace varnox::cli {

namespace {

constexpr const char* kName = "check";

struct KindCount {
    ControlKind kind;
    const char* name;
};

constexpr KindCount kKinds[] = {
    {ControlKind::Fader, "faders"},
    {ControlKind::Knob, "knobs"},
    {ControlKind::Button, "buttons"},
    {ControlKind::Xy, "xy pads"},
    {ControlKind::List, "lists"},
    {ControlKind::Label, "labels"},
    {ControlKind::None, "without a definition"},
};

void PrintSummary(const Document& doc, std::ostream& out) {
    int byKind[std::size(kKinds)] = {};
    int messages = 0;
    for (const Control& item : doc.items) {
        for (size_t k = 0; k < std::size(kKinds); ++k) {
            if (KindOf(item) == kKinds[k].kind) ++byKind[k];
        }
        messages += item.messageCount;
    }
    for (const ControlGroup& group : doc.groups) messages += group.messageCount;

    out << "controls: " << doc.itemCount() << " (";
    for (size_t k = 0; k < std::size(kKinds); ++k) out << (k ? ", " : "") << kKinds[k].name << ' ' << byKind[k];
    out << ")\n";

    int named = 0;
    for (const Page& page : doc.pages) named += page.name.empty() ? 0 : 1;
    out << "named pages: " << named;
    if (named > 0) {
        out << " (";
        bool first = true;
        for (int p = 0; p < kPageCount; ++p) {
            if (doc.pages[p].name.empty()) continue;
            out << (first ? "" : ", ") << p + 1 << " \"" << doc.pages[p].name << '"';
            first = false;
        }
        out << ')';
    }
    out << "\nmessages: " << messages << "\nvariables: " << doc.varCount() << '\n';
}

int Check(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return UsageError(kName, err, args.empty() ? "no mixer file given" : "too many arguments");
    const std::string& path = args[0];
    const FileBytes file = ReadWholeFile(path);
    if (!file.ok) {
        err << "cannot open " << path << ": " << file.error << '\n';
        return kExitFailure;
    }
    Document doc;
    ClearDocument(doc);
    ReadScript(doc, file.bytes, ScriptContext{FolderOf(path), LoadPictureFile});
    const std::string conflicts = CheckIds(doc, 0);
    PrintSummary(doc, out);
    if (conflicts.empty()) return kExitOk;
    out << conflicts;
    return kExitFailure;
}

}  // namespace

VARNOX_CLI_COMMAND(kName, "check MIXER", "read a mixer script, summarise it and report controls sharing an identifier",
                   Check);

}  // namespace varnox::cli
