#pragma once
// Runs varnox-cli in process and keeps what it printed.
#include <sstream>
#include <string>

#include "cli/Command.h"

namespace varnox::cli {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun RunCli(const Args& args) {
    std::ostringstream out, err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace varnox::cli
