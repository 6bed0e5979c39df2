#pragma once
// The main window's logic: it owns the program state (document, page view, settings, ports
// and outlets) and the window's three parts, the page interaction, the monitor pane and the
// menu commands. Everything it needs from the window system goes through Host; the Qt window
// forwards its events to the parts, and the tests drive the same methods through a fake Host.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Captions.h"
#include "app/Host.h"
#include "app/MidiFollow.h"
#include "app/MonitorPane.h"
#include "app/PageInteraction.h"
#include "app/ScriptWatch.h"
#include "app/Settings.h"
#include "app/WindowCommands.h"
#include "app/WindowLayout.h"
#include "app/WindowParts.h"
#include "document/Document.h"
#include "engine/MidiSink.h"
#include "engine/PacedSend.h"
#include "engine/Sequencer.h"
#include "midi/Activity.h"
#include "view/PageView.h"

namespace varnox {

class MidiPort;

// How often a missing remembered port is looked for, and an open one checked.
inline constexpr int kPortCheckIntervalMs = 2000;

class WindowLogic {
public:
    struct StartupOptions {
        std::filesystem::path programDir;   // the executable's folder
        std::filesystem::path settingsDir;  // where varnox.ini and debug.txt live
        std::string executableName;         // its file name decides the language too
        std::string commandLineMixer;       // a mixer named on the command line, or empty
        // The language of the user's locale (LocaleLanguage), taken when there is no settings
        // file yet; without it the settings' default stands.
        std::optional<int> localeLanguage;
        std::string midiUnavailable;  // why there is no MIDI system (neither ALSA nor JACK), or empty
        // Quick slots of a mixer in a folder the user cannot write go here ($XDG_DATA_HOME/varnox/).
        std::string userDataFolder;
        // Where the snapshot Save dialog starts when its folder cannot be written (the user's
        // documents folder).
        std::string documentsFolder;
    };

    // The page view's bitmaps are made for a screen of the given size.
    WindowLogic(Host& host, int screenWidth, int screenHeight);
    WindowLogic(const WindowLogic&) = delete;
    WindowLogic& operator=(const WindowLogic&) = delete;

    // The window's parts.
    PageInteraction& page() { return page_; }
    MonitorPane& monitor() { return monitor_; }
    const MonitorPane& monitor() const { return monitor_; }
    WindowCommands& commands() { return commands_; }
    ScriptWatch& scriptWatch() { return scriptWatch_; }
    MidiFollow& midiFollow() { return midiFollow_; }

    // The shared program state.
    Host& host() { return host_; }
    Document& doc() { return doc_; }
    const Document& doc() const { return doc_; }
    PageView& view() { return view_; }
    const PageView& view() const { return view_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }
    const std::string& midiUnavailable() const { return midiUnavailable_; }
    const std::string& userDataFolder() const { return userDataFolder_; }
    const std::string& documentsFolder() const { return documentsFolder_; }
    const std::filesystem::path& programDir() const { return programDir_; }
    ActivityLights& activity() { return activity_; }
    MidiPort* portIn() { return portIn_; }
    MidiPort* portOut() { return portOut_; }

    // Outlets, owned elsewhere. Without an output, messages go nowhere.
    void SetMidiOut(MidiSink* out);
    MidiSink& midiOut() { return *midiOut_; }
    void SetDebugLog(DebugSink* log) { debugLog_ = log; }  // written while settings.Debug is on
    DebugSink* ActiveDebugLog() const { return settings_.Debug ? debugLog_ : nullptr; }
    // The quick slots the digit keys and the window title use; none until start-up.
    void SetQuickSlotKeys(QuickSlotKeys* keys) { quickSlots_ = keys; }
    QuickSlotKeys* quickSlotKeys() { return quickSlots_; }

    // The ports, owned by the caller for the whole run.
    void SetPorts(MidiPort& in, MidiPort& out);

    // Start-up and shutdown (Startup.cpp).
    void Start(const StartupOptions& options);
    WindowLayout ComputeLayout(int clientWidth, int clientHeight, int statusBarHeight, int monitorTitleHeight) const;
    void WindowClosing();
    void WindowDestroyed();
    // Writes varnox.ini, unless it is read-only; a failed write is said in the status bar.
    void SaveSettings();
    // Every window timer: the activity lights here, the others by TimerFired.
    void WindowTimer(int timer);
    // A Host timer other than the activity lights elapsed.
    void TimerFired(int timer);
    // Input was queued by the input port; runs on the window's thread. The monitor lists it
    // and, while following is on, the controls follow it.
    void MidiInputArrived();
    void RefreshTrayIcon();

    // Window title from the mixer title, the page name and the snapshot label.
    void UpdateTitle();
    // Names a loaded snapshot file after " : " in the window title.
    void SetSnapshotLabel(std::string label) { snapshotLabel_ = std::move(label); }
    const std::string& snapshotLabel() const { return snapshotLabel_; }
    // Shows page n (0..19) with its window size and title.
    void ShowPage(int n);
    // Composes and presents the whole page.
    void RepaintPage();

    // Dumps and the monitor's Send go out on a timer, one run at a time.
    PacedSend& pacedSend() { return pacedSend_; }
    // Esc: ends a running dump or Send and says how far it got; false when none runs.
    bool StopPacedSend();

    // The sequencers: their timing thread, drawing and debug log.
    SequencerOutlets SeqOutlets();
    SequencerDisplay& seqDisplay() { return seqDisplay_; }
    bool SequencerRunning(int n) { return sequencerPlayer_.Running(n); }
    // The timing thread played steps: show them (runs on the window's thread).
    void ShowSequencerSteps();
    // Controls may have changed: the timing thread's copies of the steps follow.
    void SequencerStepsChanged() { sequencerPlayer_.Follow(doc_); }
    // The document is about to be replaced: every sequencer stops.
    void ForgetSequencers() { sequencerPlayer_.Clear(); }

    // The file dialogs' common steps, for the commands and the monitor alike.
    FileDialogRequest DialogRequest(CaptionId title, CaptionId filter, const char* suffix) const;
    void RememberFolder(const std::string& path);
    // A file the user asked for could not be written: say so rather than fail silently.
    void ReportSaveFailure(const std::string& path, const std::string& why);

private:
    class NullMidiSink : public MidiSink {
    public:
        void SendBytes(const uint8_t*, size_t, int) override {}
    };
    // The timing thread's way to the output port: the port's own serialised path when there
    // is one, else the output as set (a test's recorder).
    class StepPort : public StepOutput {
    public:
        explicit StepPort(WindowLogic& window) : window_(window) {}
        SendReceipt SendNow(const uint8_t* bytes, size_t length) override;
        void ReportSent(const SendReceipt& receipt, const uint8_t* bytes, size_t length) override;

    private:
        WindowLogic& window_;
    };
    class SeqDisplay : public SequencerDisplay {
    public:
        explicit SeqDisplay(WindowLogic& window) : window_(window) {}
        void ShowSeqPosition(int seq, int x, std::string_view text) override;
        void RedrawControl(Control& control) override;
        void PresentFrame() override;

    private:
        WindowLogic& window_;
    };
    class PortSink : public MidiSink {
    public:
        void SendBytes(const uint8_t* bytes, size_t length, int pauseMs) override;
        MidiPort* port = nullptr;
    };
    class DebugLogFile : public DebugSink {
    public:
        explicit DebugLogFile(const std::filesystem::path& path) : path_(path) {}
        void WriteDebugLog(std::string_view text) override;

    private:
        const std::filesystem::path& path_;
    };
    class LightTimers : public ActivityTimerHost {
    public:
        explicit LightTimers(Host& host) : host_(host) {}
        void StartTimer(ActivityTimer timer, int intervalMs) override;
        void StopTimer(ActivityTimer timer) override;

    private:
        Host& host_;
    };

    // Steps the paced sends on kTimerDumpStep and shows their progress in the status bar.
    class PaceWindow : public PaceHost {
    public:
        explicit PaceWindow(WindowLogic& window) : window_(window) {}
        int64_t NowMs() override { return window_.host_.NowMs(); }
        void StepAfter(int ms) override { window_.host_.StartTimer(kTimerDumpStep, ms); }
        void StopSteps() override { window_.host_.StopTimer(kTimerDumpStep); }
        void ShowProgress(int64_t done, int64_t total) override;
        void RunEnded() override;

    private:
        WindowLogic& window_;
    };

    void ShowSettingsStatus(std::string_view text);
    void OpenPorts();
    // Every 2 s: opens a remembered port that appeared, says once that one went away.
    void CheckPorts();

    Host& host_;
    Document doc_;
    PageView view_;
    Settings settings_;
    ActivityLights activity_;
    std::filesystem::path settingsFile_;
    bool settingsReadOnly_ = false;  // varnox.ini is used but never written
    std::filesystem::path debugLogPath_;
    std::filesystem::path programDir_;
    std::string midiUnavailable_;  // why the port menus list no ports, or empty
    std::string userDataFolder_;
    std::string documentsFolder_;
    std::string snapshotLabel_;  // shown after " : " in the window title

    NullMidiSink nullOut_;
    MidiSink* midiOut_ = &nullOut_;
    DebugSink* debugLog_ = nullptr;
    QuickSlotKeys* quickSlots_ = nullptr;
    MidiPort* portIn_ = nullptr;
    MidiPort* portOut_ = nullptr;
    PortSink portSink_;
    DebugLogFile debugLogFile_{debugLogPath_};
    LightTimers lightTimers_{host_};
    SeqDisplay seqDisplay_{*this};
    StepPort stepPort_{*this};
    PaceWindow paceWindow_{*this};
    PacedSend pacedSend_{paceWindow_};
    SequencerPlayer sequencerPlayer_{host_.SequencerClock(), stepPort_, [this] { host_.SequencerStepsPlayed(); }};

    // The parts come last: they keep references into the state above.
    PageInteraction page_{*this};
    MonitorPane monitor_{*this};
    WindowCommands commands_{*this};
    ScriptWatch scriptWatch_{*this};
    MidiFollow midiFollow_{*this};
};

}  // namespace varnox
