// The main menu's commands: the menu model's opening and click events, the device menus,
// the page and channel menus, the bulk actions, Help, the web links and the About box.
#include "app/Form1.h"
#include "engine/BulkChannelMenu.h"
#include "engine/BulkZero.h"
#include "engine/Channel.h"
#include "engine/LoadMixer.h"
#include "midi/Midi.h"
#include "midifile/Statistics.h"
#include "snapshot/DumpActions.h"

namespace varnox {

// Runs the refresh handler for the submenu whose name is given, so its check marks or item states
// are current before it shows. Any other name does nothing.
void TForm1::MenuOpened(std::string_view menuName) {
    if (menuName == "MixerMain")
        MixerMainClick();
    else if (menuName == "SnapshotMain")
        SnapshotMainClick();
    else if (menuName == "Menu_Midi_Channels")
        Menu_Midi_ChannelsClick();
}

// Sends a clicked item's command to its handler. `index` carries the item's own index (device
// entry, quick slot, channel, page or help entry) and the other commands ignore it. None does
// nothing; it is the command of items that only open a submenu.
void TForm1::MenuClick(MenuCommand command, int index) {
    using enum MenuCommand;
    switch (command) {
        case None: break;
        case OpenMixer: Menu_OpenMixerClick(); break;
        case Reload: Menu_ReloadClick(); break;
        case AlwaysFullScreen: Menu_AlwaysFullScreenClick(); break;
        case MidiIn: Menu_MidiInClick(index); break;
        case MidiOut: Menu_MidiOutClick(index); break;
        case Statistics: Statistics1Click(); break;
        case Debug: Menu_DebugClick(); break;
        case Monitor: Menu_MonitorClick(); break;
        case Exit: Menu_ExitClick(); break;
        case LoadSnap: Menu_Load_SnapClick(); break;
        case SaveSnap: Menu_Save_SnapClick(); break;
        case QuickSlot: RecallQuickSlot(index); break;
        case Store: Menu_ZapiszClick(); break;
        case Random: Menu_RandomClick(); break;
        case Zero: Menu_ZeroClick(); break;
        case Reset: Menu_ResetClick(); break;
        case MidiImport: Menu_Midi_ImportClick(); break;
        case MidiExport: Menu_Midi_ExportClick(); break;
        case Dump: Menu_DumpClick(); break;
        case PageDump: Menu_PageDumpClick(); break;
        case Channel: Menu_Channel1Click(index); break;
        case Page: Menu_Page1Click(index); break;
        case HelpEntry: HelpEntryClick(index); break;
        case WebPage: Menu_WWWClick(); break;
        case AuthorPage: Menu_AuthorClick(); break;
        case About: Menu_AboutClick(); break;
    }
}

// Runs each time the Mixer menu opens. It copies three settings flags into their items' check
// marks and then has the host rebuild the menu bar from the model. An item missing from the model
// is skipped.
void TForm1::MixerMainClick() {
    if (MenuItem* item = FindMenuItem(menu, "Menu_AlwaysFullScreen")) item->checked = settings.AlwaysFullScreen != 0;
    if (MenuItem* item = FindMenuItem(menu, "Menu_Debug")) item->checked = settings.Debug;
    if (MenuItem* item = FindMenuItem(menu, "Menu_Monitor")) item->checked = settings.MidiMonitor != 0;
    host.MenusChanged();
}

void TForm1::Menu_AlwaysFullScreenClick() {
    // Takes effect at the next start.
    settings.AlwaysFullScreen = settings.AlwaysFullScreen ? 0 : 1;
    if (MenuItem* item = FindMenuItem(menu, "Menu_AlwaysFullScreen")) item->checked = settings.AlwaysFullScreen != 0;
    host.MenusChanged();
}

// In each device menu, the entry whose index equals the open port's number is marked. When there
// is no port object, entry 0 is marked.
void TForm1::MarkDeviceMenus() {
    if (MenuItem* in = FindMenuItem(menu, "Menu_MidiIn")) MarkDeviceMenu(*in, portIn_ ? portIn_->port : 0, false);
    if (MenuItem* out = FindMenuItem(menu, "Menu_MidiOut")) MarkDeviceMenu(*out, portOut_ ? portOut_->port : 0, true);
    host.MenusChanged();
}

// Entries outside 0..deviceCount-1 are ignored. The current port is closed first and the tray icon
// is refreshed to show that, then the chosen device is opened. If opening fails, a warning gives
// the direction, the reason and `name`, but `port.port` keeps the new entry. The menus are
// re-marked and the settings saved whether or not the open succeeded.
void TForm1::ChoosePort(MIDI& port, int entry) {
    if (entry < 0 || entry >= port.deviceCount) return;
    port.ClosePort();
    RefreshTrayIcon();
    port.port = entry;
    std::string name;
    // `name` is handed to OpenPort by address and then used in the failure message.
    const OpenResult result = port.OpenPort(&name);
    if (result != OpenResult::Ok)
        host.MessageBox(OpenFailureMessage(port.direction(), result, name, settings.Language), kProgramTitle,
                        MessageKind::Warning);
    RefreshTrayIcon();
    MarkDeviceMenus();
    SaveSettings();
}

// Does nothing when the form has no input port object.
void TForm1::Menu_MidiInClick(int entry) {
    if (portIn_) ChoosePort(*portIn_, entry);
}

void TForm1::Menu_MidiOutClick(int entry) {
    if (portOut_) ChoosePort(*portOut_, entry);
}

// Collects the width and height of the page background, the view background and the frame buffer.
// It shows them with the document's statistics in an information box, in the current language.
void TForm1::Statistics1Click() {
    const auto extent = [](const Bitmap& b) { return PictureExtent{b.width, b.height}; };
    const PagePictureExtents pictures{extent(view.pageBackground), extent(view.viewBackground),
                                      extent(view.frameBuffer)};
    host.MessageBox(StatisticsText(doc, settings.MixerPath, pictures, settings.Language),
                    StatisticsCaption(settings.Language), MessageKind::Information);
}

// Debug is a bool here and is negated. The other flags are integers flipped between 0 and 1.
void TForm1::Menu_DebugClick() {
    settings.Debug = !settings.Debug;
    if (MenuItem* item = FindMenuItem(menu, "Menu_Debug")) item->checked = settings.Debug;
    host.MenusChanged();
}

void TForm1::Menu_ExitClick() { host.CloseWindow(); }

// Bundles what a dump needs: the MIDI output, the debug log when one is active, and the event
// delay from settings. It also holds callbacks that pump pending MIDI notifications, show the
// hourglass while busy and repaint the page. The callbacks capture `this`, so the outlets must not
// be kept beyond the form's life.
DumpOutlets TForm1::Outlets() {
    DumpOutlets outlets;
    outlets.out = midiOut_;
    outlets.log = ActiveDebugLog();
    outlets.eventDelayMs = settings.EventDelay;
    outlets.pump = [this] { host.PumpMidiNotifications(); };
    outlets.busyCursor = [this](bool busy) { host.SetCursor(busy ? CursorShape::Hourglass : CursorShape::Default); };
    outlets.repaint = [this] { RepaintPage(); };
    return outlets;
}

// The form's own random_ generator supplies the values. The dumpBusy flag is passed to this and
// the other bulk actions below.
void TForm1::Menu_RandomClick() { RandomizePage(doc, random_, dumpBusy, Outlets()); }

// It is given no outlets or busy flag, only the document. The page is repainted afterwards to show
// the new values.
void TForm1::Menu_ZeroClick() {
    ZeroAll(doc);
    RepaintPage();
}

void TForm1::Menu_ResetClick() { ResetPage(doc, dumpBusy, Outlets()); }

void TForm1::Menu_DumpClick() { DumpAll(doc, dumpBusy, Outlets()); }

void TForm1::Menu_PageDumpClick() { DumpPage(doc, dumpBusy, Outlets()); }

// ChannelMenuOpened computes one look per channel. Item names are 1-based while the loop index is
// 0-based, so ch 0 updates "Menu_Channel1". A channel whose item is missing is skipped.
void TForm1::Menu_Midi_ChannelsClick() {
    const auto looks = ChannelMenuOpened(doc);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        MenuItem* item = FindMenuItem(menu, "Menu_Channel" + std::to_string(ch + 1));
        if (!item) continue;
        item->enabled = looks[static_cast<size_t>(ch)].enabled;
        item->checked = looks[static_cast<size_t>(ch)].checked;
        item->bold = looks[static_cast<size_t>(ch)].bold;
    }
    host.MenusChanged();
}

// Channels outside 0..kChannelCount-1 are ignored. The choice goes to the engine with the MIDI
// output and debug log, and the page is repainted afterwards.
void TForm1::Menu_Channel1Click(int channel) {
    if (channel < 0 || channel >= kChannelCount) return;
    ChannelChosen(doc, channel, midiOut_, ActiveDebugLog());
    RepaintPage();
}

void TForm1::Menu_Page1Click(int page) { ShowPage(page); }

// Entries outside 0..helpCount()-1 are ignored. Otherwise the entry's target is opened through the
// host.
void TForm1::HelpEntryClick(int entry) {
    if (entry < 0 || entry >= doc.helpCount()) return;
    host.OpenUrl(doc.helps[static_cast<size_t>(entry)].target);
}

void TForm1::Menu_WWWClick() { host.OpenUrl(kProgramWebPage); }

void TForm1::Menu_AuthorClick() { host.OpenUrl(kAuthorWebPage); }

// Both the text and the caption follow the current language.
void TForm1::Menu_AboutClick() {
    host.MessageBox(Caption(CaptionId::AboutText, settings.Language), Caption(CaptionId::AboutCaption, settings.Language),
                    MessageKind::Information);
}

}  // namespace varnox
