#pragma once
// The script author's loop in the window: the problems the last load found (a count in the
// status bar, a list under Mixer > Script problems) and the reload when the script or one of
// its pictures is saved. Files are watched through Host; the reload waits for its timer, so
// that an editor's several writes of one save give one reload.
#include <string>
#include <vector>

#include "app/Host.h"
#include "document/Diagnostics.h"

namespace varnox {

class WindowLogic;
struct Settings;

// How long the files must stay quiet before the reload.
inline constexpr int kScriptReloadDelayMs = 300;

class ScriptWatch {
public:
    explicit ScriptWatch(WindowLogic& window);
    ScriptWatch(const ScriptWatch&) = delete;
    ScriptWatch& operator=(const ScriptWatch&) = delete;

    // A load finished: `problems` is what it found, `files` the script and the pictures read.
    void Loaded(DiagnosticSink problems, std::vector<std::string> files);
    const DiagnosticSink& problems() const { return problems_; }
    const std::vector<std::string>& files() const { return files_; }

    // The window saw a watched file change: the reload timer (re)starts.
    void FilesChanged();
    // kTimerScriptReload elapsed: reload as Mixer > Reload does.
    void ReloadDelayElapsed();

    // Mixer > Script problems: the list, "LINE:COL: severity: text" per line, with Copy.
    void ShowProblems();
    // Mixer > Reload on save.
    void ToggleAutoReload();

    // The lines of the list.
    std::vector<std::string> ProblemLines() const;

private:
    void ShowCount();
    void Watch();

    WindowLogic& window_;
    Host& host_;
    Settings& settings_;
    DiagnosticSink problems_;
    std::vector<std::string> files_;
    bool countShown_ = false;
};

}  // namespace varnox
