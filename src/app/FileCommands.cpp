// Mixer files (open, reload) and standard MIDI files (export, import).
#include "app/WindowLogic.h"
#include "base/AtomicFile.h"
#include "base/FileBytes.h"
#include "base/Paths.h"
#include "engine/LoadMixer.h"
#include "midifile/MidiFileExport.h"
#include "midifile/MidiFileImport.h"
#include "snapshot/Autoload.h"
#include "view/PageComposition.h"
#include "view/PageScroll.h"
#include "view/PictureFile.h"

namespace varnox {

FileDialogRequest WindowLogic::DialogRequest(CaptionId title, CaptionId filter, const char* suffix) const {
    FileDialogRequest request;
    request.title = std::string(Caption(title, settings.Language));
    request.filter = std::string(Caption(filter, settings.Language));
    request.defaultSuffix = suffix;
    request.folder = settings.LastDir;
    return request;
}

void WindowLogic::RememberFolder(const std::string& path) { settings.LastDir = WithFinalSeparator(FolderOf(path)); }

void WindowLogic::ReportSaveFailure(const std::string& path, const std::string& why) {
    host.MessageBox(CaptionWithText(CaptionId::SaveFailed, settings.Language, path) + "\r\n" + why, kProgramTitle,
                    MessageKind::Warning);
}

void WindowLogic::LoadMixerFile(int startPage, bool fresh) {
    host.SetCursor(CursorShape::Hourglass);
    LoadOptions options;
    options.startPage = startPage;
    options.language = settings.Language;
    options.loadPicture = [](const std::string& path) { return LoadPictureFile(path); };
    const LoadResult loaded = LoadMixer(doc, settings.MixerPath, options);
    host.SetCursor(CursorShape::Default);

    if (fresh) {
        ClearPageViews(view);
        ComputeVirtualSizes(doc, view);
    }
    SetPageMenus(menu, doc);
    BuildHelpMenu(menu, doc, settings.Language);
    host.MenusChanged();
    host.SetTitle(loaded.windowTitle);
    if (!loaded.idWarning.empty())
        host.MessageBox(loaded.idWarning, Caption(CaptionId::WarningCaption, settings.Language), MessageKind::Warning);
}

void WindowLogic::ShowLoadedPage(bool sizeWindow, const std::string& title) {
    const Page& page = doc.pages[static_cast<size_t>(doc.currentPage)];
    if (sizeWindow) {
        SwitchPage(doc, view, doc.currentPage);
        // A page larger than the screen opens maximised.
        if (ScreenWidth(view) < page.windowWidth || ScreenHeight(view) < page.windowHeight)
            host.MaximizeWindow();
        else
            host.SetClientSize(view.clientWidth, view.clientHeight);
    } else {
        BuildPageBackground(doc, view);
        UpdateScrollState(doc, view);
        ApplyScrollOffset(doc, view);
    }
    std::string full = title;
    if (!page.name.empty() && full.find(" - " + page.name) == std::string::npos) full += " - " + page.name;
    host.SetTitle(full);
    RepaintPage();
}

void WindowLogic::OpenMixerFile() {
    const std::string path =
        host.OpenFileDialog(DialogRequest(CaptionId::OpenMixerTitle, CaptionId::MixerFilter, "mixer"));
    if (path.empty()) return;
    RememberFolder(path);
    // The settings written now still name the previous mixer; the new one is stored at the
    // next save.
    SaveSettings();
    settings.MixerPath = path;
    LoadMixerFile(0, true);
    ApplyAutoload(doc);
    ReadQuickSlots(quickSlotTable, settings.MixerPath);
    UpdateQuickSlotCaptions();
    ShowLoadedPage(true, doc.titleText.empty() ? kProgramTitle : doc.titleText);
}

void WindowLogic::ReloadMixer() {
    LoadMixerFile(doc.currentPage, false);
    ApplyAutoload(doc);
    ShowLoadedPage(false, doc.titleText.empty() ? kProgramTitle : doc.titleText);
}

void WindowLogic::ExportMidiFile() {
    const std::string path =
        host.SaveFileDialog(DialogRequest(CaptionId::ExportMidiTitle, CaptionId::MidiFileFilter, "mid"));
    if (path.empty()) return;
    RepaintPage();
    host.SetCursor(CursorShape::Hourglass);
    RememberFolder(path);
    const MidiFileExport exported = ExportMixerState(doc);
    if (DebugSink* log = ActiveDebugLog()) {
        log->WriteDebugLog("\r\n----------- MIDI FILE EXPORT START ---------\r\n");
        log->WriteDebugLog(exported.stateText);
        log->WriteDebugLog("\r\n----------- MIDI FILE EXPORT END---------\r\n");
    }
    const std::string_view bytes(reinterpret_cast<const char*>(exported.bytes.data()), exported.bytes.size());
    const WriteResult written = WriteFileAtomically(path, bytes);
    host.SetCursor(CursorShape::Default);
    if (!written.ok) {
        ReportSaveFailure(path, written.error);
        return;
    }
    host.MessageBox(ExportSavedText(path, exported.bytes.size(), settings.Language), kProgramTitle,
                    MessageKind::Information);
}

void WindowLogic::ImportMidiFile() {
    const std::string path =
        host.OpenFileDialog(DialogRequest(CaptionId::ImportMidiTitle, CaptionId::MidiFileFilter, "mid"));
    if (path.empty()) return;
    RepaintPage();
    host.SetCursor(CursorShape::Hourglass);
    RememberFolder(path);
    const FileBytes file = ReadWholeFile(path);
    if (!file.ok) {
        host.SetCursor(CursorShape::Default);
        return;
    }
    varnox::ImportMidiFile(doc, AsBytes(file.bytes), [this] { host.PumpMidiNotifications(); });
    RepaintPage();
    DumpAll(doc, dumpBusy, Outlets());
    host.SetCursor(CursorShape::Default);
}

}  // namespace varnox
