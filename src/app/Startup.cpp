// Start-up and shutdown of the main window, its layout, the activity lights and the ports.
#include <algorithm>
#include <cctype>

#include "app/DebugLog.h"
#include "app/MixerSearch.h"
#include "app/WindowLogic.h"
#include "engine/LoadMixer.h"
#include "midi/Midi.h"
#include "snapshot/Autoload.h"
#include "view/PageScroll.h"

namespace varnox {

int StartupLanguage(int settingLanguage, std::string_view executableName) {
    std::string name(executableName);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    int language = settingLanguage;
    if (name.find("en") != std::string::npos) language = 0;
    if (name.find("pl") != std::string::npos) language = 1;
    return language;
}

void WindowLogic::SetPorts(MidiPort& in, MidiPort& out) {
    portIn_ = &in;
    portOut_ = &out;
    portSink_.port = &out;
    SetMidiOut(&portSink_);
    out.SetActivityLights(&activity);
    out.SetDebugLog(
        MidiDebugLog{[this] { return settings.Debug; },
                     [this](const std::string& text) { varnox::WriteDebugLog(debugLogPath, settings.Debug, text); }});
}

void WindowLogic::Start(const StartupOptions& options) {
    programDir_ = options.programDir;
    settingsFile = options.settingsDir / kSettingsFileName;
    debugLogPath = options.settingsDir / kDebugLogFileName;
    settings.MixerPath = FindStartupMixer(options.programDir);
    quickSlots = &slotKeys_;
    SetDebugLog(&debugLogFile_);
    activity.SetTimerHost(&lightTimers_);
    activity.SetRefresh([this] { RefreshTrayIcon(); });
    menu = BuildMainMenu();

    // The device lists come first, so that the settings can select ports by name.
    portIn_->ListDevices();
    portOut_->ListDevices();
    FillDeviceMenu(*FindMenuItem(menu, "Menu_MidiIn"), portIn_->names, false);
    FillDeviceMenu(*FindMenuItem(menu, "Menu_MidiOut"), portOut_->names, true);
    LoadSettings(settingsFile, settings, *portIn_, *portOut_);
    settings.MixerPath = ChooseStartupMixer(settings.MixerPath, options.commandLineMixer);
    MarkDeviceMenus();
    if (settings.Debug) debugLogFile_.WriteDebugLog("\r\n------APPLICATION START");

    settings.Language = StartupLanguage(settings.Language, options.executableName);
    namePrompt.language = settings.Language;
    SetMenuCaptions(menu, settings.Language);

    // The mixer before its quick quickSlotTable.
    LoadMixerFile(0, true);
    ApplyAutoload(doc);
    ReadQuickSlots(quickSlotTable, settings.MixerPath);
    ShowLoadedPage(true, doc.titleText.empty() ? kProgramTitle : doc.titleText);

    OpenPorts();
    if (settings.AlwaysFullScreen) host.MaximizeWindow();
    StartMonitor();

    BuildQuickSlotMenus(menu);
    UpdateQuickSlotCaptions();
    host.MenusChanged();
}

WindowLayout WindowLogic::ComputeLayout(int clientWidth, int clientHeight, int statusBarHeight,
                                        int monitorTitleHeight) const {
    return ComputeWindowLayout(clientWidth, clientHeight, statusBarHeight, settings.MidiMonitor != 0,
                               settings.MidiMonitorSize, monitorTitleHeight);
}

void WindowLogic::PageAreaResized(int width, int height) {
    if (width == view.clientWidth && height == view.clientHeight) return;
    view.clientWidth = std::max(1, width);
    view.clientHeight = std::max(1, height);
    UpdateScrollState(doc, view);
    RepaintPage();
}

void WindowLogic::WindowClosing() {
    SaveSettings();
    host.SetCursor(CursorShape::Hourglass);
    WriteQuickSlots(quickSlotTable, settings.MixerPath);
    host.SetCursor(CursorShape::Default);
}

void WindowLogic::WindowDestroyed() {
    for (int seq = 0; seq < kSeqSlots; ++seq) host.StopTimer(SequencerTimer(seq));
    if (portIn_) portIn_->ClosePort();
    if (portOut_) portOut_->ClosePort();
    host.SetTrayIcon(TrayState::Hidden, 0);
}

void WindowLogic::SaveSettings() {
    if (!portIn_ || !portOut_ || settingsFile.empty()) return;
    varnox::SaveSettings(settingsFile, settings, *portIn_, *portOut_);
}

void WindowLogic::WindowTimer(int timer) {
    if (timer == kTimerOutputLight)
        activity.OutputLightElapsed();
    else if (timer == kTimerInputLight)
        activity.InputLightElapsed();
    else
        TimerFired(timer);
}

void WindowLogic::MidiInputArrived() {
    if (portIn_) ListIncoming(portIn_->TakeInput());
}

void WindowLogic::RefreshTrayIcon() {
    const bool inOpen = portIn_ && portIn_->isOpen();
    const bool outOpen = portOut_ && portOut_->isOpen();
    host.SetTrayIcon(TrayState::Shown, TrayIconNumber(inOpen, outOpen, activity.activityState()) - 1);
}

void WindowLogic::OpenPorts() {
    for (MidiPort* port : {portIn_, portOut_}) {
        // The default output is "the first device"; on a machine with no device at all that
        // entry does not exist, which is no failure worth a warning: fall back to None quietly.
        if (port->port >= port->deviceCount) {
            port->port = 0;
            continue;
        }
        std::string name;
        const OpenResult result = port->OpenPort(&name);
        if (result != OpenResult::Ok)
            host.MessageBox(OpenFailureMessage(port->direction(), result, name, settings.Language), kProgramTitle,
                            MessageKind::Warning);
    }
    RefreshTrayIcon();
}

void WindowLogic::PortSink::SendBytes(const uint8_t* bytes, size_t length, int pauseMs) {
    if (port) port->SendBytes(bytes, static_cast<int>(length), pauseMs);
}

void WindowLogic::DebugLogFile::WriteDebugLog(std::string_view text) { varnox::WriteDebugLog(path_, true, text); }

void WindowLogic::LightTimers::StartTimer(ActivityTimer timer, int intervalMs) {
    host_.StartTimer(timer == ActivityTimer::TimerOut ? kTimerOutputLight : kTimerInputLight, intervalMs);
}

void WindowLogic::LightTimers::StopTimer(ActivityTimer timer) {
    host_.StopTimer(timer == ActivityTimer::TimerOut ? kTimerOutputLight : kTimerInputLight);
}

}  // namespace varnox
