// What the window says when its settings or a port cannot be kept as asked: a failed save and
// a read-only varnox.ini are said in the status bar, and a port that fails to open keeps the
// user's choice and gives the system's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/StartedWindow.h"
#include "base/AtomicFile.h"

namespace varnox::test {
namespace {

using testing::TempDir;

class SettingsSaveTest : public StartedFormTest {};

TEST_F(SettingsSaveTest, ASaveThatFailsIsSaidInTheStatusBarAndTheOldFileStays) {
    WriteSettings("Language=0\r\nEventDelay=5\r\n");
    Start(CopyMixer());
    const std::string before = TempDir::Read(dir / "varnox.ini");
    form->settings().EventDelay = 44;
    SetAtomicWriteFailureAfter(20);  // as a full disk would
    form->SaveSettings();
    SetAtomicWriteFailureAfter(-1);
    EXPECT_EQ(host.status[kPanelBytes].rfind("Settings not saved: ", 0), 0u) << host.status[kPanelBytes];
    EXPECT_GT(host.status[kPanelBytes].size(), std::string("Settings not saved: ").size());  // with the reason
    EXPECT_EQ(TempDir::Read(dir / "varnox.ini"), before);

    host.status[kPanelBytes].clear();
    form->SaveSettings();  // a save that works says nothing
    EXPECT_EQ(host.status[kPanelBytes], "");
    EXPECT_NE(TempDir::Read(dir / "varnox.ini").find("EventDelay=44\r\n"), std::string::npos);
}

TEST_F(SettingsSaveTest, AReadOnlySettingsFileIsUsedLeftAsItIsAndSaidOnce) {
    const std::string text = "Language=1\r\nEventDelay=5\r\nMidiMonitor=0\r\n";
    WriteSettings(text);
    namespace fs = std::filesystem;
    fs::permissions(dir / "varnox.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Start(CopyMixer());
    EXPECT_EQ(form->settings().EventDelay, 5);  // used
    EXPECT_EQ(host.status[kPanelBytes],
              "varnox.ini jest tylko do odczytu: ustawienia są używane, zmiany nie są zapisywane");
    const int repaints = host.statusRepaints;

    host.status[kPanelBytes].clear();
    form->monitor().ToggleMonitor();  // a change that saves the settings
    form->commands().ChooseMidiOut(2);
    form->WindowClosing();
    EXPECT_EQ(TempDir::Read(dir / "varnox.ini"), text);  // not written, not replaced
    EXPECT_EQ(fs::status(dir / "varnox.ini").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(host.status[kPanelBytes], "");  // said once only
    EXPECT_EQ(host.statusRepaints, repaints);
    EXPECT_EQ(Caption(CaptionId::SettingsReadOnly, 0),
              "varnox.ini is read-only: its settings are used, changes are not saved");
}

TEST_F(SettingsSaveTest, AFailedOpenKeepsTheChosenPortByNameAndGivesTheSystemsReason) {
    WriteSettings("Language=0\r\nMidiOutPort=Synth A\r\n");
    Start(CopyMixer());
    ASSERT_TRUE(midiOut->isOpen());
    host.messages.clear();

    OutBackend().serverGone = true;  // the server went away; choosing again fails
    form->commands().ChooseMidiOut(2);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Midi Out Port [Synth B] - the server went away");
    EXPECT_EQ(midiOut->port, 0);
    EXPECT_NE(TempDir::Read(dir / "varnox.ini").find("MidiOutPort=Synth B\r\n"), std::string::npos);
    form->WindowClosing();
    EXPECT_EQ(TempDir::Read(dir / "varnox.ini").find("MidiOutPort=None"), std::string::npos);
}

}  // namespace
}  // namespace varnox::test
