// Snapshot files and the 100 quick slots: store with the name dialog, recall by menu and
// keys, and the slot label in the window title.
#include "app/WindowLogic.h"
#include "base/AtomicFile.h"
#include "base/FileBytes.h"
#include "base/Paths.h"
#include "engine/LoadMixer.h"
#include "snapshot/SnapshotReader.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {

void WindowLogic::SnapshotMenuOpened() { UpdateQuickSlotCaptions(); }

void WindowLogic::UpdateQuickSlotCaptions() {
    for (int slot = 0; slot < kQuickSlotCount; ++slot)
        if (MenuItem* item = FindMenuItem(menu, "Slot" + std::to_string(slot + 1)))
            item->caption = QuickSlotCaption(quickSlotTable, slot);
    host.MenusChanged();
}

void WindowLogic::StoreCurrentSlot() {
    const int slot = quickSlotTable.currentSlot;
    std::string& name = quickSlotTable.QuickSlotName[static_cast<size_t>(slot)];
    if (name.empty()) name = std::to_string(slot + 1);
    namePrompt.Prepare(slot, name);
    host.ShowSnapshotNameDialog(namePrompt);
    if (!namePrompt.accepted) return;
    name = namePrompt.nameText;
    quickSlotTable.QuickSlotText[static_cast<size_t>(slot)] = WriteSnapshot(doc, name, false, true);
    UpdateTitle();
    host.SetCursor(CursorShape::Hourglass);
    const WriteResult written = WriteQuickSlots(quickSlotTable, settings.MixerPath);
    host.SetCursor(CursorShape::Default);
    if (!written.ok) ReportSaveFailure(QuickSlotPath(settings.MixerPath, slot), written.error);
    UpdateQuickSlotCaptions();
}

void WindowLogic::SlotKeys::StoreQuickSlot(int slot) {
    form_.quickSlotTable.currentSlot = slot;
    form_.StoreCurrentSlot();
}

std::string WindowLogic::SlotKeys::SlotLabel() const { return QuickSlotLabel(form_.quickSlotTable); }

void WindowLogic::RecallQuickSlot(int slot) {
    quickSlotTable.currentSlot = slot >= 0 && slot < kQuickSlotCount ? slot : 0;
    // The recalled item becomes the default (bold) item of its group.
    const int group = quickSlotTable.currentSlot / 10;
    if (MenuItem* groupMenu = FindMenuItem(menu, "mig" + std::to_string(group)))
        for (MenuItem& item : groupMenu->items) item.bold = item.index == quickSlotTable.currentSlot;
    host.MenusChanged();
    host.SetCursor(CursorShape::Hourglass);
    UpdateTitle();
    const std::string& text = quickSlotTable.QuickSlotText[static_cast<size_t>(quickSlotTable.currentSlot)];
    if (text.empty()) {
        host.SetCursor(CursorShape::Default);
        return;
    }
    ReadSnapshot(doc, text);
    RepaintPage();
    host.PumpMidiNotifications();
    DumpPage(doc, dumpBusy, Outlets());
    host.SetCursor(CursorShape::Default);
}

void WindowLogic::SaveSnapshot() {
    const std::string path =
        host.SaveFileDialog(DialogRequest(CaptionId::SaveSnapshotTitle, CaptionId::SnapshotFilter, "snap"));
    if (path.empty()) return;
    RepaintPage();
    host.SetCursor(CursorShape::Hourglass);
    RememberFolder(path);
    const std::string text = WriteSnapshot(doc, "", false, true);
    WriteResult written{true, {}};
    if (!text.empty()) written = WriteFileAtomically(path, text);
    host.SetCursor(CursorShape::Default);
    if (!written.ok) ReportSaveFailure(path, written.error);
}

void WindowLogic::LoadSnapshot() {
    const std::string path =
        host.OpenFileDialog(DialogRequest(CaptionId::LoadSnapshotTitle, CaptionId::SnapshotFilter, "snap"));
    if (path.empty()) return;
    RepaintPage();
    host.SetCursor(CursorShape::Hourglass);
    RememberFolder(path);
    const FileBytes file = ReadWholeFile(path);
    if (file.ok) {
        ReadSnapshot(doc, file.bytes);
        // The title names the file until the next page change or slot recall.
        snapshotLabel = path.substr(FolderOf(path).size());
        std::string title = doc.titleText.empty() ? kProgramTitle : doc.titleText;
        const std::string& pageName = doc.pages[static_cast<size_t>(doc.currentPage)].name;
        if (!pageName.empty()) title += " - " + pageName;
        if (!snapshotLabel.empty()) title += " : " + snapshotLabel;
        host.SetTitle(title);
        RepaintPage();
        DumpAll(doc, dumpBusy, Outlets());
    }
    host.SetCursor(CursorShape::Default);
}

}  // namespace varnox
