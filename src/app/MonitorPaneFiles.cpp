// The monitor's file and send commands (ShowFileMenu): .syx, .mid and text imports into
// the pad, the text save, the System Exclusive and raw MidiPort exports, and SendMidi.
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/MonitorPadButtons.h"
#include "app/WindowLogic.h"
#include "base/AtomicFile.h"
#include "base/FileBytes.h"
#include "engine/LoadMixer.h"
#include "monitor/MidiFileListing.h"
#include "monitor/SysexFile.h"
#include "monitor/TextConversion.h"

namespace varnox {
namespace {

enum FileMenuItem : int { kImportSysex, kExportSysex, kImportMidi, kExportMidi, kImportText, kSaveText, kSendMidi };

std::string FullPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

}  // namespace

void WindowLogic::ShowFileMenu() {
    const int language = settings.Language;
    std::vector<PopupItem> items;
    for (CaptionId id :
         {CaptionId::Menu_ImportSysex, CaptionId::Menu_ExportSysex, CaptionId::Menu_ImportMidi,
          CaptionId::Menu_ExportMidi, CaptionId::Menu_ImportText, CaptionId::Menu_SaveText, CaptionId::Menu_SendMidi}) {
        PopupItem item;
        item.caption = std::string(Caption(id, language));
        items.push_back(item);
    }
    switch (monitorScreen->PopupMenu(items, MonitorMenuPlace::BelowSyxButton, kMonitorButtonColumns[kButtonSyx].first,
                                     kMonitorStripHeight)) {
        case kImportSysex: ImportSysexToPad(); break;
        case kExportSysex: ExportPadSysex(); break;
        case kImportMidi: ImportMidiToPad(); break;
        case kExportMidi: ExportPadMidi(); break;
        case kImportText: ImportTextToPad(); break;
        case kSaveText: SavePadText(); break;
        case kSendMidi: SendPad(); break;
        default: break;
    }
}

// The dialog, then what every file command does once the user confirmed: the page is
// repainted, the hourglass shows and the folder is remembered in the settings file.
// Empty when cancelled; the caller restores the pointer.
std::string WindowLogic::ChooseMonitorFile(bool save, CaptionId title, CaptionId filter, const char* suffix) {
    const FileDialogRequest request = DialogRequest(title, filter, suffix);
    const std::string path = save ? host.SaveFileDialog(request) : host.OpenFileDialog(request);
    if (path.empty()) return path;
    RepaintPage();
    host.SetCursor(CursorShape::Hourglass);
    RememberFolder(path);
    SaveSettings();
    return path;
}

void WindowLogic::ListedImport(const std::string& path, const std::function<void(const std::string&)>& list) {
    if (path.empty()) return;
    // A file that cannot be read adds nothing.
    if (const FileBytes file = ReadWholeFile(path); file.ok) {
        list(file.bytes);
        pad.RefreshAfterImport();
    }
    host.SetCursor(CursorShape::Default);
}

void WindowLogic::SaveMonitorFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return;
    const WriteResult written = WriteFileAtomically(path, bytes);
    host.SetCursor(CursorShape::Default);
    if (!written.ok) {
        ReportSaveFailure(path, written.error);
        return;
    }
    // The size first: a path may hold "%i" itself.
    std::string text(Caption(CaptionId::MonitorSavedTo, settings.Language));
    text.replace(text.find("%i"), 2, std::to_string(bytes.size()));
    text.replace(text.find("%s"), 2, FullPath(path));
    host.MessageBox(text, kProgramTitle, MessageKind::Information);
}

void WindowLogic::ImportSysexToPad() {
    const std::string path =
        ChooseMonitorFile(false, CaptionId::MonitorImportSysexTitle, CaptionId::MonitorSysexFilter, "syx");
    ListedImport(path,
                 [this](const std::string& bytes) { ImportSysex(pad.store, monitorState.listing, AsBytes(bytes)); });
}

void WindowLogic::ImportMidiToPad() {
    const std::string path =
        ChooseMonitorFile(false, CaptionId::MonitorImportMidiTitle, CaptionId::MonitorImportMidiFilter, "mid");
    // The listing reads within the file's bytes only, so no padding is needed after them.
    ListedImport(path,
                 [this](const std::string& bytes) { ListMidiFile(pad.store, monitorState.listing, AsBytes(bytes)); });
}

void WindowLogic::ImportTextToPad() {
    const std::string path =
        ChooseMonitorFile(false, CaptionId::MonitorImportTextTitle, CaptionId::MonitorTextFilter, "txt");
    ListedImport(path, [this](const std::string& text) { varnox::ImportText(pad.store, text); });
}

void WindowLogic::SavePadText() {
    const std::string path =
        ChooseMonitorFile(true, CaptionId::MonitorSaveTextTitle, CaptionId::MonitorTextFilter, "txt");
    if (path.empty()) return;
    const std::string text = pad.WholeText();
    // An empty pad writes nothing: an existing file of that name is not emptied.
    if (text.empty()) {
        host.SetCursor(CursorShape::Default);
        return;
    }
    SaveMonitorFile(path, text);
}

void WindowLogic::ExportPadSysex() {
    const std::string path =
        ChooseMonitorFile(true, CaptionId::MonitorExportSysexTitle, CaptionId::MonitorSysexFilter, "syx");
    if (!path.empty()) SaveMonitorFile(path, SysexExportBytes(pad.store));
}

void WindowLogic::ExportPadMidi() {
    const std::string path =
        ChooseMonitorFile(true, CaptionId::MonitorExportMidiTitle, CaptionId::MonitorExportMidiFilter, "mid");
    if (!path.empty()) SaveMonitorFile(path, RawMidiExportBytes(pad.store));
}

void WindowLogic::SendPad() {
    host.SetCursor(CursorShape::Hourglass);
    SendMidiHooks hooks;
    hooks.nowMs = [this] { return host.NowMs(); };
    hooks.waitOneMs = [this] {
        if (monitorWaitOneMs)
            monitorWaitOneMs();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    hooks.send = [this](std::span<const std::uint8_t> bytes) { midiOut_->SendBytes(bytes.data(), bytes.size(), 0); };
    // Incoming MIDI keeps being listed while the lines go out.
    hooks.pump = [this] { host.PumpMidiNotifications(); };
    SendMidi(pad, hooks);
    host.SetCursor(CursorShape::Default);
}

}  // namespace varnox
