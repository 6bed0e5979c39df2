// The monitor's file and send commands (ShowFileMenu): .syx, .mid and text imports into
// the pad, the text save, the System Exclusive and raw MidiPort exports, and SendMidi.
#include <filesystem>
#include <memory>

#include "app/MonitorPadButtons.h"
#include "app/MonitorPane.h"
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

// The pad's lines as a paced run.
class PadSend : public PacedMessages {
public:
    explicit PadSend(TextPad& pad) : pad_(pad), lines_(pad) {}
    bool Next(std::vector<uint8_t>& bytes, int64_t& atMs) override { return lines_.Next(pad_, bytes, atMs); }
    int64_t Done() const override { return lines_.linesDone(); }
    int64_t Total() const override { return lines_.lines(); }

private:
    TextPad& pad_;
    PadSendLines lines_;
};

std::string FullPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

}  // namespace

void MonitorPane::ShowFileMenu() {
    const int language = settings_.Language;
    std::vector<PopupItem> items;
    for (CaptionId id :
         {CaptionId::Menu_ImportSysex, CaptionId::Menu_ExportSysex, CaptionId::Menu_ImportMidi,
          CaptionId::Menu_ExportMidi, CaptionId::Menu_ImportText, CaptionId::Menu_SaveText, CaptionId::Menu_SendMidi}) {
        PopupItem item;
        item.caption = std::string(Caption(id, language));
        items.push_back(item);
    }
    switch (monitorScreen_->PopupMenu(items, MonitorMenuPlace::BelowSyxButton, kMonitorButtonColumns[kButtonSyx].first,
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
std::string MonitorPane::ChooseMonitorFile(bool save, CaptionId title, CaptionId filter, const char* suffix) {
    const FileDialogRequest request = window_.DialogRequest(title, filter, suffix);
    const std::string path = save ? host_.SaveFileDialog(request) : host_.OpenFileDialog(request);
    if (path.empty()) return path;
    window_.RepaintPage();
    host_.SetCursor(CursorShape::Hourglass);
    window_.RememberFolder(path);
    window_.SaveSettings();
    return path;
}

void MonitorPane::ListedImport(const std::string& path, const std::function<void(const std::string&)>& list) {
    if (path.empty()) return;
    // A file that cannot be read adds nothing.
    if (const FileBytes file = ReadWholeFile(path); file.ok) {
        list(file.bytes);
        pad_.RefreshAfterImport();
    }
    host_.SetCursor(CursorShape::Default);
}

void MonitorPane::SaveMonitorFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return;
    const WriteResult written = WriteFileAtomically(path, bytes);
    host_.SetCursor(CursorShape::Default);
    if (!written.ok) {
        window_.ReportSaveFailure(path, written.error);
        return;
    }
    // The size first: a path may hold "%i" itself.
    std::string text(Caption(CaptionId::MonitorSavedTo, settings_.Language));
    text.replace(text.find("%i"), 2, std::to_string(bytes.size()));
    text.replace(text.find("%s"), 2, FullPath(path));
    host_.MessageBox(text, kProgramTitle, MessageKind::Information);
}

void MonitorPane::ImportSysexToPad() {
    const std::string path =
        ChooseMonitorFile(false, CaptionId::MonitorImportSysexTitle, CaptionId::MonitorSysexFilter, "syx");
    ListedImport(path,
                 [this](const std::string& bytes) { ImportSysex(pad_.store, monitorState_.listing, AsBytes(bytes)); });
}

void MonitorPane::ImportMidiToPad() {
    const std::string path =
        ChooseMonitorFile(false, CaptionId::MonitorImportMidiTitle, CaptionId::MonitorImportMidiFilter, "mid");
    // The listing reads within the file's bytes only, so no padding is needed after them.
    ListedImport(path,
                 [this](const std::string& bytes) { ListMidiFile(pad_.store, monitorState_.listing, AsBytes(bytes)); });
}

void MonitorPane::ImportTextToPad() {
    const std::string path =
        ChooseMonitorFile(false, CaptionId::MonitorImportTextTitle, CaptionId::MonitorTextFilter, "txt");
    ListedImport(path, [this](const std::string& text) { varnox::ImportText(pad_.store, text); });
}

void MonitorPane::SavePadText() {
    const std::string path =
        ChooseMonitorFile(true, CaptionId::MonitorSaveTextTitle, CaptionId::MonitorTextFilter, "txt");
    if (path.empty()) return;
    const std::string text = pad_.WholeText();
    // An empty pad writes nothing: an existing file of that name is not emptied.
    if (text.empty()) {
        host_.SetCursor(CursorShape::Default);
        return;
    }
    SaveMonitorFile(path, text);
}

void MonitorPane::ExportPadSysex() {
    const std::string path =
        ChooseMonitorFile(true, CaptionId::MonitorExportSysexTitle, CaptionId::MonitorSysexFilter, "syx");
    if (!path.empty()) SaveMonitorFile(path, SysexExportBytes(pad_.store));
}

void MonitorPane::ExportPadMidi() {
    const std::string path =
        ChooseMonitorFile(true, CaptionId::MonitorExportMidiTitle, CaptionId::MonitorExportMidiFilter, "mid");
    if (!path.empty()) SaveMonitorFile(path, RawMidiExportBytes(pad_.store));
}

void MonitorPane::SendPad() {
    // Paced by the window's timer: incoming MIDI keeps being listed while the lines go out.
    PacedSend& sender = window_.pacedSend();
    if (sender.running()) return;
    host_.SetCursor(CursorShape::Hourglass);
    auto lines = std::make_unique<PadSend>(pad_);
    padSend_ = lines.get();
    sender.Start(std::move(lines), 0, window_.midiOut(), [this] {
        padSend_ = nullptr;
        host_.SetCursor(CursorShape::Default);
    });
}

}  // namespace varnox
