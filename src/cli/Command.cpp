/*
 * Keeps the table of commands that VARNOX_CLI_COMMAND statics fill at start-up, and dispatches a
 * command line to one of them. RunCli answers help and version itself, looks the first argument up
 * by exact name and passes the remaining arguments to that command's function. UsageError lets a
 * command print its reason and then its usage line, which it finds in the same table.
 */
#include "cli/Command.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "base/Version.h"

namespace varnox::cli {

namespace {

// A function-local static is built on first use, so registrations made from other files' static
// initialisers find the table ready whatever order those files initialise in.
std::vector<Command>& CommandTable() {
    static std::vector<Command> commands;
    return commands;
}

const Command* FindCommand(const std::string& name) {
    for (const Command& c : CommandTable())
        if (name == c.name) return &c;
    return nullptr;
}

void PrintHelp(std::ostream& out) {
    out << "usage: varnox-cli COMMAND [ARGS...]\n\n"
           "Varnox without a window: check mixers, print their snapshots and dumps,\n"
           "send them to a synth, convert MIDI text and MIDI files.\n\ncommands:\n";
    // Sorting a copy keeps the table itself in registration order for Commands().
    std::vector<Command> sorted = CommandTable();
    std::sort(sorted.begin(), sorted.end(),
              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const Command& c : sorted) out << "  " << c.usage << "\n      " << c.summary << "\n";
    out << "\n  --help       this text\n  --version    the program version\n";
}

}  // namespace

bool RegisterCommand(const Command& command) {
    CommandTable().push_back(command);
    return true;
}

const std::vector<Command>& Commands() { return CommandTable(); }

int UsageError(const char* commandName, std::ostream& err, const std::string& why) {
    if (!why.empty()) err << "varnox-cli " << commandName << ": " << why << "\n";
    // A name missing from the table still gets its reason printed, but no usage line.
    if (const Command* c = FindCommand(commandName)) err << "usage: varnox-cli " << c->usage << "\n";
    return kExitUsage;
}

int RunCli(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        // With no arguments the help goes to err, and the exit status is a usage error rather than
        // success.
        PrintHelp(err);
        return kExitUsage;
    }
    const std::string& name = args.front();
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(out);
        return kExitOk;
    }
    if (name == "--version") {
        out << "varnox-cli " << kProgramVersion << "\n";
        return kExitOk;
    }
    const Command* command = FindCommand(name);
    if (!command) {
        err << "varnox-cli: unknown command '" << name << "'\n";
        PrintHelp(err);
        return kExitUsage;
    }
    // The command receives only its own arguments, without its name.
    return command->run(Args(args.begin() + 1, args.end()), out, err);
}

}  // namespace varnox::cli
