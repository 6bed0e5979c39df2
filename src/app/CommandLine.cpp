/*
 * Turns the program's arguments into a ProgramArguments and builds the --help and --version texts.
 * ParseProgramArguments reads the arguments left to right: the first option ends the scan with
 * Help, Version or Error, at most one non-option becomes the mixer, and after "--" every argument
 * counts as a file name.
 */
#include "app/CommandLine.h"

#include "app/Captions.h"

namespace varnox {

ProgramArguments ParseProgramArguments(const std::vector<std::string>& args) {
    ProgramArguments parsed;
    bool optionsEnded = false;  // after "--" every argument is a file name
    for (const std::string& arg : args) {
        // A lone "-" is one character long, so it is taken as a file name, not an option.
        const bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (option && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (option) {
            if (arg == "--help" || arg == "-h")
                parsed.action = ProgramArguments::Action::Help;
            else if (arg == "--version")
                parsed.action = ProgramArguments::Action::Version;
            else {
                parsed.action = ProgramArguments::Action::Error;
                parsed.error = "unknown option " + arg;
            }
            // The first option decides at once, so "--help x.mixer y.mixer" gives Help, while
            // "x.mixer --bogus" gives Error with the mixer already set.
            return parsed;
        }
        // A second file name is refused, e.g. "a.mixer b.mixer" gives Error.
        if (!parsed.mixer.empty()) {
            parsed.action = ProgramArguments::Action::Error;
            parsed.error = "only one mixer file can be opened";
            return parsed;
        }
        parsed.mixer = arg;
    }
    return parsed;
}

std::string ProgramUsageText(const std::string& programName) {
    return "usage: " + programName +
           " [MIXER]\n"
           "       " +
           programName +
           " --help | --version\n\n"
           "Varnox, a MIDI control surface. Opens MIXER (a .mixer script) instead of the mixer\n"
           "found at start-up: the one used last, else def.mixer beside the program, the first\n"
           "*.mixer there, in ../mixer/ or among the installed demos in ../share/varnox/mixer/.\n";
}

std::string ProgramVersionText() { return std::string("Varnox ") + kProgramVersion + "\n"; }

}  // namespace varnox
