/*
 * Reads and writes the settings as key=value lines. SettingsText emits every setting in a fixed
 * order, and FollowMidiIn only when it is on. ApplySettingsText splits text into lines, and
 * ApplyLine matches each key without regard to case while taking the value from the untouched
 * line, so the value keeps its case. LoadSettings and SaveSettings wrap this with file reading and
 * an atomic write.
 */
#include "app/Settings.h"

#include <climits>
#include <system_error>

#include "base/FileBytes.h"
#include "midi/Midi.h"

namespace varnox {

namespace {

std::string Lowered(std::string_view line) {
    // Only ASCII letters change; other bytes, such as UTF-8 in paths, pass through unchanged.
    std::string lower(line);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void AddLine(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append("=").append(value).append("\r\n");
}

// The port the user chose is kept by name even while it is missing or failed to open.
void AddPort(std::string& text, std::string_view key, const MidiPort& midi) {
    // Nothing is written when no port was chosen, so a later load leaves that port as it is.
    if (!midi.wanted.empty())
        AddLine(text, key, midi.wanted);
    else if (midi.port >= 0 && midi.port < midi.deviceCount && midi.port < static_cast<int>(midi.names.size()))
        AddLine(text, key, midi.names[static_cast<std::size_t>(midi.port)]);
}

// A whole-line switch such as "debug=1": only exactly this form counts.
bool ApplySwitch(const std::string& lower, std::string_view key, int& value) {
    // Length, prefix and '=' must all match: key "midimonitor" rejects "midimonitorcolor=1" by
    // length, and "debug= 1" and "debug=10" are refused.
    if (lower.size() != key.size() + 2 || !StartsWith(lower, key) || lower[key.size()] != '=') return false;
    char digit = lower.back();
    if (digit != '0' && digit != '1') return false;
    value = digit - '0';
    return true;
}

bool EndsInSeparator(std::string_view s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

void ApplyLine(std::string_view line, Settings& s, MidiPort& midiIn, MidiPort& midiOut,
               const std::function<bool(const std::string&)>& fileExists) {
    const std::string lower = Lowered(line);
    // Debug is a bool and AlwaysFullScreen a uint8_t, so both go through ints that ApplySwitch can
    // write.
    int debug = s.Debug ? 1 : 0;
    int fullScreen = s.AlwaysFullScreen;
    // The first key that matches ends the line; every switch, Language included, takes only 0 or
    // 1.
    if (ApplySwitch(lower, "language", s.Language) || ApplySwitch(lower, "midimonitor", s.MidiMonitor) ||
        ApplySwitch(lower, "midimonitorcolor", s.MidiMonitorColor) ||
        ApplySwitch(lower, "midimonitornumbers", s.MidiMonitorNumbers) ||
        ApplySwitch(lower, "midimonitortime", s.MidiMonitorTime) || ApplySwitch(lower, "autoreload", s.AutoReload) ||
        ApplySwitch(lower, "followmidiin", s.FollowMidiIn))
        return;
    if (ApplySwitch(lower, "debug", debug)) {
        s.Debug = debug == 1;
        return;
    }
    if (ApplySwitch(lower, "alwaysfullscreen", fullScreen)) {
        s.AlwaysFullScreen = static_cast<std::uint8_t>(fullScreen);
        return;
    }
    auto valueAfter = [&](std::string_view key) { return std::string(line.substr(key.size())); };
    if (StartsWith(lower, "eventdelay=")) {
        // 11 and 16 are the lengths of "eventdelay=" and "midimonitorsize=".
        s.EventDelay = SettingsInteger(line.substr(11));
    } else if (StartsWith(lower, "midimonitorsize=")) {
        s.MidiMonitorSize = SettingsInteger(line.substr(16));
    } else if (StartsWith(lower, "midiinport=")) {
        midiIn.SelectByName(valueAfter("midiinport="));
    } else if (StartsWith(lower, "midioutport=")) {
        midiOut.SelectByName(valueAfter("midioutport="));
    } else if (StartsWith(lower, "lastdir=")) {
        // The value is kept verbatim, trailing blanks included.
        s.LastDir = valueAfter("lastdir=");
        // Either separator ends a folder; a new one gets this system's separator.
        if (!s.LastDir.empty() && !EndsInSeparator(s.LastDir))
            s.LastDir += static_cast<char>(std::filesystem::path::preferred_separator);
    } else if (StartsWith(lower, "mixerpath=")) {
        std::string path = valueAfter("mixerpath=");
        // An empty path, or one that names no regular file, keeps the earlier MixerPath.
        if (!path.empty() && fileExists(path)) s.MixerPath = path;
    }
}

bool RegularFileExists(const std::string& path) {
    std::error_code ec;
    // Backslashes become slashes where '/' is the separator; any filesystem error reads as no
    // file.
    std::string native = path;
    if (std::filesystem::path::preferred_separator == '/')
        for (char& c : native)
            if (c == '\\') c = '/';
    return std::filesystem::is_regular_file(native, ec);
}

}  // namespace

int SettingsInteger(std::string_view value) {
    // An optional sign, then digits up to the first non-digit: "12ab" gives 12, "abc", "-" and ""
    // give 0, and "-99999999999" gives INT_MIN.
    if (value.empty()) return 0;
    std::size_t i = 0;
    bool negative = false;
    if (value[0] == '+' || value[0] == '-') {
        negative = value[0] == '-';
        i = 1;
    } else if (value[0] < '0' || value[0] > '9') {
        return 0;
    }
    long long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        // Capping at INT_MAX + 1 keeps INT_MIN exact after negation, while the positive side is
        // cut back to INT_MAX below.
        if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;  // saturate
    }
    if (negative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    return static_cast<int>(n);
}

std::string SettingsText(const Settings& s, const MidiPort& midiIn, const MidiPort& midiOut) {
    std::string text;
    AddLine(text, "Language", std::to_string(s.Language));
    AddPort(text, "MidiInPort", midiIn);
    AddPort(text, "MidiOutPort", midiOut);
    AddLine(text, "LastDir", s.LastDir);
    AddLine(text, "MixerPath", s.MixerPath);
    AddLine(text, "EventDelay", std::to_string(s.EventDelay));
    AddLine(text, "Debug", s.Debug ? "1" : "0");
    AddLine(text, "MidiMonitor", std::to_string(s.MidiMonitor));
    AddLine(text, "MidiMonitorSize", std::to_string(s.MidiMonitorSize));
    AddLine(text, "MidiMonitorColor", std::to_string(s.MidiMonitorColor));
    AddLine(text, "MidiMonitorNumbers", std::to_string(s.MidiMonitorNumbers));
    AddLine(text, "MidiMonitorTime", std::to_string(s.MidiMonitorTime));
    AddLine(text, "AlwaysFullScreen", std::to_string(s.AlwaysFullScreen));
    AddLine(text, "AutoReload", std::to_string(s.AutoReload));
    if (s.FollowMidiIn) AddLine(text, "FollowMidiIn", "1");
    return text;
}

void ApplySettingsText(std::string_view text, Settings& settings, MidiPort& midiIn, MidiPort& midiOut,
                       const std::function<bool(const std::string&)>& fileExists) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Bytes up to 32, spaces, CR and LF among them, are skipped, which drops blank lines and
        // leading blanks; a line then runs to the next CR or LF.
        if (static_cast<unsigned char>(text[i]) <= 32) {
            ++i;
            continue;
        }
        std::size_t end = text.find_first_of("\r\n", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(i, end - i);
        // A line that starts with // after its leading blanks is ignored.
        if (!StartsWith(line, "//")) ApplyLine(line, settings, midiIn, midiOut, fileExists);
        i = end;
    }
}

bool LoadSettings(const std::filesystem::path& file, Settings& settings, MidiPort& midiIn, MidiPort& midiOut) {
    // No settings file (the first start) leaves the defaults, without a word.
    const FileBytes text = ReadWholeFile(file.string());
    // An unreadable file leaves every setting untouched and returns false.
    if (!text.ok) return false;
    ApplySettingsText(text.bytes, settings, midiIn, midiOut, RegularFileExists);
    return true;
}

WriteResult SaveSettings(const std::filesystem::path& file, const Settings& settings, const MidiPort& midiIn,
                         const MidiPort& midiOut) {
    std::error_code ec;
    // The error from create_directories is not checked here; the result returned is that of the
    // write.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return WriteFileAtomically(file, SettingsText(settings, midiIn, midiOut));
}

// True only when the file exists and has no write bit for owner, group or others; a missing file
// or a status error gives false.
bool SettingsFileReadOnly(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return false;
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & writable) == fs::perms::none;
}

}  // namespace varnox
