// Quick slots: their files beside the mixer, names, menu captions, Store with the name
// dialog, recall, and snapshot files with the window title.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/QuickSlots.h"
#include "app/SnapshotNamePrompt.h"
#include "app/StartedWindow.h"

namespace varnox::test {
namespace {

using varnox::testing::TempDir;
using Strings = std::vector<std::string>;

TEST(QuickSlotFiles, LiveBesideTheMixerNamedAfterIt) {
    // Slot indexes count from 0 while file numbers count from 1: index 99 is snap100.
    EXPECT_EQ(QuickSlotPath("/home/me/Mixers/synth.mixer", 0), "/home/me/Mixers/synth-snap1.snap");
    EXPECT_EQ(QuickSlotPath("/home/me/Mixers/synth.mixer", 99), "/home/me/Mixers/synth-snap100.snap");
    EXPECT_EQ(QuickSlotPath("D:\\Mixers\\synth.mixer", 0), "D:\\Mixers\\synth-snap1.snap");
    // Only the last extension is removed, so "my.synth" keeps its inner dot.
    EXPECT_EQ(QuickSlotPath("/m/my.synth.mixer", 2), "/m/my.synth-snap3.snap");
}

TEST(QuickSlotFiles, AMixerInAFolderThatCannotBeWrittenKeepsThemInTheUserFolder) {
    TempDir dir;
    const std::string mixer = (dir / "demos" / "synth.mixer").string();
    const std::string user = (dir / "user" / "varnox").string() + "/";
    dir.Write("demos/synth.mixer", "");
    // An empty result means the slots stay beside the mixer.
    EXPECT_EQ(ChooseQuickSlotFolder(mixer, user), "");  // writable: beside the mixer
    EXPECT_EQ(ChooseQuickSlotFolder(mixer, ""), "");
    std::filesystem::permissions(dir / "demos",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Only when the folder really refused writing is the user folder expected.
    if (::access((dir / "demos").c_str(), W_OK) != 0) {  // root may write anywhere
        EXPECT_EQ(ChooseQuickSlotFolder(mixer, user), user);
    }
    // Restores the rights so the temporary folder can be removed.
    std::filesystem::permissions(dir / "demos", std::filesystem::perms::owner_all);

    QuickSlots table;
    table.folder = user;
    EXPECT_EQ(QuickSlotPath(mixer, 2, table.folder), user + "synth-snap3.snap");
    table.QuickSlotText[2] = "name=\"Kept\"\r\n";
    // The user folder doesn't exist yet; the write makes it.
    ASSERT_TRUE(WriteQuickSlots(table, mixer).ok);  // the folder is made on the way
    EXPECT_EQ(TempDir::Read(user + "synth-snap3.snap"), "name=\"Kept\"\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "demos" / "synth-snap3.snap"));
    QuickSlots again;
    again.folder = user;
    ReadQuickSlots(again, mixer);
    // Reading back from the user folder finds the name and shows "3 : Kept".
    EXPECT_EQ(QuickSlotCaption(again, 2), "3 : Kept");
}

TEST(QuickSlotFiles, TheNameRunsToTheNextQuoteOrLineEnd) {
    // The first name= line wins, even with a later one.
    EXPECT_EQ(SlotNameFromText("x\r\nname=\"Pad\"\r\nname=\"Other\""), "Pad");
    // The name ends at the next quote, so "Pa\"d" gives "Pa".
    EXPECT_EQ(SlotNameFromText("name=\"Pa\"d\"\r\n"), "Pa");
    EXPECT_EQ(SlotNameFromText("name=\"Lead\r\n"), "Lead");
    // With no closing quote or line end, the name runs to the end of the text.
    EXPECT_EQ(SlotNameFromText("name=\"Tail"), "Tail");
    EXPECT_EQ(SlotNameFromText("nothing here"), "");
}

TEST(QuickSlotFiles, ReadEmptyNamedAndTheHundredth) {
    TempDir dir;
    const std::string mixer = (dir / "synth.mixer").string();
    dir.Write("synth-snap1.snap", "");
    dir.Write("synth-snap3.snap", "name=\"Pad\"\r\n");
    dir.Write("synth-snap100.snap", "name=\"Last\"\r\n");
    QuickSlots table;
    table.QuickSlotText[1] = "left over from another mixer";
    // Reading replaces text left from another mixer: slot index 1 shows only its number.
    ReadQuickSlots(table, mixer);
    EXPECT_EQ(QuickSlotCaption(table, 0), "1");  // an empty file holds nothing
    EXPECT_EQ(QuickSlotCaption(table, 1), "2");
    EXPECT_EQ(QuickSlotCaption(table, 2), "3 : Pad");
    EXPECT_EQ(QuickSlotCaption(table, 3), "4");
    // The hundredth slot (index 99) reads from snap100.
    EXPECT_EQ(table.QuickSlotName[99], "Last");

    table.QuickSlotText[99] = "name=\"New\"\r\n";
    ASSERT_TRUE(WriteQuickSlots(table, mixer).ok);
    EXPECT_EQ(TempDir::Read(dir / "synth-snap100.snap"), "name=\"New\"\r\n");
    // Files of empty slots are neither written nor deleted.
    EXPECT_TRUE(std::filesystem::exists(dir / "synth-snap1.snap"));
    // Only slots with text are written; snap1 remains and snap2 is never made.
    EXPECT_FALSE(std::filesystem::exists(dir / "synth-snap2.snap"));
}

TEST(QuickSlotFiles, ASlotThatIsAFolderStaysEmptyAndTheNextStillReads) {
    TempDir dir;
    std::filesystem::create_directories(dir / "synth-snap4.snap");
    dir.Write("synth-snap5.snap", "name=\"Next\"\r\n");
    QuickSlots table;
    ReadQuickSlots(table, (dir / "synth.mixer").string());
    EXPECT_EQ(QuickSlotCaption(table, 3), "4");
    // A folder in place of slot 4 leaves it empty, while slot 5 is still read.
    EXPECT_EQ(QuickSlotCaption(table, 4), "5 : Next");
}

TEST(QuickSlotMenus, TenGroupsOfTenWithTheHundredthHidden) {
    MainMenu menu = BuildMainMenu();
    BuildQuickSlotMenus(menu);
    EXPECT_EQ(FindMenuItem(menu, "mig0")->caption, "01 .. 10");
    // The second group holds 11 to 19 and begins with 11.
    EXPECT_EQ(FindMenuItem(menu, "mig1")->caption, "11 .. 19");
    EXPECT_EQ(FindMenuItem(menu, "mig9")->caption, "91 .. 99");
    EXPECT_EQ(FindMenuItem(menu, "mig0")->items.size(), 10u);
    EXPECT_EQ(FindMenuItem(menu, "mig1")->items.front().caption, "11");
    // The first group holds ten items and ends with 10.
    EXPECT_EQ(FindMenuItem(menu, "mig0")->items.back().caption, "10");
    EXPECT_FALSE(FindMenuItem(menu, "Slot100")->visible);
    EXPECT_TRUE(FindMenuItem(menu, "Slot99")->visible);
}

TEST(SnapshotNameDialog, EnterAndOkAcceptOtherKeysDoNot) {
    SnapshotNamePrompt dialog;
    dialog.language = 0;
    dialog.Prepare(4, "5");
    dialog.Show();
    // Prepare takes the slot index, so index 4 shows as "Snapshot 5".
    EXPECT_EQ(dialog.Caption, "Snapshot 5");
    EXPECT_EQ(dialog.groupCaption, " Snapshot name: ");
    dialog.NameKeyDown(kKeySpace);
    // Space in the name field neither accepts nor closes.
    EXPECT_FALSE(dialog.accepted);
    dialog.NameKeyDown(kKeyReturn);
    EXPECT_TRUE(dialog.accepted);
    EXPECT_TRUE(dialog.closed);

    dialog.language = 1;
    dialog.Prepare(0, "");
    dialog.Show();
    // Language 1 gives the Polish captions, and index 0 shows as 1.
    EXPECT_EQ(dialog.Caption, "Migawka 1");
    EXPECT_EQ(dialog.groupCaption, " Nazwa migawki: ");
    // Prepare clears the earlier acceptance.
    EXPECT_FALSE(dialog.accepted);
    dialog.OkClick();
    EXPECT_TRUE(dialog.accepted);
}

class QuickSlotCommands : public StartedFormTest {
protected:
    void SetUp() override {
        // Starts from a copied mixer and drains the bytes the start sent.
        Start(CopyMixer());
        Sent();
    }
    // The first control of the document, a fader on controller 07.
    Control& Fader() { return form->doc().items.front(); }
    // The dialog answers as a user who types `name` and presses Enter.
    void AnswerName(const std::string& name) {
        host.nameDialog = [name](SnapshotNamePrompt& d) {
            d.Show();
            d.nameText = name;
            d.NameKeyDown(kKeyReturn);
        };
    }
};

TEST_F(QuickSlotCommands, StoreProposesTheNumberAndWritesTheSlotFile) {
    std::string proposed;
    host.nameDialog = [&](SnapshotNamePrompt& d) {
        proposed = d.nameText;
        d.nameText = "Loud";
        d.OkClick();
    };
    form->commands().quickSlotTable().currentSlot = 2;
    form->commands().StoreCurrentSlot();
    // The dialog opens proposing the slot's number: index 2 gives "3".
    EXPECT_EQ(proposed, "3");
    EXPECT_EQ(form->commands().quickSlotTable().QuickSlotName[2], "Loud");
    EXPECT_EQ(SlotNameFromText(TempDir::Read(dir / "window-snap3.snap")), "Loud");
    // The title and the menu item both show the stored name.
    EXPECT_EQ(host.title, "Window test - Main : #3 Loud");
    EXPECT_EQ(Item("Slot3").caption, "3 : Loud");
}

TEST_F(QuickSlotCommands, StoreClosedAnotherWayChangesNoTextButKeepsTheProposedName) {
    host.nameDialog = [](SnapshotNamePrompt& d) { d.nameText = "typed but closed"; };
    form->commands().quickSlotTable().currentSlot = 6;
    form->commands().StoreCurrentSlot();
    EXPECT_EQ(host.nameDialogs, 1);
    // A dialog closed without Enter or OK leaves the slot text empty and writes no file.
    EXPECT_TRUE(form->commands().quickSlotTable().QuickSlotText[6].empty());
    // The proposed name "7" is still kept as the slot's name.
    EXPECT_EQ(form->commands().quickSlotTable().QuickSlotName[6], "7");
    EXPECT_FALSE(std::filesystem::exists(dir / "window-snap7.snap"));
}

TEST_F(QuickSlotCommands, RecallAppliesTheSlotAndSendsThePage) {
    Fader().value = 50000;
    AnswerName("Half");
    form->commands().quickSlotTable().currentSlot = 0;
    form->commands().StoreCurrentSlot();
    Fader().value = 0;
    Sent();

    form->commands().RecallQuickSlot(0);
    EXPECT_EQ(Fader().value, 50000);
    // Recall applies the stored 50000 and sends the page: 40 hex.
    EXPECT_EQ(Sent(), Strings({"B0 07 40"}));
    EXPECT_EQ(host.title, "Window test - Main : #1 Half");
    EXPECT_TRUE(Item("Slot1").bold);
    // Firing the timer ends the dump and returns the cursor to its default shape.
    Fire(1);  // the event delay after the page dump's last message
    EXPECT_EQ(host.cursor, CursorShape::Default);
}

TEST_F(QuickSlotCommands, RecallingAnEmptySlotChangesOnlyTheTitle) {
    Fader().value = 12345;
    form->commands().RecallQuickSlot(3);
    // An empty slot changes only the title and the current slot.
    EXPECT_EQ(host.title, "Window test - Main : #4 ");
    EXPECT_EQ(Fader().value, 12345);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(form->commands().quickSlotTable().currentSlot, 3);
}

TEST_F(QuickSlotCommands, CtrlDigitStoresAndDigitRecalls) {
    AnswerName("Keys");
    Fader().value = 100000;
    int key = kKey0 + 2;
    // Ctrl with digit 2 stores slot index 1.
    form->page().KeyDown(key, kCtrl);
    EXPECT_EQ(form->commands().quickSlotTable().QuickSlotName[1], "Keys");
    Fader().value = 0;
    Sent();
    key = kKey0 + 2;
    // Digit 2 recalls that slot and sends the fader's 7F.
    form->page().KeyDown(key, 0);
    EXPECT_EQ(Fader().value, 100000);
    EXPECT_EQ(Sent(), Strings({"B0 07 7F"}));
}

TEST_F(QuickSlotCommands, SnapshotFilesSaveAndLoadWithTheFileNameInTheTitle) {
    Fader().value = 50000;
    host.dialogAnswer = (dir / "mine.snap").string();
    form->commands().SaveSnapshot();
    ASSERT_EQ(host.dialogRequests.size(), 1u);
    // The save dialog asks with a Polish title, for .snap files.
    EXPECT_EQ(host.dialogRequests[0].title, "Zapisz migawkę");
    EXPECT_EQ(host.dialogRequests[0].defaultSuffix, "snap");
    EXPECT_EQ(host.dialogRequests[0].filter, "Snapshot file (*.snap)|*.snap");
    EXPECT_NE(TempDir::Read(dir / "mine.snap").find("midi="), std::string::npos);
    // The folder of the saved file becomes LastDir, with a trailing slash.
    EXPECT_EQ(form->settings().LastDir, dir.path().string() + "/");

    Fader().value = 0;
    Sent();
    form->commands().LoadSnapshot();
    EXPECT_EQ(host.dialogRequests[1].title, "Otwórz migawkę");
    // The load dialog opens in the folder of the last save.
    EXPECT_EQ(host.dialogRequests[1].folder, dir.path().string() + "/");
    EXPECT_EQ(Fader().value, 50000);
    // A loaded file puts its file name in the title instead of a slot label.
    EXPECT_EQ(host.title, "Window test - Main : mine.snap");
    EXPECT_EQ(Sent(), Strings({"B0 07 40"}));  // a total dump
    // The next page change shows the slot's label again.
    form->ShowPage(0);
    // Showing a page again brings back the current slot's label.
    EXPECT_EQ(host.title, "Window test - Main : #1 ");
}

TEST_F(QuickSlotCommands, ACancelledSnapshotDialogDoesNothing) {
    host.dialogAnswer.clear();
    form->commands().SaveSnapshot();
    form->commands().LoadSnapshot();
    EXPECT_EQ(host.dialogRequests.size(), 2u);
    // An empty answer means cancel: LastDir stays empty and nothing is sent.
    EXPECT_TRUE(form->settings().LastDir.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(QuickSlotCommands, ASnapshotFileThatCannotBeReadChangesNothing) {
    Fader().value = 30000;
    const std::string title = host.title;
    std::filesystem::create_directories(dir / "folder.snap");
    // A missing file and a folder are both unreadable, and both leave fader, title, bytes and
    // cursor as they were.
    for (const char* name : {"missing.snap", "folder.snap"}) {
        host.dialogAnswer = (dir / name).string();
        form->commands().LoadSnapshot();
        EXPECT_EQ(Fader().value, 30000) << name;
        EXPECT_EQ(host.title, title) << name;
        EXPECT_TRUE(Sent().empty()) << name;
        EXPECT_EQ(host.cursor, CursorShape::Default) << name;
    }
}

TEST_F(QuickSlotCommands, ASnapshotThatCannotBeWrittenIsReported) {
    host.dialogAnswer = (dir / "no-such-folder" / "x.snap").string();
    form->commands().SaveSnapshot();
    ASSERT_EQ(host.messages.size(), 1u);
    // rfind from position 0 checks that the message begins with the Polish "could not save" and
    // the path.
    EXPECT_EQ(host.messages[0].rfind("Nie udało się zapisać " + host.dialogAnswer, 0), 0u);
}

}  // namespace
}  // namespace varnox::test
