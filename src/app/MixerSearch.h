#pragma once
// Finding the mixer to load at start-up: def.mixer beside the executable, else the first
// *.mixer there, else the first in ../mixer/, else the first installed demo in
// ../share/varnox/mixer/; a mixer named on the command line wins.
#include <filesystem>
#include <string>
#include <vector>

namespace varnox {

// The full path of the alphabetically first file matching `pattern` (wildcards '*' and '?'
// in its last element, matched without regard to ASCII case; '\' and '/' both separate);
// the pattern unchanged when nothing matches.
std::string FindFirstMatchingFile(const std::string& pattern);

// MixerPath at start-up for a program in `programDir` (before the settings are read).
std::string FindStartupMixer(const std::filesystem::path& programDir);

// The demo mixers a program in `programDir` ships with: those of the build tree (../mixer/)
// and of an installed program (../share/varnox/mixer/), sorted by name within each folder.
std::vector<std::string> FindDemoMixers(const std::filesystem::path& programDir);

// The mixer to load: `commandLineMixer` when one was given, else `settingsMixer`. The
// command line is applied after the settings file so that it wins over MixerPath.
std::string ChooseStartupMixer(const std::string& settingsMixer, const std::string& commandLineMixer);

}  // namespace varnox
