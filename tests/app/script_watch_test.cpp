// The script author's loop in the window: the problem count in the status bar, the list with
// Copy, and the reload when the script or a picture of it is saved.
#include <gtest/gtest.h>

#include "app/Captions.h"
#include "app/StartedWindow.h"

namespace varnox::test {
namespace {

using varnox::testing::TempDir;

// The script that yields no problems: one page, one fader line whose item id is "#vol". Tests that
// expect an empty problem count start from it.
constexpr const char* kGood = "page 1 \"Main\"\r\nfader:\r\n#vol fader 10 10 ctrl B0 7 0:127\r\n";
constexpr const char* kTwoMistakes =
    "page 1 \"Main\"\r\nfader:\r\n#vol fadr 10 10\r\n#pan fader 40 10 ctrl B0 10 0:1277\r\n";

// Builds on StartedFormTest, which supplies the temp dir, the fake host and the started form used
// below.
class ScriptWatchTest : public StartedFormTest {
protected:
    // The script and a settings file naming it must exist before Start, because settings are read
    // at start-up. Language=0 makes every expected caption English.
    void StartOn(const std::string& script) {
        dir.Write("my.mixer", script);
        WriteSettings("Language=0\r\nMixerPath=" + (dir / "my.mixer").string() + "\r\n");
        Start();
    }
    // Stands in for the message loop: the fake clock moves on by ms, and each timer that comes due
    // is handed to the window's WindowTimer.
    void FireDueTimers(int64_t ms) {
        host.Advance(ms, [this](int timer) { form->WindowTimer(timer); });
    }
};

TEST_F(ScriptWatchTest, ProblemsAreCountedAndListedWithCopy) {
    StartOn(kTwoMistakes);
    // The count goes to the position panel of the status bar, together with the menu path where
    // the list is found, instead of opening a dialog.
    EXPECT_EQ(host.status[kPanelPosition], "Script problems: 2 (Mixer > Script problems)");
    EXPECT_TRUE(host.messages.empty());  // nothing interrupts the user

    // Makes the fake list dialog act as if the user pressed Copy, so the clipboard can be checked.
    host.textListCopy = true;
    form->commands().MenuClick(MenuCommand::ScriptProblems, 0);
    EXPECT_EQ(host.textListTitle, "Script problems");
    const std::vector<std::string> lines = {
        "3:6: warning: unknown word `fadr` is ignored; did you mean `fader`?",
        "4:29: error: slot `0:1277` runs beyond 0..127, what one 7-bit byte carries: values outside are sent clipped "
        "or wrapped"};
    EXPECT_EQ(host.textList, lines);
    const std::string path = (dir / "my.mixer").string();
    // Copy prefixes each line with the script path and a colon and ends it with CRLF. For example,
    // "/tmp/x/my.mixer:3:6: warning: ...\r\n".
    EXPECT_EQ(host.clipboard, path + ":" + lines[0] + "\r\n" + path + ":" + lines[1] + "\r\n");
}

TEST_F(ScriptWatchTest, ACleanScriptSaysNothingUntilAsked) {
    StartOn(kGood);
    // Passes whether the panel was never set or was set to "". The count() guard reads the panel
    // without creating it.
    EXPECT_EQ(host.status.count(kPanelPosition) ? host.status[kPanelPosition] : "", "");
    form->commands().MenuClick(MenuCommand::ScriptProblems, 0);
    // With nothing to list, no list dialog opens; a single message says so instead.
    EXPECT_EQ(host.textLists, 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "The script has no problems.");
}

TEST_F(ScriptWatchTest, SavingTheScriptReloadsItOnceAfterItSettles) {
    StartOn(kGood);
    const std::string path = (dir / "my.mixer").string();
    // A script that names no pictures gives exactly one watched path: the script itself.
    EXPECT_EQ(host.watched, std::vector<std::string>{path});
    ASSERT_EQ(form->doc().items.at(0).id, "#vol");

    // An editor writes a new file and renames it over the script: the window reports each step.
    dir.Write("my.mixer.tmp", kTwoMistakes);
    // A rename over the old file is how an atomic save looks. It can send more than one change
    // notice, which must still give one reload.
    std::filesystem::rename(dir / "my.mixer.tmp", dir / "my.mixer");
    form->scriptWatch().FilesChanged();
    // 100 ms into the wait a second notice arrives. The check below shows that no reload has
    // happened yet.
    FireDueTimers(100);
    form->scriptWatch().FilesChanged();
    EXPECT_EQ(form->doc().items.at(0).id, "#vol");  // not before the files settle
    FireDueTimers(kScriptReloadDelayMs);
    EXPECT_EQ(form->doc().items.at(0).id, "#pan");  // within a second, once
    // The reload timer stops after it fires, so the notices above cause exactly one reload.
    EXPECT_FALSE(host.TimerRunning(kTimerScriptReload));
    // The page stays shown and the problems are counted again.
    EXPECT_EQ(host.title, "Varnox 1.18 - Main");
    EXPECT_EQ(host.status[kPanelPosition], "Script problems: 2 (Mixer > Script problems)");

    // Mended: the count goes away.
    dir.Write("my.mixer", kGood);
    form->scriptWatch().FilesChanged();
    FireDueTimers(kScriptReloadDelayMs);
    EXPECT_EQ(form->doc().items.at(0).id, "#vol");
    // When the count falls to zero the panel is emptied, not left showing the old count.
    EXPECT_EQ(host.status[kPanelPosition], "");
}

TEST_F(ScriptWatchTest, PicturesAreWatchedToo) {
    for (const char* name : {"track.bmp", "thumb.bmp"})
        std::filesystem::copy_file(std::filesystem::path(VARNOX_FIXTURES) / "app" / name, dir / name);
    StartOn("page 1 \"Main\"\r\nfader:\r\nbitmap \"track.bmp\"\r\nvbitmap \"thumb.bmp\"\r\n#vol fader 10 10\r\n");
    // Watch order is the script first, then each picture in the order the script names it: the
    // bitmap line, then the vbitmap line.
    ASSERT_EQ(host.watched.size(), 3u);
    EXPECT_EQ(host.watched[0], (dir / "my.mixer").string());
    EXPECT_NE(host.watched[1].find("track.bmp"), std::string::npos);
    EXPECT_NE(host.watched[2].find("thumb.bmp"), std::string::npos);
}

TEST_F(ScriptWatchTest, AutoReloadIsASavedSettingWithACheckItem) {
    StartOn(kGood);
    form->commands().MenuOpened("MixerMain");
    EXPECT_TRUE(Item("Menu_AutoReload").checked);  // on by default
    form->commands().MenuClick(MenuCommand::AutoReload, 0);
    form->commands().MenuOpened("MixerMain");
    EXPECT_FALSE(Item("Menu_AutoReload").checked);
    // Turning the setting off drops every watch, not just the reload.
    EXPECT_TRUE(host.watched.empty());

    dir.Write("my.mixer", kTwoMistakes);
    form->scriptWatch().FilesChanged();
    // Even a full second after the change, nothing is reloaded while the setting is off.
    FireDueTimers(1000);
    EXPECT_EQ(form->doc().items.at(0).id, "#vol");  // off: no reload

    form->SaveSettings();
    // The choice is kept in varnox.ini as AutoReload=0.
    EXPECT_NE(TempDir::Read(dir / "varnox.ini").find("AutoReload=0\r\n"), std::string::npos);
}

TEST_F(ScriptWatchTest, CaptionsInBothLanguages) {
    // Language 0 gives English captions, 1 gives Polish.
    for (int language : {0, 1}) {
        MainMenu menu = BuildMainMenu();
        SetMenuCaptions(menu, language);
        EXPECT_EQ(FindMenuItem(menu, "Menu_ScriptProblems")->caption,
                  language ? "Problemy skryptu..." : "Script problems...");
        EXPECT_EQ(FindMenuItem(menu, "Menu_AutoReload")->caption, language ? "Przeładuj po zapisie" : "Reload on save");
    }
    // The number 3 is put into the Polish caption for language 1.
    EXPECT_EQ(CaptionWithNumber(CaptionId::ScriptProblemCount, 1, 3),
              "Problemy skryptu: 3 (Mikser > Problemy skryptu)");
}

}  // namespace
}  // namespace varnox::test
