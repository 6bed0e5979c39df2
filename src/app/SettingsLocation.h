#pragma once
// Where the settings file and the debug log live: beside the executable when that folder
// already holds varnox.ini or can be written (portable use), else in the user's
// configuration folder ($XDG_CONFIG_HOME/varnox/, default ~/.config/varnox/). An installed
// program (with ../share/varnox/) always uses the user's folder, unless varnox.ini is there.
#include <filesystem>
#include <string>

namespace varnox {

// The folder of the running executable.
std::filesystem::path ProgramDirectory();

// The user's configuration folder for Varnox, from XDG_CONFIG_HOME or HOME.
std::filesystem::path UserConfigDirectory();

// The user's data folder for Varnox, from XDG_DATA_HOME or HOME (default ~/.local/share/varnox/).
std::filesystem::path UserDataDirectory();

// The folder that holds varnox.ini and debug.txt for a program in `programDir`.
std::filesystem::path SettingsDirectory(const std::filesystem::path& programDir,
                                        const std::filesystem::path& userConfigDir);

}  // namespace varnox
