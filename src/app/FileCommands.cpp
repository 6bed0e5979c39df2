// Mixer files (open, reload) and standard MIDI files (export, import).
#include "app/WindowCommands.h"
#include "app/MixerSearch.h"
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

void WindowCommands::LoadMixerFile(int startPage, bool fresh) {
    host_.SetCursor(CursorShape::Hourglass);
    LoadOptions options;
    options.startPage = startPage;
    options.language = settings_.Language;
    // The sequencers' timing thread holds copies of the old controls.
    window_.ForgetSequencers();
    window_.midiFollow().MixerReplaced();
    // The script and every picture read are watched for the reload on save.
    std::vector<std::string> files;
    // The script comes first in the watch list; with no path set, only the pictures are watched.
    if (!settings_.MixerPath.empty()) files.push_back(settings_.MixerPath);
    // Each picture the loader reads is added to the watch list before it is decoded, so pictures
    // that fail to decode are watched as well.
    options.loadPicture = [&files](const std::string& path) {
        files.push_back(path);
        return LoadPictureFile(path);
    };
    DiagnosticSink problems;
    options.diagnostics = &problems;
    const LoadResult loaded = LoadMixer(doc_, settings_.MixerPath, options);
    host_.SetCursor(CursorShape::Default);
    // The problems and watched files are handed over only after the load, so the watcher sees this
    // load's complete list at once.
    window_.scriptWatch().Loaded(std::move(problems), std::move(files));

    // Only a fresh load clears the page views and recomputes their virtual sizes; a reload keeps
    // the existing views.
    if (fresh) {
        ClearPageViews(window_.view());
        ComputeVirtualSizes(doc_, window_.view());
    }
    SetPageMenus(menu_, doc_);
    BuildHelpMenu(menu_, doc_, settings_.Language);
    host_.MenusChanged();
    host_.SetTitle(loaded.windowTitle);
    // A file that could not be read keeps the loader's error, even an empty one; an empty error
    // still shows the failure page, just without a reason line.
    if (loaded.fileRead)
        mixerFailure_.reset();
    else
        mixerFailure_ = loaded.error;
    // Runs after mixerFailure_ is set, since that decides whether the empty page is shown or
    // hidden.
    ShowEmptyPageIfNoMixer();
    if (!loaded.idWarning.empty())
        host_.MessageBox(loaded.idWarning, Caption(CaptionId::WarningCaption, settings_.Language),
                         MessageKind::Warning);
}

void WindowCommands::ShowLoadedPage(bool sizeWindow, const std::string& title) {
    const Page& page = doc_.pages[static_cast<size_t>(doc_.currentPage)];
    // A fresh load switches page and resizes the window; a reload rebuilds only the background and
    // scroll state, keeping the window's size and offset.
    if (sizeWindow) {
        SwitchPage(doc_, window_.view(), doc_.currentPage);
        // A page larger than the screen opens maximised.
        if (ScreenWidth(window_.view()) < page.windowWidth || ScreenHeight(window_.view()) < page.windowHeight)
            host_.MaximizeWindow();
        else
            host_.SetClientSize(window_.view().clientWidth, window_.view().clientHeight);
    } else {
        BuildPageBackground(doc_, window_.view());
        UpdateScrollState(doc_, window_.view());
        ApplyScrollOffset(doc_, window_.view());
    }
    std::string full = title;
    // The page name is added only if the title lacks it: title "Desk" with page "Main" becomes
    // "Desk - Main", while "Desk - Main" stays as it is.
    if (!page.name.empty() && full.find(" - " + page.name) == std::string::npos) full += " - " + page.name;
    host_.SetTitle(full);
    window_.RepaintPage();
}

void WindowCommands::ShowEmptyPageIfNoMixer() {
    // With a mixer loaded, a null page hides the empty-page display.
    if (!mixerFailure_) {
        host_.ShowEmptyPage(nullptr);
        return;
    }
    const int language = settings_.Language;
    EmptyPage page;
    page.heading = Caption(CaptionId::NoMixerOpen, language);
    // The failure line is shown only when a path was tried; with no path the page shows just the
    // heading, the open button and any demos.
    if (!settings_.MixerPath.empty()) {
        page.failure = CaptionWithText(CaptionId::MixerOpenFailed, language, settings_.MixerPath);
        if (!mixerFailure_->empty()) page.failure += "\n" + *mixerFailure_;
    }
    page.openCaption = Caption(CaptionId::Menu_OpenMixer, language);
    page.demos = FindDemoMixers(window_.programDir());
    // The demos caption is set only when demo mixers were found.
    if (!page.demos.empty()) page.demosCaption = Caption(CaptionId::DemoMixers, language);
    host_.ShowEmptyPage(&page);
}

void WindowCommands::OpenMixerFile() {
    const std::string path =
        host_.OpenFileDialog(window_.DialogRequest(CaptionId::OpenMixerTitle, CaptionId::MixerFilter, "mixer"));
    if (path.empty()) return;
    window_.RememberFolder(path);
    OpenMixerPath(path);
}

void WindowCommands::OpenMixerPath(const std::string& path) {
    // The settings written now still name the previous mixer; the new one is stored at the
    // next save.
    window_.SaveSettings();
    settings_.MixerPath = path;
    // Opens at page 0 as a fresh load, so the window is sized for the new mixer.
    LoadMixerFile(0, true);
    // Autoload runs on the freshly loaded controls, then the quick slots of the new mixer are read
    // and their captions updated before the page is shown.
    ApplyAutoload(doc_);
    ReadMixerQuickSlots();
    UpdateQuickSlotCaptions();
    ShowLoadedPage(true, doc_.titleText.empty() ? kProgramTitle : doc_.titleText);
}

void WindowCommands::ReloadMixer() {
    // A reload keeps the current page and the quick slots already read; only autoload is applied
    // again.
    LoadMixerFile(doc_.currentPage, false);
    ApplyAutoload(doc_);
    ShowLoadedPage(false, doc_.titleText.empty() ? kProgramTitle : doc_.titleText);
}

void WindowCommands::ExportMidiFile() {
    const std::string path =
        host_.SaveFileDialog(window_.DialogRequest(CaptionId::ExportMidiTitle, CaptionId::MidiFileFilter, "mid"));
    if (path.empty()) return;
    window_.RepaintPage();
    host_.SetCursor(CursorShape::Hourglass);
    window_.RememberFolder(path);
    // The export is built from the current document state; with Debug on, its text form goes into
    // the log between marker lines.
    const MidiFileExport exported = ExportMixerState(doc_);
    if (DebugSink* log = window_.ActiveDebugLog()) {
        log->WriteDebugLog("\r\n----------- MIDI FILE EXPORT START ---------\r\n");
        log->WriteDebugLog(exported.stateText);
        log->WriteDebugLog("\r\n----------- MIDI FILE EXPORT END---------\r\n");
    }
    const std::string_view bytes(reinterpret_cast<const char*>(exported.bytes.data()), exported.bytes.size());
    // The bytes are written atomically; on failure the user is told, and on success a message
    // gives the path and byte count.
    const WriteResult written = WriteFileAtomically(path, bytes);
    host_.SetCursor(CursorShape::Default);
    if (!written.ok) {
        window_.ReportSaveFailure(path, written.error);
        return;
    }
    host_.MessageBox(ExportSavedText(path, exported.bytes.size(), settings_.Language), kProgramTitle,
                     MessageKind::Information);
}

void WindowCommands::ImportMidiFile() {
    const std::string path =
        host_.OpenFileDialog(window_.DialogRequest(CaptionId::ImportMidiTitle, CaptionId::MidiFileFilter, "mid"));
    if (path.empty()) return;
    window_.RepaintPage();
    host_.SetCursor(CursorShape::Hourglass);
    window_.RememberFolder(path);
    const FileBytes file = ReadWholeFile(path);
    // An unreadable file ends the import silently once the cursor is restored.
    if (!file.ok) {
        host_.SetCursor(CursorShape::Default);
        return;
    }
    // The callback lets queued MIDI notifications be handled while the import runs.
    varnox::ImportMidiFile(doc_, AsBytes(file.bytes), [this] { host_.PumpMidiNotifications(); });
    window_.RepaintPage();
    // The imported state is dumped to the outputs afterwards; only a false result from DumpAll
    // restores the cursor here, otherwise the hourglass stays.
    if (!DumpAll(doc_, window_.pacedSend(), Outlets())) host_.SetCursor(CursorShape::Default);
}

}  // namespace varnox
