// The main menu: captions in both languages, shortcuts, the device, page, channel and help
// menus, full screen, About, statistics, dialogs and the MIDI file commands.
#include <gtest/gtest.h>

#include "app/Captions.h"
#include "app/StartedWindow.h"

namespace varnox::test {
namespace {

using varnox::testing::TempDir;
using Strings = std::vector<std::string>;

// Looks up each named item in a freshly built menu after captions are set for English (0) and for
// Polish (1), and compares the caption with the matching column of the table. A missing item stops
// that pass at once, because the caption check would dereference it.
TEST(MenuCaptions, BothLanguagesItemByItem) {
    struct Case {
        const char* name;
        const char* english;
        const char* polish;
    };
    // Covers items from every top-level menu and its nested submenus, including separators such as
    // N8 and items such as Menu_Debug and Menu_Channel16 whose caption is the same in both
    // languages.
    const Case cases[] = {
        {"MixerMain", "Mixer", "Mikser"},
        {"Menu_Reload", "Reload", "Przeładuj"},
        {"Menu_AlwaysFullScreen", "Full screen at startup", "Zawsze pełny ekran przy starcie"},
        {"Menu_MidiOut", "MIDI OUT Port", "Port MIDI OUT wyjściowy"},
        {"Menu_Debug", "Debug", "Debug"},
        {"Menu_FollowMidiIn", "Follow MIDI IN", "Śledź MIDI IN"},
        {"Menu_Exit", "Exit", "Wyjście"},
        {"SnapshotMain", "Snapshot", "Migawki"},
        {"Menu_Load_Snap", "Open...", "Otwórz..."},
        {"Menu_Store", "Store", "Zapisz"},
        {"Menu_MidiMain", "Export", "Eksport"},
        {"Menu_Midi_Import", "Import...", "Import..."},
        {"Menu_Dump", "Total Dump (it sends all settings)",
         "Total Dump (wysyła wszystkie ustawienia ze wszystkich stron)"},
        {"Menu_PageDump", "Page Dump (it sends settings from active page)",
         "Page Dump (wysyła ustawienia tylko z aktywnej strony)"},
        {"Menu_Midi_Channels", "Midi Channel", "Kanał Midi"},
        {"Menu_Channel16", "16", "16"},
        {"Page1", "Page", "Strona"},
        {"Menu_Help", "Help", "Pomoc"},
        {"Menu_Author", "Author's web page...", "Strona internetowa autora programu..."},
        {"N8", "-", "-"},
        {"Menu_About", "About...", "O programie..."},
    };
    // Each language gets its own menu from BuildMainMenu, so the English pass leaves nothing
    // behind that the Polish pass could pick up.
    for (int language : {0, 1}) {
        MainMenu menu = BuildMainMenu();
        SetMenuCaptions(menu, language);
        for (const Case& c : cases) {
            const MenuItem* item = FindMenuItem(menu, c.name);
            ASSERT_NE(item, nullptr) << c.name;
            EXPECT_EQ(item->caption, language == 1 ? c.polish : c.english) << c.name;
        }
    }
    // Captions that are not menu items are read through Caption directly. The last check passes
    // language 2 to show that any value other than 1 falls back to English.
    EXPECT_EQ(Caption(CaptionId::Menu_SendMidi, 0), "Dump");
    EXPECT_EQ(Caption(CaptionId::Menu_SendMidi, 1), "Wyślij");
    EXPECT_EQ(Caption(CaptionId::Menu_ClearMonitor, 2), "Clear All");  // anything but 1 is English
}

// Checks the menu built without captions or a started window: the function-key and Ctrl shortcuts,
// the order of the top-level bar, and how many children some submenus hold.
TEST(MenuTree, ShortcutsAndNesting) {
    const MainMenu menu = BuildMainMenu();
    EXPECT_EQ(FindMenuItem(menu, "Menu_OpenMixer")->shortcut, "Ctrl+O");
    EXPECT_EQ(FindMenuItem(menu, "Menu_Reload")->shortcut, "F5");
    EXPECT_EQ(FindMenuItem(menu, "Menu_Monitor")->shortcut, "F4");
    EXPECT_EQ(FindMenuItem(menu, "Menu_Random")->shortcut, "F8");
    EXPECT_EQ(FindMenuItem(menu, "Menu_Reset")->shortcut, "F9");
    Strings bar;
    for (const MenuItem& item : menu.items) bar.push_back(item.name);
    EXPECT_EQ(bar, (Strings{"MixerMain", "SnapshotMain", "Menu_MidiMain", "Menu_Midi_Channels", "Page1", "Menu_Help",
                            "AboutMain"}));
    EXPECT_EQ(menu.items[0].items.back().name, "Menu_Exit");
    // The second top-level menu is the snapshot menu; the channel menu that follows the export
    // menu lists sixteen channels.
    EXPECT_EQ(menu.items[1].items.size(), 20u);
    EXPECT_EQ(menu.items[2].items.back().name, "Menu_PageDump");
    EXPECT_EQ(menu.items[3].items.size(), 16u);
    // Import is built but hidden, while FindMenuItem still finds it.
    EXPECT_FALSE(FindMenuItem(menu, "Menu_Midi_Import")->visible);
    EXPECT_EQ(FindMenuItem(menu, "Page1")->items.size(), 20u);
}

// Every test here starts the window on the copied fixture mixer with English captions. The call to
// Sent() after Start is there so that later Sent() checks see only what the test itself caused,
// and not the start-up output.
class MenuCommands : public StartedFormTest {
protected:
    void SetUp() override {
        WriteSettings("Language=0\r\n");
        Start(CopyMixer());
        Sent();
    }
};

// Toggling only records the wish for the next start: the check mark follows once the Mixer menu is
// reopened, but the window is never maximized now. A second toggle clears both the check mark and
// the stored setting.
TEST_F(MenuCommands, FullScreenTogglesForTheNextStartAndTheCheckFollows) {
    form->commands().ToggleAlwaysFullScreen();
    form->commands().MenuOpened("MixerMain");
    EXPECT_TRUE(Item("Menu_AlwaysFullScreen").checked);
    EXPECT_FALSE(host.maximized);
    form->commands().ToggleAlwaysFullScreen();
    form->commands().MenuOpened("MixerMain");
    EXPECT_FALSE(Item("Menu_AlwaysFullScreen").checked);
    EXPECT_EQ(form->settings().AlwaysFullScreen, 0);
}

// The MIDI OUT submenu holds None plus the two fake ports, so menu index 2 is the second port,
// which is backend index 1. Choosing it opens the port, marks the item bold with the output image
// and writes its name into varnox.ini at once. Choosing index 0, None, closes the port.
TEST_F(MenuCommands, DeviceChoiceReopensMarksAndSaves) {
    EXPECT_EQ(Item("Menu_MidiOut").items.size(), 3u);
    EXPECT_EQ(Item("Menu_MidiOut0").caption, "None");
    EXPECT_EQ(Item("Menu_MidiOut0").image, kImageUnselected);
    form->commands().MenuClick(MenuCommand::MidiOut, 2);
    EXPECT_EQ(OutBackend().openIndex, 1);
    EXPECT_TRUE(Item("Menu_MidiOut2").bold);
    EXPECT_EQ(Item("Menu_MidiOut2").image, kImageOutput);
    EXPECT_NE(TempDir::Read(dir / "varnox.ini").find("MidiOutPort=Synth B\r\n"), std::string::npos);

    form->commands().MenuClick(MenuCommand::MidiOut, 0);
    EXPECT_FALSE(midiOut->isOpen());
    EXPECT_EQ(host.trayIcon, TrayIconNumber(false, false, 0) - 1);
    EXPECT_TRUE(Item("Menu_MidiOut0").bold);
}

// Opening a port menu lists the backend's ports again.
TEST_F(MenuCommands, PortMenusListThePortsAgainEachTimeTheyOpen) {
    const auto captions = [this](const std::string& menu) {
        Strings all;
        for (const MenuItem& item : Item(menu).items) all.push_back(item.caption);
        return all;
    };
    ASSERT_TRUE(midiOut->isOpen());
    ASSERT_EQ(midiOut->port, 1);  // Synth A
    // A synth switched on after start-up, listed before the open port: the open port stays
    // marked where it is now.
    OutBackend().ports = {"Synth Z", "Synth A", "Synth B"};
    // Synth A moves from index 1 to index 2 while it stays open, so the bold mark and
    // midiOut->port follow the name rather than the old index.
    form->commands().MenuOpened("Menu_MidiOut");
    EXPECT_EQ(captions("Menu_MidiOut"), (Strings{"None", "Synth Z", "Synth A", "Synth B"}));
    EXPECT_TRUE(Item("Menu_MidiOut2").bold);
    EXPECT_EQ(midiOut->port, 2);
    // Menu index 1 is now Synth Z, which is backend index 0.
    form->commands().MenuClick(MenuCommand::MidiOut, 1);
    EXPECT_EQ(OutBackend().openIndex, 0);
    EXPECT_NE(TempDir::Read(dir / "varnox.ini").find("MidiOutPort=Synth Z\r\n"), std::string::npos);

    // The chosen port unplugged: the menu marks None, and the port check says it went away.
    OutBackend().ports = {"Synth A"};
    // When the open port's name is no longer listed, None is marked. The periodic port check, run
    // here by advancing the fake clock one interval, reports the loss in the status bar.
    form->commands().MenuOpened("Menu_MidiOut");
    EXPECT_EQ(captions("Menu_MidiOut"), (Strings{"None", "Synth A"}));
    EXPECT_TRUE(Item("Menu_MidiOut0").bold);
    host.Advance(kPortCheckIntervalMs, [this](int timer) { form->TimerFired(timer); });
    EXPECT_EQ(host.status[kPanelMouse], "Midi Out Port [Synth Z] went away");

    // The input menu is rebuilt from its own backend in the same way; no input port is open, so
    // None is marked.
    auto& in = *static_cast<FakeMidiBackend*>(midiIn->backend());
    in.ports = {"Keys", "Pads"};
    form->commands().MenuOpened("Menu_MidiIn");
    EXPECT_EQ(captions("Menu_MidiIn"), (Strings{"None", "Keys", "Pads"}));
    EXPECT_TRUE(Item("Menu_MidiIn0").bold);
}

// A port that reports Busy on open gives one message box naming the port, and the output falls
// back to None (port 0).
TEST_F(MenuCommands, ABusyDeviceIsReportedAndFallsBackToNone) {
    OutBackend().nextOpen = OpenResult::Busy;
    form->commands().ChooseMidiOut(2);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Midi Out Port [Synth B] is busy");
    EXPECT_EQ(midiOut->port, 0);
}

// Help entries come from the loaded mixer. Entry 7 does not exist and is ignored, so only the URL
// of entry 1 is opened. The author's page is always kProgramWebPage.
TEST_F(MenuCommands, HelpEntriesOpenTheirTargets) {
    ASSERT_TRUE(Item("Menu_Help").visible);
    EXPECT_EQ(Item("Help1").caption, "Guide");
    form->commands().MenuClick(MenuCommand::HelpEntry, 1);
    form->commands().MenuClick(MenuCommand::HelpEntry, 7);  // no such entry
    EXPECT_EQ(host.urls, Strings({"https://varnox.example.org/guide"}));
    form->commands().OpenWebPage();
    EXPECT_EQ(host.urls.back(), kProgramWebPage);
}

// After opening a mixer without help entries, the help menu is emptied and hidden. The title takes
// the new page's name, and the open dialog's title, filter and default suffix are fixed.
TEST_F(MenuCommands, AMixerWithoutHelpHidesTheHelpMenu) {
    dir.Write("plain.mixer", "page 1 \"Only\"\r\n");
    host.dialogAnswer = (dir / "plain.mixer").string();
    form->commands().OpenMixerFile();
    EXPECT_FALSE(Item("Menu_Help").visible);
    EXPECT_TRUE(Item("Menu_Help").items.empty());
    EXPECT_EQ(host.title, "Varnox 1.18 - Only");
    EXPECT_EQ(form->settings().MixerPath, host.dialogAnswer);
    ASSERT_EQ(host.dialogRequests.size(), 1u);
    EXPECT_EQ(host.dialogRequests[0].title, "Open mixer file");
    EXPECT_EQ(host.dialogRequests[0].filter, "Mixer file (*.mixer)|*.mixer");
    EXPECT_EQ(host.dialogRequests[0].defaultSuffix, "mixer");
    // The settings written on the way still name the previous mixer.
    EXPECT_NE(TempDir::Read(dir / "varnox.ini").find("window.mixer"), std::string::npos);
}

// A page with a name gets an enabled item showing that name. A page without one shows only its
// number and is disabled.
TEST_F(MenuCommands, PageMenusShowNamedPagesOnly) {
    EXPECT_TRUE(Item("Menu_Page1").enabled);
    EXPECT_EQ(Item("Menu_Page1").caption, "Main");
    EXPECT_FALSE(Item("Menu_Page2").enabled);
    EXPECT_EQ(Item("Menu_Page2").caption, "2");
}

// The fixture mixer has no channel-marked controls, so channel items stay disabled and unchecked
// even after the menu opens.
TEST_F(MenuCommands, ChannelItemsAreDisabledWithoutChannelMarks) {
    form->commands().MenuOpened("Menu_Midi_Channels");
    EXPECT_FALSE(Item("Menu_Channel1").enabled);
    EXPECT_FALSE(Item("Menu_Channel1").checked);
}

// The About box carries the full version string; the statistics box counts the mixer's controls,
// one in the fixture.
TEST_F(MenuCommands, AboutAndStatisticsBoxes) {
    form->commands().ShowAbout();
    form->commands().ShowStatistics();
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(host.messageCaptions[0], "About");
    EXPECT_NE(host.messages[0].find("1.18.132"), std::string::npos);
    EXPECT_EQ(host.messageCaptions[1], "Varnox 1.18 : Statistics");
    EXPECT_NE(host.messages[1].find("Items: 1 "), std::string::npos);
}

// Two controls share the identifier #a. Loading still succeeds, but one message box whose text
// begins with the conflict notice is shown, with caption "Varnox". rfind(..., 0) == 0 tests for a
// prefix.
TEST_F(MenuCommands, DuplicateIdentifiersAreReportedOnLoad) {
    dir.Write("twice.mixer",
              "page 1 \"P\"\r\nfader:\r\n#a fader 1 1 ctrl B0 07 0:127\r\n#a fader 9 1 ctrl B0 08 0:127\r\n");
    host.dialogAnswer = (dir / "twice.mixer").string();
    form->commands().OpenMixerFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("Conflict in numbers of Object's ID:", 0), 0u);
    EXPECT_EQ(host.messageCaptions[0], "Varnox");
}

// Reloading parses the file again, so a changed control value returns to 0, while quick-slot text
// survives and the current page's name stays in the title.
TEST_F(MenuCommands, ReloadKeepsThePageAndTheQuickSlots) {
    form->commands().quickSlotTable().QuickSlotText[0] = "name=\"Kept\"\r\n";
    form->doc().items.front().value = 777;
    form->commands().ReloadMixer();
    EXPECT_EQ(form->doc().items.front().value, 0);
    EXPECT_EQ(form->commands().quickSlotTable().QuickSlotText[0], "name=\"Kept\"\r\n");
    EXPECT_EQ(host.title, "Window test - Main");
}

// Value 50000 is exported as one control change. The size in the confirmation message is the
// file's real size.
TEST_F(MenuCommands, ExportWritesTheFileAndSaysHowBig) {
    form->doc().items.front().value = 50000;
    host.dialogAnswer = (dir / "state.mid").string();
    form->commands().ExportMidiFile();
    EXPECT_EQ(host.dialogRequests.back().title, "Export to midi");
    EXPECT_EQ(host.dialogRequests.back().defaultSuffix, "mid");
    const std::string file = TempDir::Read(dir / "state.mid");
    EXPECT_EQ(file.size(), 54u);  // 46 header bytes, one control change, end of track
    EXPECT_EQ(host.messages.back(), "Saved to " + host.dialogAnswer + " (54 bytes)");
}

// The target folder does not exist, so writing fails and the message starts with "Could not save"
// and the path instead of reporting a save.
TEST_F(MenuCommands, AnExportThatCannotBeWrittenIsReportedAsAFailure) {
    host.dialogAnswer = (dir / "missing" / "state.mid").string();
    form->commands().ExportMidiFile();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("Could not save " + host.dialogAnswer, 0), 0u);
}

// The imported file carries one control change for the fixture's fader. After import, a total dump
// sends that fader's message, and it is the only thing sent.
TEST_F(MenuCommands, ImportSetsTheFaderAndSendsATotalDump) {
    const std::string smf = std::string("MThd\0\0\0\6\0\0\0\1\0\x78", 14) + std::string("MTrk\0\0\0\x08", 8) +
                            std::string("\x00\xB0\x07\x40\x78\xFF\x2F\x00", 8);
    host.dialogAnswer = dir.Write("in.mid", smf).string();
    form->commands().ImportMidiFile();
    EXPECT_EQ(host.dialogRequests.back().title, "Import from midi");
    EXPECT_EQ(Sent(), Strings({"B0 07 40"}));
}

// Neither a missing file nor a folder named like a MIDI file can be read. Each must send nothing
// and leave the cursor at its default shape.
TEST_F(MenuCommands, AnImportThatCannotBeReadSendsNothing) {
    std::filesystem::create_directories(dir / "folder.mid");
    for (const char* name : {"missing.mid", "folder.mid"}) {
        host.dialogAnswer = (dir / name).string();
        form->commands().ImportMidiFile();
        EXPECT_TRUE(Sent().empty()) << name;
        EXPECT_EQ(host.cursor, CursorShape::Default) << name;
    }
}

// Exit only asks the host to close the window once; closing is left to the host.
TEST_F(MenuCommands, ExitAsksTheWindowToClose) {
    form->commands().MenuClick(MenuCommand::Exit, 0);
    EXPECT_EQ(host.closeRequests, 1);
}

}  // namespace
}  // namespace varnox::test
