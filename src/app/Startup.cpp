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

// Both tests run on the lowercased name, and "pl" is checked last, so it wins when both appear.
// For example, "Varnox-EN" gives 0, and a name with neither keeps the setting.
int StartupLanguage(int settingLanguage, std::string_view executableName) {
    std::string name(executableName);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    int language = settingLanguage;
    if (name.find("en") != std::string::npos) language = 0;
    if (name.find("pl") != std::string::npos) language = 1;
    return language;
}

// The first non-empty value among LC_ALL, LC_MESSAGES and LANG decides: "pl_PL.UTF-8" gives 1 and
// "C" gives 0. Empty or null values are skipped, and none at all gives 0.
int LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return std::string_view(value).starts_with("pl") ? 1 : 0;
    return 0;
}

// Must run before Start, which uses portIn_ and portOut_ without a null check. The debug-log
// callbacks read settings_.Debug at each call, so toggling Debug takes effect without wiring the
// port again.
void WindowLogic::SetPorts(MidiPort& in, MidiPort& out) {
    portIn_ = &in;
    portOut_ = &out;
    portSink_.port = &out;
    SetMidiOut(&portSink_);
    out.SetActivityLights(&activity_);
    out.SetDebugLog(
        MidiDebugLog{[this] { return settings_.Debug; },
                     [this](const std::string& text) { varnox::WriteDebugLog(debugLogPath_, settings_.Debug, text); }});
}

void WindowLogic::Start(const StartupOptions& options) {
    programDir_ = options.programDir;
    settingsFile_ = options.settingsDir / kSettingsFileName;
    debugLogPath_ = options.settingsDir / kDebugLogFileName;
    // This is only a default: the settings file's MixerPath may replace it, and ChooseStartupMixer
    // then weighs the command-line mixer.
    settings_.MixerPath = FindStartupMixer(options.programDir);
    SetQuickSlotKeys(&commands_.slotKeys());
    SetDebugLog(&debugLogFile_);
    activity_.SetTimerHost(&lightTimers_);
    activity_.SetRefresh([this] { RefreshTrayIcon(); });
    MainMenu& menu = commands_.menu();
    menu = BuildMainMenu();

    // The device lists come first, so that the settings can select ports by name.
    portIn_->ListDevices();
    portOut_->ListDevices();
    midiUnavailable_ = options.midiUnavailable;
    userDataFolder_ = options.userDataFolder;
    documentsFolder_ = options.documentsFolder;
    FillDeviceMenu(*FindMenuItem(menu, "Menu_MidiIn"), portIn_->names, false, midiUnavailable_);
    FillDeviceMenu(*FindMenuItem(menu, "Menu_MidiOut"), portOut_->names, true, midiUnavailable_);
    // Checked before LoadSettings creates nothing. The locale language is applied only when no
    // settings file existed, so a saved choice is kept.
    const bool firstStart = !std::filesystem::exists(settingsFile_);
    LoadSettings(settingsFile_, settings_, *portIn_, *portOut_);
    // A read-only file is still loaded; only later saves are skipped.
    settingsReadOnly_ = SettingsFileReadOnly(settingsFile_);
    if (firstStart && options.localeLanguage) settings_.Language = *options.localeLanguage;
    settings_.MixerPath = ChooseStartupMixer(settings_.MixerPath, options.commandLineMixer);
    commands_.MarkDeviceMenus();
    if (settings_.Debug) debugLogFile_.WriteDebugLog("\r\n------APPLICATION START");

    // The executable name is applied after the locale, so it overrides both the file and the
    // locale.
    settings_.Language = StartupLanguage(settings_.Language, options.executableName);
    commands_.ShowLanguage();

    // The mixer before its quick slots.
    commands_.LoadMixerFile(0, true);
    ApplyAutoload(doc_);
    commands_.ReadMixerQuickSlots();
    commands_.ShowLoadedPage(true, doc_.titleText.empty() ? kProgramTitle : doc_.titleText);

    // Ports open only after the settings have chosen them by name.
    OpenPorts();
    host_.StartTimer(kTimerPortCheck, kPortCheckIntervalMs);
    if (settings_.AlwaysFullScreen) host_.MaximizeWindow();
    monitor_.StartMonitor();

    BuildQuickSlotMenus(menu);
    commands_.UpdateQuickSlotCaptions();
    host_.MenusChanged();
    // Said once: every later save is left out quietly.
    if (settingsReadOnly_) ShowSettingsStatus(Caption(CaptionId::SettingsReadOnly, settings_.Language));
}

WindowLayout WindowLogic::ComputeLayout(int clientWidth, int clientHeight, int statusBarHeight,
                                        int monitorTitleHeight) const {
    return ComputeWindowLayout(clientWidth, clientHeight, statusBarHeight, settings_.MidiMonitor != 0,
                               settings_.MidiMonitorSize, monitorTitleHeight);
}

void WindowLogic::WindowClosing() {
    // Settings are saved first, then the quick slots; the slots' write result is not checked here.
    SaveSettings();
    host_.SetCursor(CursorShape::Hourglass);
    WriteQuickSlots(commands_.quickSlotTable(), settings_.MixerPath);
    host_.SetCursor(CursorShape::Default);
}

void WindowLogic::WindowDestroyed() {
    ForgetSequencers();
    pacedSend_.Stop();
    if (portIn_) portIn_->ClosePort();
    if (portOut_) portOut_->ClosePort();
    host_.SetTrayIcon(TrayState::Hidden, 0);
}

void WindowLogic::SaveSettings() {
    // Nothing is saved before both ports are set, before Start gives a file path, or while the
    // file is read-only.
    if (!portIn_ || !portOut_ || settingsFile_.empty() || settingsReadOnly_) return;
    const WriteResult written = varnox::SaveSettings(settingsFile_, settings_, *portIn_, *portOut_);
    if (!written.ok)
        ShowSettingsStatus(CaptionWithText(CaptionId::SettingsNotSaved, settings_.Language, written.error));
}

void WindowLogic::ShowSettingsStatus(std::string_view text) {
    host_.SetStatusText(kPanelBytes, text);
    host_.RepaintStatusBar();
}

void WindowLogic::WindowTimer(int timer) {
    // The two light timers drive the activity lights; every other timer id goes to TimerFired.
    if (timer == kTimerOutputLight)
        activity_.OutputLightElapsed();
    else if (timer == kTimerInputLight)
        activity_.InputLightElapsed();
    else
        TimerFired(timer);
}

void WindowLogic::MidiInputArrived() {
    if (!portIn_) return;
    const std::vector<MidiMessage> messages = portIn_->TakeInput();
    monitor_.ListIncoming(messages);
    midiFollow_.Follow(messages);
}

void WindowLogic::RefreshTrayIcon() {
    const bool inOpen = portIn_ && portIn_->isOpen();
    const bool outOpen = portOut_ && portOut_->isOpen();
    host_.SetTrayIcon(TrayState::Shown, TrayIconNumber(inOpen, outOpen, activity_.activityState()) - 1);
}

void WindowLogic::OpenPorts() {
    for (MidiPort* port : {portIn_, portOut_}) {
        // A port named in the settings but missing now (a synth switched on later) is not
        // replaced by the default: the port check opens it when it appears.
        if (!port->wanted.empty() && (port->port <= 0 || port->port >= port->deviceCount ||
                                      port->names[static_cast<std::size_t>(port->port)] != port->wanted)) {
            port->port = 0;
            continue;
        }
        // The default output is "the first device"; on a machine with no device at all that
        // entry does not exist, which is no failure worth a warning: fall back to None quietly.
        if (port->port >= port->deviceCount) {
            port->port = 0;
            continue;
        }
        std::string name;
        const OpenResult result = port->OpenPort(&name);
        // Any result but Ok shows a warning naming the port and the error; the loop still goes on
        // to the other port.
        if (result != OpenResult::Ok)
            host_.MessageBox(OpenFailureMessage(port->direction(), result, name, settings_.Language, port->OpenError()),
                             kProgramTitle, MessageKind::Warning);
    }
    RefreshTrayIcon();
}

void WindowLogic::CheckPorts() {
    bool changed = false;
    // Each change overwrites the mouse panel's text. When both ports change in one check, the
    // output's message is the one left showing.
    for (MidiPort* port : {portIn_, portOut_}) {
        if (!port) continue;
        std::string name;
        const PortChange change = port->CheckPort(&name);
        if (change == PortChange::None) continue;
        changed = true;
        host_.SetStatusText(kPanelMouse, PortChangeMessage(port->direction(), change, name, settings_.Language));
    }
    if (!changed) return;
    host_.RepaintStatusBar();
    MainMenu& menu = commands_.menu();
    if (MenuItem* in = FindMenuItem(menu, "Menu_MidiIn")) FillDeviceMenu(*in, portIn_->names, false);
    if (MenuItem* out = FindMenuItem(menu, "Menu_MidiOut")) FillDeviceMenu(*out, portOut_->names, true);
    // Captions are set again after both device menus are refilled, then the check marks follow.
    SetMenuCaptions(menu, settings_.Language);
    commands_.MarkDeviceMenus();
    RefreshTrayIcon();
}

// The length is narrowed to int for the port's call; nothing is sent while no port is set.
void WindowLogic::PortSink::SendBytes(const uint8_t* bytes, size_t length, int pauseMs) {
    if (port) port->SendBytes(bytes, static_cast<int>(length), pauseMs);
}

void WindowLogic::DebugLogFile::WriteDebugLog(std::string_view text) { varnox::WriteDebugLog(path_, true, text); }

void WindowLogic::LightTimers::StartTimer(ActivityTimer timer, int intervalMs) {
    // ActivityTimer values map onto the window's two light timer ids; anything but TimerOut is the
    // input light.
    host_.StartTimer(timer == ActivityTimer::TimerOut ? kTimerOutputLight : kTimerInputLight, intervalMs);
}

void WindowLogic::LightTimers::StopTimer(ActivityTimer timer) {
    host_.StopTimer(timer == ActivityTimer::TimerOut ? kTimerOutputLight : kTimerInputLight);
}

}  // namespace varnox
