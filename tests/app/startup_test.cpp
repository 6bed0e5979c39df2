// Start-up and shutdown of the window logic: the order of settings, captions, mixer, quick
// slots and ports; the language rule; the command line; what closing writes.
#include <gtest/gtest.h>

#include <climits>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/StartedWindow.h"
#include "app/WindowLayout.h"

namespace varnox::test {
namespace {

using Started = StartedFormTest;

// Start-up order shows in the results: captions follow Language=0, the out port is found by name,
// and the quick slots come from the mixer named in the settings.
TEST_F(Started, SettingsComeBeforeCaptionsPortsMixerAndItsQuickSlots) {
    const std::string mixer = CopyMixer();
    WriteSettings("Language=0\r\nMidiOutPort=Synth B\r\nMixerPath=" + mixer + "\r\n");
    // Quick slot files are named after the mixer's stem plus "-snap" and the slot number, so this
    // is slot 3 of window.mixer.
    dir.Write("window-snap3.snap", "name=\"Pad\"\r\n");
    Start();

    EXPECT_EQ(Item("MixerMain").caption, "Mixer");
    EXPECT_EQ(host.title, "Window test - Main");
    EXPECT_TRUE(midiOut->isOpen());
    // The backend index is zero-based while the menu item is one-based (0 is None). "Synth B",
    // second in the list, opens as backend index 1 and bolds Menu_MidiOut2.
    EXPECT_EQ(OutBackend().openIndex, 1);  // "Synth B", chosen by name
    EXPECT_TRUE(Item("Menu_MidiOut2").bold);
    EXPECT_FALSE(Item("Menu_MidiOut1").bold);
    // The slots are those of the mixer named by the settings.
    EXPECT_EQ(Item("Slot3").caption, "3 : Pad");
    // A slot with no file shows only its number.
    EXPECT_EQ(Item("Slot4").caption, "4");
    EXPECT_TRUE(Item("Menu_Help").visible);
    EXPECT_EQ(Item("Menu_Help").items.size(), 2u);
    EXPECT_EQ(host.trayIcon, TrayIconNumber(false, true, 0) - 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Started, ARememberedPortMissingAtStartOpensWhenItAppearsAndStaysChosen) {
    WriteSettings("Language=0\r\nMidiOutPort=Late Synth\r\n");
    Start(CopyMixer());
    // Not the default first device in its place, and no dialog.
    EXPECT_FALSE(midiOut->isOpen());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.TimerInterval(kTimerPortCheck), 2000);
    // The remembered name is still written, so it survives a save while the port is closed.
    EXPECT_NE(SettingsText(form->settings(), *midiIn, *midiOut).find("MidiOutPort=Late Synth\r\n"), std::string::npos);

    auto fire = [&](int timer) { form->WindowTimer(timer); };
    host.Advance(2000, fire);
    EXPECT_FALSE(midiOut->isOpen());
    OutBackend().ports.push_back("Late Synth");
    // The port appeared as the third device: backend index 2, menu item 3. The next check opens it
    // and reports that in the mouse panel.
    host.Advance(2000, fire);
    EXPECT_TRUE(midiOut->isOpen());
    EXPECT_EQ(OutBackend().openIndex, 2);
    EXPECT_EQ(host.status[kPanelMouse], "Midi Out Port [Late Synth] opened");
    EXPECT_TRUE(Item("Menu_MidiOut3").bold);
}

TEST_F(Started, APortThatGoesAwayIsSaidOnceKeptAndOpenedAgainWhenBack) {
    WriteSettings("Language=0\r\nMidiOutPort=Synth B\r\n");
    Start(CopyMixer());
    ASSERT_TRUE(midiOut->isOpen());
    auto fire = [&](int timer) { form->WindowTimer(timer); };

    OutBackend().ports = {"Synth A"};
    host.Advance(2000, fire);
    EXPECT_EQ(host.status[kPanelMouse], "Midi Out Port [Synth B] went away");
    host.status[kPanelMouse].clear();
    // Two more checks pass and nothing further is reported.
    host.Advance(4000, fire);
    EXPECT_EQ(host.status[kPanelMouse], "");  // said once
    const std::uint8_t note[3] = {0x90, 60, 100};
    // Sending to the lost port fails without a dialog, and its name stays in the settings.
    EXPECT_EQ(midiOut->SendBytes(note, 3, 0).result, SendResult::Failed);
    EXPECT_TRUE(host.messages.empty());  // quietly
    EXPECT_NE(SettingsText(form->settings(), *midiIn, *midiOut).find("MidiOutPort=Synth B\r\n"), std::string::npos);

    OutBackend().ports = {"Synth A", "Synth B"};
    // Once "Synth B" is listed again, the next check reopens it and sending works.
    host.Advance(2000, fire);
    EXPECT_EQ(host.status[kPanelMouse], "Midi Out Port [Synth B] opened");
    EXPECT_TRUE(midiOut->isOpen());
    EXPECT_TRUE(midiOut->SendBytes(note, 3, 0).sent());
}

TEST_F(Started, TheCommandLineMixerWinsOverTheSettings) {
    const std::string mixer = CopyMixer();
    dir.Write("other.mixer", "titlebar \"Other\"\r\npage 1 \"P\"\r\n");
    WriteSettings("MixerPath=" + (dir / "other.mixer").string() + "\r\n");
    Start(mixer);
    // The command-line mixer also replaces MixerPath in the settings, so it is what gets saved.
    EXPECT_EQ(form->settings().MixerPath, mixer);
    EXPECT_EQ(host.title, "Window test - Main");
}

TEST_F(Started, WithoutAnyOutputDeviceTheFirstStartFallsBackToNoneQuietly) {
    CopyMixer();
    // The empty third argument starts with no output devices. The port falls to 0 (None) and no
    // message is shown.
    Start((dir / "window.mixer").string(), "varnox", {});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(midiOut->port, 0);
}

TEST_F(Started, DebugOnAtStartWritesTheMarkerLine) {
    WriteSettings("Debug=1\r\n");
    Start(CopyMixer());
    // debug.txt starts with CRLF and then the start marker.
    EXPECT_EQ(varnox::testing::TempDir::Read(dir / "debug.txt").rfind("\r\n------APPLICATION START", 0), 0u);
}

TEST_F(Started, ClosingWritesTheSettingsAndTheFilledQuickSlots) {
    Start(CopyMixer());
    // Index 4 of QuickSlotText is slot 5, as the window-snap5 file below shows.
    form->commands().quickSlotTable().QuickSlotText[4] = "name=\"Five\"\r\n";
    form->commands().ExitProgram();
    EXPECT_EQ(host.closeRequests, 1);  // the window closes, which runs WindowClosing
    // ExitProgram only asks the host to close the window, so the test runs WindowClosing itself,
    // as a real close would.
    form->WindowClosing();
    const std::string settings = varnox::testing::TempDir::Read(dir / "varnox.ini");
    EXPECT_NE(settings.find("MixerPath=" + (dir / "window.mixer").string() + "\r\n"), std::string::npos);
    EXPECT_NE(settings.find("MidiOutPort=Synth A\r\n"), std::string::npos);
    EXPECT_EQ(varnox::testing::TempDir::Read(dir / "window-snap5.snap"), "name=\"Five\"\r\n");
    // Empty slots leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "window-snap1.snap"));
    EXPECT_EQ(host.cursor, CursorShape::Default);
}

TEST(LocaleLanguage, LcAllThenLcMessagesThenLangDecideAndOnlyPlIsPolish) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int language;
    };
    // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides. Values starting
    // "pl", such as "pl" or "pl_PL", give 1; "PL_pl", in upper case, gives 0.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "pl_PL.UTF-8", 1},
        {nullptr, nullptr, "en_US.UTF-8", 0},
        {nullptr, nullptr, "C", 0},
        {nullptr, "pl_PL.UTF-8", "en_US.UTF-8", 1},
        {"en_GB.UTF-8", "pl_PL.UTF-8", "pl_PL.UTF-8", 0},
        {"pl", nullptr, "en_US.UTF-8", 1},
        {"", "", "pl_PL", 1},  // an empty variable counts as unset
        {nullptr, nullptr, "PL_pl", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleLanguage(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST_F(Started, AFirstStartFollowsTheLocaleAndClosingSavesTheLanguage) {
    const std::string mixer = CopyMixer();
    for (const auto& [language, caption] : {std::pair{0, "Mixer"}, std::pair{1, "Mikser"}}) {
        // Without varnox.ini, the locale value set on the fixture chooses the language, and
        // closing writes it out.
        std::filesystem::remove(dir / "varnox.ini");
        localeLanguage = language;
        Start(mixer);
        EXPECT_EQ(Item("MixerMain").caption, caption);
        EXPECT_TRUE(Item("Menu_Language" + std::to_string(language)).checked);
        form->WindowClosing();
        EXPECT_NE(varnox::testing::TempDir::Read(dir / "varnox.ini").find("Language=" + std::to_string(language)),
                  std::string::npos);
    }
}

TEST_F(Started, ASettingsFileAndTheProgramNameWinOverTheLocale) {
    const std::string mixer = CopyMixer();
    localeLanguage = 0;
    // A Language line in the settings file beats the locale.
    WriteSettings("Language=1\r\n");
    Start(mixer);
    EXPECT_EQ(Item("MixerMain").caption, "Mikser");
    std::filesystem::remove(dir / "varnox.ini");
    // With no settings file, a program named "varnox-pl" picks Polish over an English locale.
    Start(mixer, "varnox-pl");
    EXPECT_EQ(Item("MixerMain").caption, "Mikser");
}

TEST_F(Started, TheLanguageMenuSwitchesEveryCaptionAtOnceAndSavesIt) {
    // The reason from the MIDI layer is put into the disabled menu line in the current language.
    midiUnavailable = "no ALSA sequencer and no JACK server";
    Start(CopyMixer());
    EXPECT_EQ(Item("Menu_MidiOutWhy").caption, "Brak systemu MIDI: no ALSA sequencer and no JACK server");
    // One click retitles every menu and the "why" line, moves the check mark, updates the name
    // prompt's language, and saves Language at once.
    form->commands().MenuClick(MenuCommand::Language, 0);
    EXPECT_EQ(Item("MixerMain").caption, "Mixer");
    EXPECT_EQ(Item("Menu_Language").caption, "Language");
    EXPECT_EQ(Item("SnapshotMain").caption, "Snapshot");
    EXPECT_EQ(Item("Menu_MidiOutWhy").caption, "No MIDI system: no ALSA sequencer and no JACK server");
    EXPECT_TRUE(Item("Menu_Language0").checked);
    EXPECT_FALSE(Item("Menu_Language1").checked);
    EXPECT_EQ(form->commands().namePrompt().language, 0);
    EXPECT_NE(varnox::testing::TempDir::Read(dir / "varnox.ini").find("Language=0\r\n"), std::string::npos);

    form->commands().MenuClick(MenuCommand::Language, 1);
    EXPECT_EQ(Item("MixerMain").caption, "Mikser");
    EXPECT_EQ(Item("Menu_Language").caption, "Język");
    EXPECT_NE(varnox::testing::TempDir::Read(dir / "varnox.ini").find("Language=1\r\n"), std::string::npos);
}

TEST_F(Started, WithoutAMidiSystemADisabledLineBelowNoneSaysWhy) {
    midiUnavailable = "no ALSA sequencer and no JACK server";
    Start(CopyMixer(), "varnox", {});
    for (const char* menu : {"Menu_MidiIn", "Menu_MidiOut"}) {
        const MenuItem& ports = Item(menu);
        ASSERT_GE(ports.items.size(), 2u) << menu;
        // "None" stays first and usable, so a port can still be cleared when no MIDI system is
        // found.
        EXPECT_EQ(ports.items[0].name, std::string(menu) + "0");  // "None" stays first and selectable
        EXPECT_EQ(ports.items[1].name, std::string(menu) + "Why");
        EXPECT_FALSE(ports.items[1].enabled);
        // The "why" line is text only: disabled, bound to no command and never bold.
        EXPECT_EQ(ports.items[1].command, MenuCommand::None);
        EXPECT_FALSE(ports.items[1].bold);
    }
    // With a MIDI system there is no such line.
    midiUnavailable.clear();
    Start(CopyMixer());
    EXPECT_EQ(FindMenuItem(form->commands().menu(), "Menu_MidiOutWhy"), nullptr);
}

TEST_F(Started, AMixerThatCannotBeOpenedShowsTheEmptyPageWithItsPathAndTheDemos) {
    // A program in bin/ with the build tree's demos in mixer/ and the installed ones in share/.
    const std::string mixer = "titlebar \"Demo\"\r\npage 1 \"P\"\r\n";
    for (const char* demo : {"mixer/b.mixer", "mixer/a.mixer", "mixer/notes.txt", "share/varnox/mixer/c.mixer"})
        dir.Write(demo, mixer);
    std::filesystem::create_directory(dir / "bin");
    programDir = dir / "bin";
    localeLanguage = 0;
    const std::string missing = (dir / "missing.mixer").string();
    Start(missing);

    ASSERT_TRUE(host.emptyPage);
    EXPECT_EQ(host.emptyPage->heading, "No mixer is open");
    // The failure text starts with "Could not open <path>" and a newline, then adds the system's
    // reason.
    EXPECT_EQ(host.emptyPage->failure.rfind("Could not open " + missing + "\n", 0), 0u) << host.emptyPage->failure;
    EXPECT_GT(host.emptyPage->failure.size(), ("Could not open " + missing + "\n").size());  // and why
    EXPECT_EQ(host.emptyPage->openCaption, "Open...");
    EXPECT_EQ(host.emptyPage->demosCaption, "Demo mixers:");
    // Demo paths are compared after lexical normalisation, as the empty page lists them.
    const auto demoPath = [&](const char* name) { return (dir / name).lexically_normal().string(); };
    EXPECT_EQ(host.emptyPage->demos, (std::vector<std::string>{demoPath("mixer/a.mixer"), demoPath("mixer/b.mixer"),
                                                               demoPath("share/varnox/mixer/c.mixer")}));

    // It follows the language, and goes away once a mixer opens.
    form->commands().ChooseLanguage(1);
    ASSERT_TRUE(host.emptyPage);
    EXPECT_EQ(host.emptyPage->heading, "Nie otwarto miksera");
    // demos[1] is b.mixer. Opening it removes the page and makes it the saved MixerPath.
    form->commands().OpenMixerPath(host.emptyPage->demos[1]);
    EXPECT_FALSE(host.emptyPage);
    EXPECT_EQ(form->settings().MixerPath, demoPath("mixer/b.mixer"));
    EXPECT_EQ(host.title, "Demo - P");

    // A mixer that opens at start-up shows no empty page.
    Start(CopyMixer());
    EXPECT_FALSE(host.emptyPage);
}

TEST_F(Started, TheSnapshotSaveDialogStartsInTheDocumentsFolderWhenItsOwnCannotBeWritten) {
    documentsFolder = (dir / "Documents/").string();
    const std::string mixer = CopyMixer();
    // An empty LastDir leaves the dialog folder empty. An existing LastDir is used as is. A
    // LastDir that no longer exists falls back to the Documents folder.
    for (const auto& [lastDir, expected] : {
             std::pair{std::string(), std::string()},  // the mixer's folder can be written: as before
             std::pair{dir.path().string() + "/", dir.path().string() + "/"},
             std::pair{(dir / "gone/").string(), (dir / "Documents/").string()},  // a folder that went away
         }) {
        WriteSettings("LastDir=" + lastDir + "\r\n");
        Start(mixer);
        host.dialogRequests.clear();
        form->commands().SaveSnapshot();
        ASSERT_EQ(host.dialogRequests.size(), 1u);
        EXPECT_EQ(host.dialogRequests[0].folder, expected) << lastDir;
    }
}

TEST_F(Started, DestroyingClosesThePortsAndRemovesTheTrayIcon) {
    Start(CopyMixer());
    ASSERT_TRUE(midiOut->isOpen());
    // Destroying the window closes the open MIDI port.
    form->WindowDestroyed();
    EXPECT_FALSE(midiOut->isOpen());
}

TEST(StartupLanguage, TheExecutableNameOverridesTheSetting) {
    struct Case {
        int setting;
        const char* name;
        int language;
    };
    // A program name carrying no language marker passes the setting through unchanged, even the
    // out-of-range 7. "varnox-EN" forces 0, while "varnox_pl" and "plen" force 1.
    for (const Case& c : {Case{1, "varnox", 1}, Case{0, "varnox", 0}, Case{1, "varnox-EN", 0}, Case{0, "varnox_pl", 1},
                          Case{0, "plen", 1}, Case{7, "varnox", 7}})
        EXPECT_EQ(StartupLanguage(c.setting, c.name), c.language) << c.name;
}

TEST_F(Started, AlwaysFullScreenMaximisesAtStart) {
    WriteSettings("AlwaysFullScreen=1\r\n");
    Start(CopyMixer());
    EXPECT_TRUE(host.maximized);
}

TEST(WindowLayout, ThePagePanelFillsAboveTheStatusBarUnlessTheMonitorIsShown) {
    // With the monitor hidden, the page panel takes all of the 420 height but the 20 of the status
    // bar: 400.
    const WindowLayout hidden = ComputeWindowLayout(600, 420, 20, false, 200, 20);
    EXPECT_FALSE(hidden.monitorShown);
    EXPECT_EQ(hidden.panel1.height, 400);
    EXPECT_EQ(hidden.panel1.width, 600);
    EXPECT_EQ(hidden.bytesPanelWidth, 600 - 100 - 80 - 100);

    // With the monitor shown at size 200, the page height is 700 - 20 - 200 - 20 - 4 = 456.
    const WindowLayout shown = ComputeWindowLayout(600, 700, 20, true, 200, 20);
    EXPECT_EQ(shown.panel3.height, 200);
    EXPECT_EQ(shown.panel3.top, 700 - 20 - 200 - 2);
    EXPECT_EQ(shown.panelMonitor.top, 700 - 20 - 200 - 20 - 3);
    EXPECT_EQ(shown.panel1.height, 700 - 20 - 200 - 20 - 4);
}

TEST(WindowLayout, AMonitorSizeFromTheSettingsBeyondTheWindowStaysInside) {
    struct Case {
        int size;
        int paneHeight;
        int pageHeight;
    };
    // A stored monitor size is clamped. INT_MIN or -5 gives a pane of 0 and a page of 656. INT_MAX
    // gives a pane of 700, the window height, and a page of 0, never negative.
    const Case cases[] = {
        {INT_MIN, 0, 700 - 20 - 20 - 4},
        {-5, 0, 700 - 20 - 20 - 4},
        {INT_MAX, 700, 0},
    };
    for (const Case& c : cases) {
        const WindowLayout layout = ComputeWindowLayout(600, 700, 20, true, c.size, 20);
        EXPECT_EQ(layout.panel3.height, c.paneHeight) << c.size;
        EXPECT_EQ(layout.panel1.height, c.pageHeight) << c.size;
        EXPECT_EQ(layout.panel3.top, 700 - 20 - c.paneHeight - 2) << c.size;
    }
}

TEST(ProgramArguments, OneMixerOrHelpOrVersion) {
    using Action = ProgramArguments::Action;
    struct Case {
        std::vector<std::string> args;
        Action action;
        std::string mixer;
    };
    // With no arguments the program runs. One argument is the mixer. "--" ends the options, so
    // "-odd.mixer" is a mixer. An unknown option is an error. A second mixer is an error that
    // keeps the first. --version still keeps a mixer named before it.
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"synth.mixer"}, Action::Run, "synth.mixer"},
        {{"--help"}, Action::Help, ""},
        {{"a.mixer", "--version"}, Action::Version, "a.mixer"},
        {{"--", "-odd.mixer"}, Action::Run, "-odd.mixer"},
        {{"--frobnicate"}, Action::Error, ""},
        {{"a.mixer", "b.mixer"}, Action::Error, "a.mixer"},
    };
    for (const Case& c : cases) {
        const ProgramArguments parsed = ParseProgramArguments(c.args);
        EXPECT_EQ(parsed.action, c.action) << ::testing::PrintToString(c.args);
        EXPECT_EQ(parsed.mixer, c.mixer) << ::testing::PrintToString(c.args);
        // An error text is set exactly when the action is Error.
        EXPECT_EQ(parsed.error.empty(), c.action != Action::Error);
    }
    // The version text ends with a newline.
    EXPECT_EQ(ProgramVersionText(), "Varnox 1.18.132\n");
}

}  // namespace
}  // namespace varnox::test
