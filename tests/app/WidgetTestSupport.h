#pragma once
// The real Qt window in tests: one QApplication on the offscreen platform, never destroyed
// (tearing it down among the exit handlers crashes inside Qt's font cache), and the window
// test mixer copied into a folder.
#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "app/TempDir.h"

namespace varnox::test {

// False when another kind of GUI application object already exists in this process.
inline bool EnsureWidgetApp() {
    if (QCoreApplication::instance()) return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "varnox";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

// The one-fader window mixer and its pictures.
inline void CopyWindowMixer(const varnox::testing::TempDir& dir) {
    for (const char* name : {"window.mixer", "track.bmp", "thumb.bmp"})
        std::filesystem::copy_file(std::filesystem::path(VARNOX_FIXTURES) / "app" / name, dir / name);
}

}  // namespace varnox::test
