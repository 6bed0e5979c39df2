// The main menu's commands: the menu model's opening and click events, the device menus,
// the page and channel menus, the bulk actions, Help, the web links and the About box.
#include "app/WindowCommands.h"
#include "app/WindowLogic.h"
#include "engine/BulkChannelMenu.h"
#include "engine/BulkZero.h"
#include "engine/Channel.h"
#include "engine/LoadMixer.h"
#include "midi/Midi.h"
#include "midifile/Statistics.h"
#include "snapshot/DumpActions.h"

namespace varnox {

// Keeps references to the window's document, host and settings, so a WindowCommands must not
// outlive the WindowLogic it was built from.
WindowCommands::WindowCommands(WindowLogic& window)
    : window_(window), doc_(window.doc()), host_(window.host()), settings_(window.settings()) {}

// Dispatches a submenu's opening by name. Both device menus share one handler, which is told
// whether the menu is the output one. Unknown names do nothing.
void WindowCommands::MenuOpened(std::string_view menuName) {
    if (menuName == "MixerMain")
        MixerMenuOpened();
    else if (menuName == "SnapshotMain")
        SnapshotMenuOpened();
    else if (menuName == "Menu_Midi_Channels")
        ChannelMenuOpened();
    else if (menuName == "Menu_MidiIn" || menuName == "Menu_MidiOut")
        DeviceMenuOpened(menuName == "Menu_MidiOut");
}

// Passes a clicked item's command to its handler. Script problems, auto-reload and the monitor are
// handled by the window's script watch and monitor parts. `index` is used only by the device,
// quick slot, channel, page, help and language commands.
void WindowCommands::MenuClick(MenuCommand command, int index) {
    using enum MenuCommand;
    switch (command) {
        case None: break;
        case OpenMixer: OpenMixerFile(); break;
        case Reload: ReloadMixer(); break;
        case ScriptProblems: window_.scriptWatch().ShowProblems(); break;
        case AutoReload: window_.scriptWatch().ToggleAutoReload(); break;
        case AlwaysFullScreen: ToggleAlwaysFullScreen(); break;
        case MidiIn: ChooseMidiIn(index); break;
        case MidiOut: ChooseMidiOut(index); break;
        case Statistics: ShowStatistics(); break;
        case Debug: ToggleDebug(); break;
        case Monitor: window_.monitor().ToggleMonitor(); break;
        case FollowMidiIn: ToggleFollowMidiIn(); break;
        case Exit: ExitProgram(); break;
        case LoadSnap: LoadSnapshot(); break;
        case SaveSnap: SaveSnapshot(); break;
        case QuickSlot: RecallQuickSlot(index); break;
        case Store: StoreCurrentSlot(); break;
        case Random: RandomizePage(); break;
        case Zero: ZeroPage(); break;
        case Reset: ResetPage(); break;
        case MidiImport: ImportMidiFile(); break;
        case MidiExport: ExportMidiFile(); break;
        case Dump: SendTotalDump(); break;
        case PageDump: SendPageDump(); break;
        case Channel: ChooseChannel(index); break;
        case Page: GoToPage(index); break;
        case HelpEntry: OpenHelpEntry(index); break;
        case WebPage: OpenWebPage(); break;
        case AuthorPage: OpenAuthorPage(); break;
        case About: ShowAbout(); break;
        case Language: ChooseLanguage(index); break;
    }
}

// Runs each time the Mixer menu opens. It copies five settings flags into their items' check marks
// and then has the host rebuild the menu bar.
void WindowCommands::MixerMenuOpened() {
    if (MenuItem* item = FindMenuItem(menu_, "Menu_AlwaysFullScreen")) item->checked = settings_.AlwaysFullScreen != 0;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_Debug")) item->checked = settings_.Debug;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_AutoReload")) item->checked = settings_.AutoReload != 0;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_Monitor")) item->checked = settings_.MidiMonitor != 0;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_FollowMidiIn")) item->checked = settings_.FollowMidiIn != 0;
    host_.MenusChanged();
}

// Flips between 0 and 1 rather than negating, so any non-zero stored value becomes 0.
void WindowCommands::ToggleAlwaysFullScreen() {
    // Takes effect at the next start.
    settings_.AlwaysFullScreen = settings_.AlwaysFullScreen ? 0 : 1;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_AlwaysFullScreen")) item->checked = settings_.AlwaysFullScreen != 0;
    host_.MenusChanged();
}

// Applies settings_.Language to the name prompt, the translated captions, the language check
// marks, the two "why" lines, the monitor and the empty page, then rebuilds the menu bar. Only the
// value 1 checks Menu_Language1; 0 and any other value check Menu_Language0.
void WindowCommands::ShowLanguage() {
    const int language = settings_.Language;
    namePrompt_.language = language;
    SetMenuCaptions(menu_, language);
    for (int choice = 0; choice < 2; ++choice)
        if (MenuItem* item = FindMenuItem(menu_, "Menu_Language" + std::to_string(choice)))
            item->checked = (language == 1 ? 1 : 0) == choice;
    // The "why" items exist only when a device menu was filled with a reason. Their text is
    // rewritten here so the reason from midiUnavailable() appears in the new language.
    for (const char* name : {"Menu_MidiInWhy", "Menu_MidiOutWhy"})
        if (MenuItem* item = FindMenuItem(menu_, name))
            item->caption = CaptionWithText(CaptionId::NoMidiSystem, language, window_.midiUnavailable());
    window_.monitor().LanguageChanged();
    ShowEmptyPageIfNoMixer();
    host_.MenusChanged();
}

// Any index other than 1 is stored as 0. The language is applied at once and the settings are
// saved afterwards.
void WindowCommands::ChooseLanguage(int language) {
    settings_.Language = language == 1 ? 1 : 0;
    ShowLanguage();
    window_.SaveSettings();
}

void WindowCommands::ToggleFollowMidiIn() {
    settings_.FollowMidiIn = settings_.FollowMidiIn ? 0 : 1;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_FollowMidiIn")) item->checked = settings_.FollowMidiIn != 0;
    host_.MenusChanged();
}

// Each time a device menu opens, the port's device list is read again and the menu is rebuilt from
// it. This lets devices connected since the last opening appear. The marks are then set again
// because the rebuilt items start unmarked.
void WindowCommands::DeviceMenuOpened(bool output) {
    MidiPort* port = output ? window_.portOut() : window_.portIn();
    MenuItem* deviceMenu = FindMenuItem(menu_, output ? "Menu_MidiOut" : "Menu_MidiIn");
    // Without a MIDI system the menu lists None and says why; there is nothing to look for.
    if (!port || !deviceMenu || !window_.midiUnavailable().empty()) return;
    port->RelistDevices();
    FillDeviceMenu(*deviceMenu, port->names, output);
    MarkDeviceMenus();
}

void WindowCommands::MarkDeviceMenus() {
    if (MenuItem* in = FindMenuItem(menu_, "Menu_MidiIn"))
        MarkDeviceMenu(*in, window_.portIn() ? window_.portIn()->port : 0, false);
    if (MenuItem* out = FindMenuItem(menu_, "Menu_MidiOut"))
        MarkDeviceMenu(*out, window_.portOut() ? window_.portOut()->port : 0, true);
    host_.MenusChanged();
}

// Entries outside 0..deviceCount-1 are ignored. The old port is closed and the tray icon refreshed
// before the new entry is opened. A failed open shows a warning that also includes the port's own
// OpenError text; the entry stays chosen. The menus are re-marked and the settings saved in either
// case.
void WindowCommands::ChoosePort(MidiPort& port, int entry) {
    if (entry < 0 || entry >= port.deviceCount) return;
    port.ClosePort();
    window_.RefreshTrayIcon();
    port.port = entry;
    std::string name;
    const OpenResult result = port.OpenPort(&name);
    if (result != OpenResult::Ok)
        host_.MessageBox(OpenFailureMessage(port.direction(), result, name, settings_.Language, port.OpenError()),
                         kProgramTitle, MessageKind::Warning);
    window_.RefreshTrayIcon();
    MarkDeviceMenus();
    window_.SaveSettings();
}

// Does nothing when the window has no input port object.
void WindowCommands::ChooseMidiIn(int entry) {
    if (window_.portIn()) ChoosePort(*window_.portIn(), entry);
}

void WindowCommands::ChooseMidiOut(int entry) {
    if (window_.portOut()) ChoosePort(*window_.portOut(), entry);
}

// Collects the width and height of the view's three bitmaps for the statistics box, in the current
// language.
void WindowCommands::ShowStatistics() {
    const auto extent = [](const Bitmap& b) { return PictureExtent{b.width, b.height}; };
    const PagePictureExtents pictures{extent(window_.view().pageBackground), extent(window_.view().viewBackground),
                                      extent(window_.view().frameBuffer)};
    host_.MessageBox(StatisticsText(doc_, settings_.MixerPath, pictures, settings_.Language),
                     StatisticsCaption(settings_.Language), MessageKind::Information);
}

// Debug is a bool and is negated. The AutoReload check mark is refreshed too before the host
// rebuilds the menu bar.
void WindowCommands::ToggleDebug() {
    settings_.Debug = !settings_.Debug;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_Debug")) item->checked = settings_.Debug;
    if (MenuItem* item = FindMenuItem(menu_, "Menu_AutoReload")) item->checked = settings_.AutoReload != 0;
    host_.MenusChanged();
}

void WindowCommands::ExitProgram() { host_.CloseWindow(); }

// Gives the bulk actions the window's MIDI output, the active debug log, the event delay from
// settings, and callbacks for the busy cursor and for repainting. The callbacks capture `this`, so
// the outlets must not be kept beyond this object's life.
DumpOutlets WindowCommands::Outlets() {
    DumpOutlets outlets;
    outlets.out = &window_.midiOut();
    outlets.log = window_.ActiveDebugLog();
    outlets.eventDelayMs = settings_.EventDelay;
    outlets.busyCursor = [this](bool busy) { host_.SetCursor(busy ? CursorShape::Hourglass : CursorShape::Default); };
    outlets.repaint = [this] { window_.RepaintPage(); };
    return outlets;
}

// This and the reset and dump actions below send through the window's pacedSend(). The random
// values come from this object's random_ generator.
void WindowCommands::RandomizePage() { varnox::RandomizePage(doc_, random_, window_.pacedSend(), Outlets()); }

// Only the document is passed. The page is repainted afterwards to show the zeroed values.
void WindowCommands::ZeroPage() {
    ZeroAll(doc_);
    window_.RepaintPage();
}

void WindowCommands::ResetPage() { varnox::ResetPage(doc_, window_.pacedSend(), Outlets()); }

void WindowCommands::SendTotalDump() { DumpAll(doc_, window_.pacedSend(), Outlets()); }

void WindowCommands::SendPageDump() { DumpPage(doc_, window_.pacedSend(), Outlets()); }

// ChannelMenuItems gives one look per channel. Names are 1-based, so ch 0 updates "Menu_Channel1".
// Items missing from the model are skipped.
void WindowCommands::ChannelMenuOpened() {
    const auto looks = ChannelMenuItems(doc_);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        MenuItem* item = FindMenuItem(menu_, "Menu_Channel" + std::to_string(ch + 1));
        if (!item) continue;
        item->enabled = looks[static_cast<size_t>(ch)].enabled;
        item->checked = looks[static_cast<size_t>(ch)].checked;
        item->bold = looks[static_cast<size_t>(ch)].bold;
    }
    host_.MenusChanged();
}

// Channels outside 0..kChannelCount-1 are ignored. The choice goes to the engine with the MIDI
// output and debug log, and the page is repainted afterwards.
void WindowCommands::ChooseChannel(int channel) {
    if (channel < 0 || channel >= kChannelCount) return;
    ChannelChosen(doc_, channel, &window_.midiOut(), window_.ActiveDebugLog());
    window_.RepaintPage();
}

void WindowCommands::GoToPage(int page) { window_.ShowPage(page); }

// Entries outside 0..helpCount()-1 are ignored.
void WindowCommands::OpenHelpEntry(int entry) {
    if (entry < 0 || entry >= doc_.helpCount()) return;
    host_.OpenUrl(doc_.helps[static_cast<size_t>(entry)].target);
}

void WindowCommands::OpenWebPage() { host_.OpenUrl(kProgramWebPage); }

void WindowCommands::OpenAuthorPage() { host_.OpenUrl(kAuthorWebPage); }

// Both the text and the caption follow the current language.
void WindowCommands::ShowAbout() {
    host_.MessageBox(Caption(CaptionId::AboutText, settings_.Language),
                     Caption(CaptionId::AboutCaption, settings_.Language), MessageKind::Information);
}

}  // namespace varnox
