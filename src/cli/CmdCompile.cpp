// varnox-cli compile FILE [--syx OUT.syx | --mid OUT.mid]
// Reads MIDI text as the monitor's text import does and prints or exports its bytes.
#include <cstdio>
#include <iterator>
#include <ostream>
#include <vector>

#include "cli/Command.h"
#include "cli/InputFile.h"
#include "monitor/CompileLine.h"
#include "monitor/SysexFile.h"
#include "monitor/TextConversion.h"

namespace varnox::cli {

namespace {

constexpr const char* kName = "compile";

// Compiles each pad line into a reused byte buffer and prints the kind in hex, the time with five
// decimals and each byte as two hex digits, for example "1 0.25000 : 90 3C 7F".
void PrintCompiledLines(LineStore& pad, std::ostream& out) {
    std::vector<std::uint8_t> bytes;
    std::string text;
    // The 48-byte field holds the kind and time header; snprintf cuts off anything longer.
    char field[48];
    for (PadLine& line : pad.lines) {
        CompileLine(line, &bytes);
        std::snprintf(field, sizeof field, "%X %.5f :", unsigned(line.kind), line.time);
        text = field;
        for (const std::uint8_t b : bytes) {
            std::snprintf(field, sizeof field, " %02X", unsigned(b));
            text += field;
        }
        text += '\n';
        out << text;
    }
}

int Compile(const Args& args, std::ostream& out, std::ostream& err) {
    std::string file;
    std::string exportPath;
    std::string exportOption;
    // Options may come before or after the file name.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only one of --syx and --mid is allowed, and its output path is the next argument, taken
        // by ++i.
        if (a == "--syx" || a == "--mid") {
            if (!exportOption.empty()) return UsageError(kName, err, "give only one of --syx and --mid");
            if (i + 1 >= args.size()) return UsageError(kName, err, a + " needs an output file");
            exportOption = a;
            exportPath = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError(kName, err, "unknown option '" + a + "'");
        } else if (file.empty()) {
            file = a;
        } else {
            return UsageError(kName, err, "too many arguments");
        }
    }
    if (file.empty()) return UsageError(kName, err, "no input file");

    std::string text;
    std::string why;
    if (!ReadInputFile(file, text, why)) {
        err << "varnox-cli compile: cannot read " << file << ": " << why << "\n";
        return kExitFailure;
    }
    LineStore pad;
    // ImportText fills the pad as the monitor's text import does; nothing here checks the text for
    // errors.
    ImportText(pad, text);
    if (exportOption.empty()) {
        PrintCompiledLines(pad, out);
        return kExitOk;
    }
    // --syx writes a SysEx file; --mid goes through ExportRawMidiFile.
    const ExportResult result =
        exportOption == "--syx" ? ExportSysexFile(pad, exportPath) : ExportRawMidiFile(pad, exportPath);
    if (!result.write.ok) {
        err << "varnox-cli compile: cannot write " << exportPath << ": " << result.write.error << "\n";
        return kExitFailure;
    }
    // On success, the path and the size reported by the export are printed.
    out << "Saved to " << exportPath << " (" << result.size << " bytes)\n";
    return kExitOk;
}

}  // namespace

VARNOX_CLI_COMMAND("compile", "compile FILE [--syx OUT.syx | --mid OUT.mid]",
                   "compile MIDI text: print each line's kind, time and bytes, or export them", Compile);

}  // namespace varnox::cli
