#pragma once
// The settings file varnox.ini: the program-wide values kept between runs, written as
// key=value lines and read back with whole-line switches and prefix keys.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"

namespace varnox {

class MidiPort;

struct Settings {
    int Language = 1;     // 0 English, 1 Polish; anything but 1 shows English
    std::string LastDir;  // kept with a final separator when not empty
    std::string MixerPath;
    int EventDelay = 1;
    int MidiMonitor = 0;
    int MidiMonitorSize = 200;
    int MidiMonitorColor = 1;
    int MidiMonitorNumbers = 1;
    int MidiMonitorTime = 1;
    std::uint8_t AlwaysFullScreen = 0;
    bool Debug = false;    // the Debug menu's check mark
    int AutoReload = 1;    // reload the mixer when its script or a picture of it is saved
    int FollowMidiIn = 0;  // controls take the values of matching messages from MIDI IN
};

inline constexpr const char* kSettingsFileName = "varnox.ini";

// The text SaveSettings writes: fourteen CR LF lines in a fixed order; the ports by name.
// A fifteenth, FollowMidiIn=1, only while following is on: a file written before that key
// existed reads and writes back byte for byte.
std::string SettingsText(const Settings& settings, const MidiPort& midiIn, const MidiPort& midiOut);

// Applies a settings text: values it names replace those in `settings` and the ports'
// selections; everything else keeps its value. `fileExists` decides whether a MixerPath
// line is taken.
void ApplySettingsText(std::string_view text, Settings& settings, MidiPort& midiIn, MidiPort& midiOut,
                       const std::function<bool(const std::string&)>& fileExists);

// LoadSettings: reads `file` if it exists; false when it does not (defaults stay).
bool LoadSettings(const std::filesystem::path& file, Settings& settings, MidiPort& midiIn, MidiPort& midiOut);

// SaveSettings: writes `file` in one piece through a temporary file, so a failure part-way
// leaves the previous settings whole. Creates the folder when missing.
WriteResult SaveSettings(const std::filesystem::path& file, const Settings& settings, const MidiPort& midiIn,
                         const MidiPort& midiOut);

// True when `file` exists and nobody may write it (no write permission bits): the user has
// made it read-only, so it is used but never replaced.
bool SettingsFileReadOnly(const std::filesystem::path& file);

// The "eventdelay="/"midimonitorsize=" value rule: a decimal integer with optional sign when
// the value starts with a digit, '+' or '-', read up to the first other character; else 0.
int SettingsInteger(std::string_view value);

}  // namespace varnox
