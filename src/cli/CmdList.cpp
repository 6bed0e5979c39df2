// varnox-cli list FILE [--no-numbers] [--no-time]
// Prints the monitor lines that importing FILE gives: a .syx file as System Exclusive
// lines, any other file as the listing of a standard MIDI file.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>

#include "base/FileBytes.h"
#include "cli/Command.h"
#include "cli/InputFile.h"
#include "monitor/MidiFileListing.h"
#include "monitor/SysexFile.h"

namespace varnox::cli {

namespace {

constexpr const char* kName = "list";

bool IsSysexFile(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".syx";
}

int List(const Args& args, std::ostream& out, std::ostream& err) {
    std::string file;
    ListingSettings settings;
    for (const std::string& a : args) {
        if (a == "--no-numbers")
            settings.showNumbers = false;
        else if (a == "--no-time")
            settings.showTime = false;
        else if (a.size() > 1 && a[0] == '-')
            return usageError(kName, err, "unknown option '" + a + "'");
        else if (file.empty())
            file = a;
        else
            return usageError(kName, err, "too many arguments");
    }
    if (file.empty()) return usageError(kName, err, "no input file");

    std::string bytes;
    std::string why;
    if (!ReadInputFile(file, bytes, why)) {
        err << "varnox-cli list: cannot read " << file << ": " << why << "\n";
        return kExitFailure;
    }
    LineStore pad;
    if (IsSysexFile(file))
        ImportSysex(pad, settings, AsBytes(bytes));
    else
        ListMidiFile(pad, settings, AsBytes(bytes));
    for (const PadLine& line : pad.lines) {
        out.write(line.chars.data(), static_cast<std::streamsize>(line.chars.size()));
        out.put('\n');
    }
    return kExitOk;
}

}  // namespace

VARNOX_CLI_COMMAND("list", "list FILE [--no-numbers] [--no-time]",
                   "list a MIDI file or .syx file as the monitor shows it, one line each", List);

}  // namespace varnox::cli
