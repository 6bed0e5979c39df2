// The main menu's commands: the menu model's opening and click events, the device menus,
// the page and channel menus, the bulk actions, Help, the web links and the About box.
#include "app/WindowLogic.h"
#include "engine/BulkChannelMenu.h"
#include "engine/BulkZero.h"
#include "engine/Channel.h"
#include "engine/LoadMixer.h"
#include "midi/Midi.h"
#include "midifile/Statistics.h"
#include "snapshot/DumpActions.h"

namespace varnox {

void WindowLogic::MenuOpened(std::string_view menuName) {
    if (menuName == "MixerMain")
        MixerMenuOpened();
    else if (menuName == "SnapshotMain")
        SnapshotMenuOpened();
    else if (menuName == "Menu_Midi_Channels")
        ChannelMenuOpened();
}

void WindowLogic::MenuClick(MenuCommand command, int index) {
    using enum MenuCommand;
    switch (command) {
        case None: break;
        case OpenMixer: OpenMixerFile(); break;
        case Reload: ReloadMixer(); break;
        case AlwaysFullScreen: ToggleAlwaysFullScreen(); break;
        case MidiIn: ChooseMidiIn(index); break;
        case MidiOut: ChooseMidiOut(index); break;
        case Statistics: ShowStatistics(); break;
        case Debug: ToggleDebug(); break;
        case Monitor: ToggleMonitor(); break;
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
    }
}

void WindowLogic::MixerMenuOpened() {
    if (MenuItem* item = FindMenuItem(menu, "Menu_AlwaysFullScreen")) item->checked = settings.AlwaysFullScreen != 0;
    if (MenuItem* item = FindMenuItem(menu, "Menu_Debug")) item->checked = settings.Debug;
    if (MenuItem* item = FindMenuItem(menu, "Menu_Monitor")) item->checked = settings.MidiMonitor != 0;
    host.MenusChanged();
}

void WindowLogic::ToggleAlwaysFullScreen() {
    // Takes effect at the next start.
    settings.AlwaysFullScreen = settings.AlwaysFullScreen ? 0 : 1;
    if (MenuItem* item = FindMenuItem(menu, "Menu_AlwaysFullScreen")) item->checked = settings.AlwaysFullScreen != 0;
    host.MenusChanged();
}

void WindowLogic::MarkDeviceMenus() {
    if (MenuItem* in = FindMenuItem(menu, "Menu_MidiIn")) MarkDeviceMenu(*in, portIn_ ? portIn_->port : 0, false);
    if (MenuItem* out = FindMenuItem(menu, "Menu_MidiOut")) MarkDeviceMenu(*out, portOut_ ? portOut_->port : 0, true);
    host.MenusChanged();
}

void WindowLogic::ChoosePort(MidiPort& port, int entry) {
    if (entry < 0 || entry >= port.deviceCount) return;
    port.ClosePort();
    RefreshTrayIcon();
    port.port = entry;
    std::string name;
    const OpenResult result = port.OpenPort(&name);
    if (result != OpenResult::Ok)
        host.MessageBox(OpenFailureMessage(port.direction(), result, name, settings.Language), kProgramTitle,
                        MessageKind::Warning);
    RefreshTrayIcon();
    MarkDeviceMenus();
    SaveSettings();
}

void WindowLogic::ChooseMidiIn(int entry) {
    if (portIn_) ChoosePort(*portIn_, entry);
}

void WindowLogic::ChooseMidiOut(int entry) {
    if (portOut_) ChoosePort(*portOut_, entry);
}

void WindowLogic::ShowStatistics() {
    const auto extent = [](const Bitmap& b) { return PictureExtent{b.width, b.height}; };
    const PagePictureExtents pictures{extent(view.pageBackground), extent(view.viewBackground),
                                      extent(view.frameBuffer)};
    host.MessageBox(StatisticsText(doc, settings.MixerPath, pictures, settings.Language),
                    StatisticsCaption(settings.Language), MessageKind::Information);
}

void WindowLogic::ToggleDebug() {
    settings.Debug = !settings.Debug;
    if (MenuItem* item = FindMenuItem(menu, "Menu_Debug")) item->checked = settings.Debug;
    host.MenusChanged();
}

void WindowLogic::ExitProgram() { host.CloseWindow(); }

DumpOutlets WindowLogic::Outlets() {
    DumpOutlets outlets;
    outlets.out = midiOut_;
    outlets.log = ActiveDebugLog();
    outlets.eventDelayMs = settings.EventDelay;
    outlets.pump = [this] { host.PumpMidiNotifications(); };
    outlets.busyCursor = [this](bool busy) { host.SetCursor(busy ? CursorShape::Hourglass : CursorShape::Default); };
    outlets.repaint = [this] { RepaintPage(); };
    return outlets;
}

void WindowLogic::RandomizePage() { varnox::RandomizePage(doc, random_, dumpBusy, Outlets()); }

void WindowLogic::ZeroPage() {
    ZeroAll(doc);
    RepaintPage();
}

void WindowLogic::ResetPage() { varnox::ResetPage(doc, dumpBusy, Outlets()); }

void WindowLogic::SendTotalDump() { DumpAll(doc, dumpBusy, Outlets()); }

void WindowLogic::SendPageDump() { DumpPage(doc, dumpBusy, Outlets()); }

void WindowLogic::ChannelMenuOpened() {
    const auto looks = ChannelMenuItems(doc);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        MenuItem* item = FindMenuItem(menu, "Menu_Channel" + std::to_string(ch + 1));
        if (!item) continue;
        item->enabled = looks[static_cast<size_t>(ch)].enabled;
        item->checked = looks[static_cast<size_t>(ch)].checked;
        item->bold = looks[static_cast<size_t>(ch)].bold;
    }
    host.MenusChanged();
}

void WindowLogic::ChooseChannel(int channel) {
    if (channel < 0 || channel >= kChannelCount) return;
    ChannelChosen(doc, channel, midiOut_, ActiveDebugLog());
    RepaintPage();
}

void WindowLogic::GoToPage(int page) { ShowPage(page); }

void WindowLogic::OpenHelpEntry(int entry) {
    if (entry < 0 || entry >= doc.helpCount()) return;
    host.OpenUrl(doc.helps[static_cast<size_t>(entry)].target);
}

void WindowLogic::OpenWebPage() { host.OpenUrl(kProgramWebPage); }

void WindowLogic::OpenAuthorPage() { host.OpenUrl(kAuthorWebPage); }

void WindowLogic::ShowAbout() {
    host.MessageBox(Caption(CaptionId::AboutText, settings.Language),
                    Caption(CaptionId::AboutCaption, settings.Language), MessageKind::Information);
}

}  // namespace varnox
