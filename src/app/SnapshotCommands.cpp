// Snapshot files and the 100 quick slots: store with the name dialog, recall by menu and
// keys, and the slot label in the window title.
#include "app/WindowCommands.h"
#include "app/WindowLogic.h"
#include "base/AtomicFile.h"
#include "base/FileBytes.h"
#include "base/Paths.h"
#include "engine/LoadMixer.h"
#include "snapshot/SnapshotReader.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {

void WindowCommands::SnapshotMenuOpened() { UpdateQuickSlotCaptions(); }

// Items are found by the names "Slot1" to "Slot100"; a name missing from the menu is skipped.
void WindowCommands::UpdateQuickSlotCaptions() {
    for (int slot = 0; slot < kQuickSlotCount; ++slot)
        if (MenuItem* item = FindMenuItem(menu_, "Slot" + std::to_string(slot + 1)))
            item->caption = QuickSlotCaption(quickSlotTable_, slot);
    host_.MenusChanged();
}

void WindowCommands::StoreCurrentSlot() {
    const int slot = quickSlotTable_.currentSlot;
    std::string& name = quickSlotTable_.QuickSlotName[static_cast<size_t>(slot)];
    // An unnamed slot is proposed its 1-based number (slot 4 gets "5"). This is written into the
    // table through the reference, so it stays even if the dialog is cancelled.
    if (name.empty()) name = std::to_string(slot + 1);
    namePrompt_.Prepare(slot, name);
    // The dialog is modal; accepted is set only by OK or Enter.
    host_.ShowSnapshotNameDialog(namePrompt_);
    if (!namePrompt_.accepted) return;
    name = namePrompt_.nameText;
    // The slot's snapshot text is kept in memory, and the whole slot table is written out
    // afterwards, not just this slot.
    quickSlotTable_.QuickSlotText[static_cast<size_t>(slot)] = WriteSnapshot(doc_, name, false, true);
    window_.UpdateTitle();
    host_.SetCursor(CursorShape::Hourglass);
    const WriteResult written = WriteQuickSlots(quickSlotTable_, settings_.MixerPath);
    host_.SetCursor(CursorShape::Default);
    if (!written.ok) {
        // The failure names this slot's own file path.
        window_.ReportSaveFailure(QuickSlotPath(settings_.MixerPath, slot, quickSlotTable_.folder), written.error);
    } else if (!quickSlotTable_.folder.empty() && !toldSlotFolder_) {
        // The note about a separate slots folder appears once per mixer; ReadMixerQuickSlots
        // clears the flag when another mixer's slots are read.
        toldSlotFolder_ = true;
        host_.MessageBox(CaptionWithText(CaptionId::QuickSlotsElsewhere, settings_.Language, quickSlotTable_.folder),
                         kProgramTitle, MessageKind::Information);
    }
    UpdateQuickSlotCaptions();
}

void WindowCommands::ReadMixerQuickSlots() {
    // The folder is chosen before reading, because ReadQuickSlots and later writes use it together
    // with MixerPath.
    quickSlotTable_.folder = ChooseQuickSlotFolder(settings_.MixerPath, window_.userDataFolder());
    toldSlotFolder_ = false;
    ReadQuickSlots(quickSlotTable_, settings_.MixerPath);
}

void WindowCommands::SlotKeys::StoreQuickSlot(int slot) {
    commands_.quickSlotTable_.currentSlot = slot;
    commands_.StoreCurrentSlot();
}

std::string WindowCommands::SlotKeys::SlotLabel() const { return QuickSlotLabel(commands_.quickSlotTable_); }

void WindowCommands::RecallQuickSlot(int slot) {
    // A slot outside 0 to 99 falls back to slot 0. The group is the tens digit: slot 37 is marked
    // in menu "mig3".
    quickSlotTable_.currentSlot = slot >= 0 && slot < kQuickSlotCount ? slot : 0;
    // The recalled item becomes the default (bold) item of its group.
    const int group = quickSlotTable_.currentSlot / 10;
    if (MenuItem* groupMenu = FindMenuItem(menu_, "mig" + std::to_string(group)))
        for (MenuItem& item : groupMenu->items) item.bold = item.index == quickSlotTable_.currentSlot;
    host_.MenusChanged();
    host_.SetCursor(CursorShape::Hourglass);
    window_.UpdateTitle();
    const std::string& text = quickSlotTable_.QuickSlotText[static_cast<size_t>(quickSlotTable_.currentSlot)];
    // An empty slot still becomes current and updates the title, but nothing is read or sent.
    if (text.empty()) {
        host_.SetCursor(CursorShape::Default);
        return;
    }
    ReadSnapshot(doc_, text);
    window_.RepaintPage();
    host_.PumpMidiNotifications();
    // The dump's own hourglass stays until its last message is out.
    if (!DumpPage(doc_, window_.pacedSend(), Outlets())) host_.SetCursor(CursorShape::Default);
}

void WindowCommands::SaveSnapshot() {
    FileDialogRequest request = window_.DialogRequest(CaptionId::SaveSnapshotTitle, CaptionId::SnapshotFilter, "snap");
    // A mixer kept where the user cannot write (the installed demos): the dialog starts in the
    // documents folder instead of a folder where saving can only fail.
    const std::string start = request.folder.empty() ? FolderOf(settings_.MixerPath) : request.folder;
    if (!window_.documentsFolder().empty() && !start.empty() && !CanWriteFolder(start))
        request.folder = window_.documentsFolder();
    const std::string path = host_.SaveFileDialog(request);
    if (path.empty()) return;
    window_.RepaintPage();
    host_.SetCursor(CursorShape::Hourglass);
    window_.RememberFolder(path);
    const std::string text = WriteSnapshot(doc_, "", false, true);
    WriteResult written{true, {}};
    // An empty snapshot text writes no file and reports no failure.
    if (!text.empty()) written = WriteFileAtomically(path, text);
    host_.SetCursor(CursorShape::Default);
    if (!written.ok) window_.ReportSaveFailure(path, written.error);
}

void WindowCommands::LoadSnapshot() {
    const std::string path =
        host_.OpenFileDialog(window_.DialogRequest(CaptionId::LoadSnapshotTitle, CaptionId::SnapshotFilter, "snap"));
    if (path.empty()) return;
    window_.RepaintPage();
    host_.SetCursor(CursorShape::Hourglass);
    window_.RememberFolder(path);
    const FileBytes file = ReadWholeFile(path);
    if (file.ok) {
        ReadSnapshot(doc_, file.bytes);
        // The title names the file until the next page change or slot recall.
        window_.SetSnapshotLabel(path.substr(FolderOf(path).size()));
        const std::string& snapshotLabel = window_.snapshotLabel();
        // The title reads like "Mixer - Page : file"; the page and label parts are left out when
        // empty.
        std::string title = doc_.titleText.empty() ? kProgramTitle : doc_.titleText;
        const std::string& pageName = doc_.pages[static_cast<size_t>(doc_.currentPage)].name;
        if (!pageName.empty()) title += " - " + pageName;
        if (!snapshotLabel.empty()) title += " : " + snapshotLabel;
        host_.SetTitle(title);
        window_.RepaintPage();
        // A failed read shows no message: it only falls through to restore the cursor, as a dump
        // that returns false does.
        if (DumpAll(doc_, window_.pacedSend(), Outlets())) return;  // the dump restores the cursor
    }
    host_.SetCursor(CursorShape::Default);
}

}  // namespace varnox
