/*
 * Parses the options of commands that work on a mixer's state and applies them to a loaded
 * document. ParseCommandLine sorts the arguments into positional ones, the command's own switches
 * and valued options, and the STATE options, which it checks and stores in StateOptions.
 * LoadMixerWithState then loads the mixer, applies autoload and sets page and channel. It then
 * feeds the --load files, the --set positions and the --text texts to ReadSnapshot in that order.
 * For --set, FindControl and PositionSnapshot turn a key and a position into the snapshot text
 * that moves the control.
 */
#include "cli/StateOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/FileBytes.h"
#include "base/Paths.h"
#include "base/RoundValue.h"
#include "document/Notation.h"
#include "document/ScriptReader.h"
#include "engine/Channel.h"
#include "engine/LoadMixer.h"
#include "snapshot/Autoload.h"
#include "snapshot/SnapshotReader.h"

namespace varnox::cli {
namespace {

// The whole text must be a decimal number inside [lo, hi]: for 1..20, "3" passes while "3x", " 3",
// "+3" and "21" fail.
std::optional<int> WholeNumber(std::string_view text, int lo, int hi) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

// A decimal fraction as the snapshot text writes it: digits with an optional point.
bool IsFraction(std::string_view text) {
    // One sign is allowed and at least one digit is required, so "", "-" and "." fail while ".5"
    // and "1." pass.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

}  // namespace

bool IsPosition(std::string_view text) {
    // With a comma both halves must be fractions: "0.2,0.7" passes, while "0.2," fails, and so
    // does a second comma, which lands in the second half.
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return IsFraction(text);
    return IsFraction(text.substr(0, comma)) && IsFraction(text.substr(comma + 1));
}

namespace {

std::string CheckSet(std::string_view set) {
    const size_t equals = set.find('=');
    // An '=' at the very start means an empty key.
    if (equals == std::string_view::npos || equals == 0) return "--set takes KEY=VALUE, not '" + std::string(set) + "'";
    const char key = set[0];
    if (key != '#' && key != '@')
        return "--set: the key must be #id or @index, not '" + std::string(set.substr(0, equals)) + "'";
    // Only the number's form is checked here; the control itself is looked up after the mixer is
    // loaded.
    if (!IsPosition(set.substr(equals + 1))) return "--set: bad number '" + std::string(set.substr(equals + 1)) + "'";
    return {};
}

// The option's value: the next argument, or the part after '=' in "--option=value".
bool TakeValue(const Args& args, size_t& i, std::string_view inlineValue, bool hasInline, std::string& value) {
    // "--page=3" carries its value inline. Otherwise the next argument is consumed and i moves
    // past it, so that value may itself start with '-'.
    if (hasInline) {
        value = inlineValue;
        return true;
    }
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
}

std::string ApplyOption(std::string_view name, const std::string& value, StateOptions& state) {
    if (name == "--page") {
        state.page = WholeNumber(value, 1, kPageCount);
        // A later --page or --channel replaces an earlier one. --load, --set and --text accumulate
        // in the order given.
        return state.page ? ""
                          : "--page takes a page number 1.." + std::to_string(kPageCount) + ", not '" + value + "'";
    }
    if (name == "--channel") {
        state.channel = WholeNumber(value, 1, 16);
        return state.channel ? "" : "--channel takes a MIDI channel 1..16, not '" + value + "'";
    }
    if (name == "--load") {
        state.loadFiles.push_back(value);
        return {};
    }
    if (name == "--set") {
        state.sets.push_back(value);
        return CheckSet(value);
    }
    // This branch is reached only for --text, because ParseCommandLine calls this function only
    // for names IsStateOption accepts.
    state.texts.push_back(value);  // --text
    return {};
}

bool IsStateOption(std::string_view name) {
    return name == "--page" || name == "--channel" || name == "--load" || name == "--set" || name == "--text";
}

}  // namespace

const Control* FindControl(const Document& doc, std::string_view key) {
    if (key.empty()) return nullptr;
    if (key[0] == '@') {
        // @index counts from 0 in doc.items; a negative or too-large index gives null.
        const int index = ReadDecimal(key.substr(1));
        return index >= 0 && index < doc.itemCount() ? &doc.items[static_cast<size_t>(index)] : nullptr;
    }
    // For #id the whole key, '#' included, is compared with item.id, and the first match wins when
    // ids repeat.
    for (const Control& item : doc.items) {
        if (item.id == key) return &item;
    }
    return nullptr;
}

std::string PositionSnapshot(const Document& doc, const Control& item, const std::string& key,
                             std::string_view position) {
    // Without a comma x and y are the same text: "0.4" gives val=0.4, and on an XY pad also
    // yval=0.4.
    const size_t comma = position.find(',');
    const std::string x(position.substr(0, comma));
    const std::string y = comma == std::string_view::npos ? x : std::string(position.substr(comma + 1));
    std::string text = key + " val=" + x;
    if (item.xy) text += " yval=" + y;
    if (IsChannelDependent(item)) {
        // A channel-marked control keeps a position per channel: the current channel's is the one that moves.
        char channel[16];
        // globalChannel counts from 0: a value of 1 writes " chn02=" followed by x.
        std::snprintf(channel, sizeof channel, "%02i=", (doc.globalChannel & 15) + 1);
        text += std::string(" chn") + channel + x;
        if (item.xy) text += std::string(" ychn") + channel + y;
    }
    if (item.list && item.selectList == 1) {
        // The entry under that position, as if the list's entries shared the travel equally.
        const int count = std::max(item.messageCount, 1);
        // With 4 entries and x 0.6, at is round(0.6 * FullScale), and at * 4 / FullScale gives 2
        // by integer division. An x of 1 gives 4, which min holds to 3. A messageCount of 0 counts
        // as one entry, so the index is 0.
        const long long at = std::clamp(RoundValue(static_cast<float>(ReadReal(x)) * FullScale), 0, FullScale);
        text += " listIndex=" + std::to_string(std::min<long long>(count - 1, at * count / FullScale));
    }
    return text;
}

bool CommandLine::Has(std::string_view name) const {
    return std::find(switches.begin(), switches.end(), name) != switches.end();
}

const std::string* CommandLine::Value(std::string_view name) const {
    // Searching from the end makes the last of repeated options win.
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        if (it->first == name) return &it->second;
    }
    return nullptr;
}

std::string ParseCommandLine(const Args& args, const std::vector<std::string_view>& switches, CommandLine& line,
                             const std::vector<std::string_view>& valued) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything not starting with '-' is positional, and so are a lone '-' and the empty
        // string.
        if (arg.size() < 2 || arg[0] != '-') {
            line.positional.push_back(arg);
            continue;
        }
        // A switch must match the whole argument, so "--page-only=x" is not taken as a switch.
        if (std::find(switches.begin(), switches.end(), arg) != switches.end()) {
            line.switches.push_back(arg);
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const bool ownValued = std::find(valued.begin(), valued.end(), name) != valued.end();
        // The command's own valued names are tested first, so a command naming one like a STATE
        // option keeps that value for itself.
        if (!ownValued && !IsStateOption(name)) return "unknown option '" + arg + "'";
        std::string value;
        const bool hasInline = equals != std::string::npos;
        if (!TakeValue(args, i, hasInline ? std::string_view(arg).substr(equals + 1) : std::string_view{}, hasInline,
                       value))
            return std::string(name) + " needs a value";
        if (ownValued) {
            line.values.emplace_back(name, std::move(value));
            continue;
        }
        // The first bad option ends parsing; the arguments after it are not looked at.
        std::string error = ApplyOption(name, value, line.state);
        if (!error.empty()) return error;
    }
    return {};
}

std::string LoadMixerWithState(Document& doc, const std::string& mixerPath, const StateOptions& state,
                               const PictureLoader& loadPicture) {
    LoadOptions options;
    options.loadPicture = loadPicture;
    const LoadResult loaded = LoadMixer(doc, mixerPath, options);
    if (!loaded.fileRead) return "cannot open " + mixerPath + ": " + loaded.error;
    // Autoload is applied before any STATE option, so every option acts on the autoloaded state.
    ApplyAutoload(doc);
    // The 1-based page from the command line becomes the 0-based currentPage.
    if (state.page) doc.currentPage = *state.page - 1;
    if (state.channel) ChannelChosen(doc, *state.channel - 1);
    for (const std::string& path : state.loadFiles) {
        const FileBytes file = ReadWholeFile(path);
        // A file that cannot be read stops here, and the files before it have already been applied
        // to doc.
        if (!file.ok) return "cannot open " + path + ": " + file.error;
        ReadSnapshot(doc, file.bytes);
    }
    for (const std::string& set : state.sets) {
        const size_t equals = set.find('=');
        const std::string key = set.substr(0, equals);
        const Control* control = FindControl(doc, key);
        // --set reaches only controls on the current page as it stands after --page and the --load
        // files.
        if (!control || control->page != doc.currentPage) {
            return "--set " + set + ": no control " + key + " on page " + std::to_string(doc.currentPage + 1);
        }
        // Searching from the '=' finds a comma only in the value.
        if (!control->xy && set.find(',', equals) != std::string::npos)
            return "--set " + set + ": " + key + " is not an XY pad; it takes one position";
        ReadSnapshot(doc, PositionSnapshot(doc, *control, key, std::string_view(set).substr(equals + 1)));
    }
    for (const std::string& text : state.texts) ReadSnapshot(doc, text);
    return {};
}

bool LoadMixerForCommand(Document& doc, const CommandLine& line, std::ostream& err, const PictureLoader& loadPicture) {
    // positional[0] must exist; callers check the count of positional arguments first.
    const std::string error = LoadMixerWithState(doc, line.positional[0], line.state, loadPicture);
    if (error.empty()) return true;
    err << error << "\n";
    return false;
}

}  // namespace varnox::cli
