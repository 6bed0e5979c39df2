#pragma once
// The program's command line: one optional mixer file, or --help / --version.
#include <string>
#include <vector>

namespace varnox {

struct ProgramArguments {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string mixer;  // the mixer to open instead of the start-up search; empty for none
    std::string error;  // why the arguments cannot be used
};

// `args` without the program name.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& args);

// The texts printed for --help and --version.
std::string ProgramUsageText(const std::string& programName);
std::string ProgramVersionText();

}  // namespace varnox
