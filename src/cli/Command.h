#pragma once
// varnox-cli commands register themselves here; main() and the tests dispatch through RunCli.
#include <iosfwd>
#include <string>
#include <vector>

namespace varnox::cli {

// Exit codes of the command-line contract.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

using Args = std::vector<std::string>;
using CommandFn = int (*)(const Args& args, std::ostream& out, std::ostream& err);

struct Command {
    const char* name;
    const char* usage;    // one line: "check MIXER"
    const char* summary;  // what it does, one line
    CommandFn run;
};

// Adds a command to the table; returns true so it can initialise a static.
bool RegisterCommand(const Command& command);
const std::vector<Command>& Commands();

// Runs `varnox-cli ARGS...` (ARGS without the program name).
int RunCli(const Args& args, std::ostream& out, std::ostream& err);

// Prints the usage line of one command to err and returns kExitUsage.
int UsageError(const char* commandName, std::ostream& err, const std::string& why = {});

}  // namespace varnox::cli

#define VARNOX_CLI_CONCAT2(a, b) a##b
#define VARNOX_CLI_CONCAT(a, b) VARNOX_CLI_CONCAT2(a, b)
#define VARNOX_CLI_COMMAND(...)                                           \
    static const bool VARNOX_CLI_CONCAT(varnoxCliRegistered_, __LINE__) = \
        ::varnox::cli::RegisterCommand(::varnox::cli::Command{__VA_ARGS__})
