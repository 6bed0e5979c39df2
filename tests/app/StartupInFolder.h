#pragma once
// Start-up options for a window under test: the program's folder and its settings folder are
// the test's own folder, and the mixer is given as on the command line.
#include <filesystem>

#include "app/WindowLogic.h"

namespace varnox::test {

inline WindowLogic::StartupOptions StartupInFolder(const std::filesystem::path& folder,
                                                   const std::filesystem::path& mixer) {
    WindowLogic::StartupOptions options;
    options.programDir = folder;
    options.settingsDir = folder;
    options.executableName = "varnox";
    options.commandLineMixer = mixer.string();
    return options;
}

}  // namespace varnox::test
