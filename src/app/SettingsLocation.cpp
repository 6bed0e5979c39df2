/*
 * Finds the folders the program uses. The executable's own folder comes from the /proc/self/exe
 * link. The user's configuration and data folders come from the XDG variables or HOME.
 * SettingsDirectory chooses between the program folder and the configuration folder as the home of
 * varnox.ini.
 */
#include "app/SettingsLocation.h"

#include <cstdlib>
#include <system_error>

#include "app/Settings.h"
#include "base/Paths.h"

namespace varnox {

std::filesystem::path ProgramDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the working directory is used instead; if that fails too,
    // current_path returns an empty path with ec set.
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path UserConfigDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG value is ignored and falls through to HOME; with neither variable usable, the
    // path is relative to the working directory.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "varnox";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "varnox";
    return std::filesystem::path(".config") / "varnox";
}

std::filesystem::path UserDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "varnox";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "varnox";
    return std::filesystem::path(".local") / "share" / "varnox";
}

std::filesystem::path SettingsDirectory(const std::filesystem::path& programDir,
                                        const std::filesystem::path& userConfigDir) {
    std::error_code ec;
    // An existing varnox.ini beside the program takes precedence even over the installed-layout
    // check below; a filesystem error counts as "not there".
    if (std::filesystem::exists(programDir / kSettingsFileName, ec)) return programDir;
    // An installed program (bin/ beside share/varnox/) is shared by every user: its folder is
    // no place for one user's settings, even for one who may write there.
    if (std::filesystem::is_directory(programDir / ".." / "share" / "varnox", ec)) return userConfigDir;
    if (CanWriteFolder(programDir.string())) return programDir;
    return userConfigDir;
}

}  // namespace varnox
