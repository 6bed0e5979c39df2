#pragma once
// The STATE options shared by the commands that work on a mixer's state: which page and
// channel are current, and which snapshot texts are applied before the command runs.
//   --page N       the current page becomes N (1..20, as in the Page menu)
//   --channel C    Midi Channel C (1..16)
//   --load FILE    a snapshot file, applied (repeatable)
//   --set KEY=V    KEY moved to V as a drag would: KEY is #id or @index, V a fraction 0..1, or
//                  X,Y for an XY pad; a channel-marked control moves on the current channel, a
//                  select list selects the entry at V (repeatable)
//   --text TEXT    any snapshot text, applied (repeatable)
// They are applied in this order whatever order they are given in.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Command.h"
#include "document/Document.h"
#include "document/ScriptReader.h"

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
    std::vector<std::string> switches;                        // the command's own switches that were given
    std::vector<std::pair<std::string, std::string>> values;  // the command's own valued options
    StateOptions state;

    bool Has(std::string_view name) const;
    // The value of the command's own option `name` (the last one given), or null.
    const std::string* Value(std::string_view name) const;
};

// Splits `args` into positional arguments, the STATE options, the command's own `switches`
// (options without a value, such as "--page-only") and its own `valued` options ("--size
// WxH" or "--size=WxH"; their values are checked by the command). Returns an error text for
// an unknown option, a missing value or a bad number; empty on success.
std::string ParseCommandLine(const Args& args, const std::vector<std::string_view>& switches, CommandLine& line,
                             const std::vector<std::string_view>& valued = {});

// A position as --set and --at take it: a fraction 0..1, or X,Y.
bool IsPosition(std::string_view text);

// The control KEY (#id or @index) names, as the snapshot reader finds it; null when none.
const Control* FindControl(const Document& doc, std::string_view key);

// The snapshot text that moves `item` (named by `key`) to `position` (as IsPosition accepts).
std::string PositionSnapshot(const Document& doc, const Control& item, const std::string& key,
                             std::string_view position);

// Loads the mixer as the window does (start page 0, automatic snapshot), then applies the
// state. Pictures are decoded by `loadPicture`; without one they stay empty (the messages do
// not depend on them). Returns an error text ("cannot open PATH: REASON", or a --set naming
// no control of the current page); empty on success.
std::string LoadMixerWithState(Document& doc, const std::string& mixerPath, const StateOptions& state,
                               const PictureLoader& loadPicture = {});

// The start of every command on a mixer's state: loads the mixer named first on the command
// line with its STATE options; on failure the error text goes to `err` as one line. Returns
// whether the mixer is ready.
bool LoadMixerForCommand(Document& doc, const CommandLine& line, std::ostream& err,
                         const PictureLoader& loadPicture = {});

}  // namespace varnox::cli
