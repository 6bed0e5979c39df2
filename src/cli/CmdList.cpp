// varnox-cli list FILE [--no-numbers] [--no-time]
// Prints the monitor lines that importing FILE gives: a .syx file as System Exclusive
// lines, any other file as the listing of a standard MIDI file. Each line is printed as
// the file is read, so that neither the file nor a pad of lines is kept whole.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "base/FileBytes.h"
#include "cli/Command.h"
#include "cli/InputFile.h"
#include "monitor/LineOutput.h"
#include "monitor/MidiFileListing.h"
#include "monitor/SysexFile.h"

namespace varnox::cli {

namespace {

constexpr const char* kName = "list";
constexpr std::size_t kReadBlock = 64 * 1024;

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
            return UsageError(kName, err, "unknown option '" + a + "'");
        else if (file.empty())
            file = a;
        else
            return UsageError(kName, err, "too many arguments");
    }
    if (file.empty()) return UsageError(kName, err, "no input file");

    std::ifstream in;
    std::string why;
    if (!OpenInputFile(file, in, why)) {
        err << "varnox-cli list: cannot read " << file << ": " << why << "\n";
        return kExitFailure;
    }
    LineOutput lines(out);
    if (IsSysexFile(file)) {
        SysexLines sysex(lines, settings);
        std::vector<char> block(kReadBlock);
        while (in) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            sysex.Add(AsBytes(std::string_view(block.data(), static_cast<std::size_t>(in.gcount()))));
        }
        sysex.Finish();
    } else {
        ListMidiFile(lines, settings, in);
    }
    lines.Flush();
    if (in.bad()) {
        err << "varnox-cli list: cannot read " << file << ": " << (errno != 0 ? std::strerror(errno) : "read error")
            << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

VARNOX_CLI_COMMAND("list", "list FILE [--no-numbers] [--no-time]",
                   "list a MIDI file or .syx file as the monitor shows it, one line each", List);

}  // namespace varnox::cli
