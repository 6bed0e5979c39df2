// varnox-cli check MIXER [--strict]
// Loads a mixer script as the window would, prints what it holds, reports controls that share
// an identifier (snapshots cannot tell them apart), then every diagnostic in the form editors
// read: PATH:LINE:COL: warning|error: TEXT. Exit 1 on conflicts or errors (or, with --strict,
// warnings).
#include <ostream>

#include "cli/Command.h"
#include "cli/StateOptions.h"
#include "document/Diagnostics.h"
#include "document/Document.h"
#include "engine/LoadMixer.h"
#include "view/PictureFile.h"

namespace varnox::cli {

namespace {

constexpr const char* kName = "check";

// One entry of the summary: a control kind and its label.
struct KindCount {
    ControlKind kind;
    const char* name;
};

// The order here sets the order of the counts in the summary line.
constexpr KindCount kKinds[] = {
    {ControlKind::Fader, "faders"},
    {ControlKind::Knob, "knobs"},
    {ControlKind::Button, "buttons"},
    {ControlKind::Xy, "xy pads"},
    {ControlKind::List, "lists"},
    {ControlKind::Label, "labels"},
    {ControlKind::None, "without a definition"},
};

// Counts controls with KindOf over doc.items, and adds up the message counts of every control and
// every group.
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

    // Prints, for example, "controls: 12 (faders 4, knobs 2, ...)".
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
            // Pages print one-based, so doc.pages[0] appears as 1.
            out << (first ? "" : ", ") << p + 1 << " \"" << doc.pages[p].name << '"';
            first = false;
        }
        out << ')';
    }
    out << "\nmessages: " << messages << "\nvariables: " << doc.varCount() << '\n';
}

int Check(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    // --strict is the only flag this command adds to the shared parser.
    const std::string parseError = ParseCommandLine(args, {"--strict"}, line);
    if (!parseError.empty()) return UsageError(kName, err, parseError);
    const StateOptions& state = line.state;
    // The shared parser accepts state options, but check refuses all of them.
    if (state.page || state.channel || !state.loadFiles.empty() || !state.sets.empty() || !state.texts.empty())
        return UsageError(kName, err, "check reads the script as written: it takes no state options");
    if (line.positional.size() != 1)
        return UsageError(kName, err, line.positional.empty() ? "no mixer file given" : "too many arguments");
    const std::string& path = line.positional[0];
    Document doc;
    DiagnosticSink diagnostics;
    LoadOptions options;
    options.loadPicture = LoadPictureFile;
    options.diagnostics = &diagnostics;
    const LoadResult loaded = LoadMixer(doc, path, options);
    // Only an unreadable file stops here; problems in the script still load and show up as
    // diagnostics.
    if (!loaded.fileRead) {
        err << "cannot open " << path << ": " << loaded.error << '\n';
        return kExitFailure;
    }
    PrintSummary(doc, out);
    // idWarning holds the report on shared identifiers; it is empty when no two controls share
    // one.
    out << loaded.idWarning;
    for (const Diagnostic& d : diagnostics.sorted()) {
        out << path << ':' << d.at.line << ':' << d.at.column << ": " << SeverityName(d.severity) << ": " << d.text
            << '\n';
    }
    // The summary and every diagnostic are printed in full before the exit code is decided.
    const bool failed = !loaded.idWarning.empty() || diagnostics.count(Severity::Error) > 0 ||
                        (line.Has("--strict") && diagnostics.count(Severity::Warning) > 0);
    return failed ? kExitFailure : kExitOk;
}

}  // namespace

// Registers check with its usage line, description and handler.
VARNOX_CLI_COMMAND(kName, "check MIXER [--strict]",
                   "read a mixer script, summarise it, report controls sharing an identifier and every problem found "
                   "in the script",
                   Check);

}  // namespace varnox::cli
