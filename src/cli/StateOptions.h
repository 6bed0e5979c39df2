#pragma once
// The STATE options shared by the commands that work on a mixer's state: which page and
// channel are current, and which snapshot texts are applied before the command runs.
//   --page N       the current page becomes N (1..20, as in the Page menu)
//   --channel C    Midi Channel C (1..16)
//   --load FILE    a snapshot file, applied (repeatable)
//   --set KEY=V    KEY val=V applied: KEY is #id or @index, V a fraction 0..1 (repeatable)
//   --text TEXT    any snapshot text, applied (repeatable)
// They are applied in this order whatever order they are given in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Command.h"
#include "document/Document.h"

namespace varnox::cli {

struct StateOptions {
    std::optional<int> page;     // 1-based
    std::optional<int> channel;  // 1-based
    std::vector<std::string> loadFiles;
    std::vector<std::string> sets;  // "KEY=VALUE"
    std::vector<std::string> texts;
};

struct CommandLine {
    std::vector<std::string> positional;
    std::vector<std::string> switches;  // the command's own switches that were given
    StateOptions state;

    bool has(std::string_view name) const;
};

// Splits `args` into positional arguments, the STATE options and the command's own
// `switches` (options without a value, such as "--page-only"). Returns an error text for an
// unknown option, a missing value or a bad number; empty on success.
std::string ParseCommandLine(const Args& args, const std::vector<std::string_view>& switches, CommandLine& line);

// Loads the mixer as the window does (start page 0, automatic snapshot), then applies the
// state. Returns an error text ("cannot open PATH: REASON", or a --set naming no control of
// the current page); empty on success.
std::string LoadMixerWithState(Document& doc, const std::string& mixerPath, const StateOptions& state);

}  // namespace varnox::cli
