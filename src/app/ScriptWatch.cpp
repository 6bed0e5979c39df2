/*
 * Keeps the problems and the file list of the last script load, reports the problem count in the
 * status bar and drives the delayed reload. Loaded replaces both and rearms the file watch. A
 * change restarts the reload timer, and when the timer expires the mixer reloads through the
 * window's commands. The AutoReload setting gates the watching, the timer and the reload alike.
 */
#include "app/ScriptWatch.h"

#include "app/Captions.h"
#include "app/Settings.h"
#include "app/WindowLogic.h"

namespace varnox {

ScriptWatch::ScriptWatch(WindowLogic& window) : window_(window), host_(window.host()), settings_(window.settings()) {}

void ScriptWatch::Loaded(DiagnosticSink problems, std::vector<std::string> files) {
    problems_ = std::move(problems);
    files_ = std::move(files);
    ShowCount();
    Watch();
}

void ScriptWatch::ShowCount() {
    const int count = static_cast<int>(problems_.all().size());
    // Nothing is said while there is nothing to say; a count shown before is taken back.
    if (count == 0 && !countShown_) return;
    host_.SetStatusText(
        kPanelPosition,
        count == 0 ? std::string() : CaptionWithNumber(CaptionId::ScriptProblemCount, settings_.Language, count));
    host_.RepaintStatusBar();
    // Remembers that a count is shown, so a later zero clears the panel once.
    countShown_ = count > 0;
}

// With AutoReload off an empty list is passed, so nothing is watched.
void ScriptWatch::Watch() { host_.WatchFiles(settings_.AutoReload ? files_ : std::vector<std::string>{}); }

void ScriptWatch::FilesChanged() {
    if (!settings_.AutoReload) return;
    host_.StartTimer(kTimerScriptReload, kScriptReloadDelayMs);
}

void ScriptWatch::ReloadDelayElapsed() {
    // Stopped first, so one burst of changes gives one reload.
    host_.StopTimer(kTimerScriptReload);
    if (!settings_.AutoReload || settings_.MixerPath.empty()) return;
    window_.commands().ReloadMixer();
}

std::vector<std::string> ScriptWatch::ProblemLines() const {
    std::vector<std::string> lines;
    for (const Diagnostic& d : problems_.sorted()) {
        lines.push_back(std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + ": " +
                        SeverityName(d.severity) + ": " + d.text);
    }
    return lines;
}

void ScriptWatch::ShowProblems() {
    const int language = settings_.Language;
    if (problems_.empty()) {
        host_.MessageBox(Caption(CaptionId::NoScriptProblems, language),
                         Caption(CaptionId::ScriptProblemsTitle, language), MessageKind::Information);
        return;
    }
    const std::vector<std::string> lines = ProblemLines();
    if (!host_.ShowTextList(Caption(CaptionId::ScriptProblemsTitle, language), lines,
                            Caption(CaptionId::Menu_CopyMonitor, language)))
        return;
    // Copying happens only when ShowTextList returns true; each copied line gets the mixer path in
    // front and ends in CRLF.
    std::string text;
    for (const std::string& line : lines) text += settings_.MixerPath + ":" + line + "\r\n";
    host_.SetClipboardText(text);
}

void ScriptWatch::ToggleAutoReload() {
    settings_.AutoReload = settings_.AutoReload ? 0 : 1;
    if (!settings_.AutoReload) host_.StopTimer(kTimerScriptReload);
    Watch();
}

}  // namespace varnox
