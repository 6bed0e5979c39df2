#pragma once
// The main menu's commands: the menu model and its events, the device, page and channel
// menus, the bulk actions, snapshots and quick slots, mixer files and MIDI files. The
// document, settings and ports they act on belong to WindowLogic.
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "app/Host.h"
#include "app/Menus.h"
#include "app/QuickSlots.h"
#include "app/SnapshotNamePrompt.h"
#include "app/WindowParts.h"
#include "engine/BulkRandom.h"
#include "snapshot/Dump.h"

namespace varnox {

class MidiPort;
class WindowLogic;
struct Settings;

class WindowCommands {
public:
    explicit WindowCommands(WindowLogic& window);
    WindowCommands(const WindowCommands&) = delete;
    WindowCommands& operator=(const WindowCommands&) = delete;

    MainMenu& menu() { return menu_; }
    const MainMenu& menu() const { return menu_; }
    QuickSlots& quickSlotTable() { return quickSlotTable_; }
    SnapshotNamePrompt& namePrompt() { return namePrompt_; }
    // The quick slots as the page's digit keys and the window title reach them.
    QuickSlotKeys& slotKeys() { return slotKeys_; }

    // Menus (MenuCommands.cpp).
    void MenuOpened(std::string_view menuName);
    void MenuClick(MenuCommand command, int index);
    void MixerMenuOpened();
    // MIDI IN Port / MIDI OUT Port: the system's ports as they are now.
    void DeviceMenuOpened(bool output);
    void ToggleAlwaysFullScreen();
    // Every caption in the settings' language; ChooseLanguage switches and saves it.
    void ShowLanguage();
    void ChooseLanguage(int language);
    void ToggleFollowMidiIn();
    void ChooseMidiIn(int entry);
    void ChooseMidiOut(int entry);
    void MarkDeviceMenus();
    void ShowStatistics();
    void ToggleDebug();
    void ExitProgram();
    void RandomizePage();
    void ZeroPage();
    void ResetPage();
    void SendTotalDump();
    void SendPageDump();
    void ChannelMenuOpened();
    void ChooseChannel(int channel);
    void GoToPage(int page);
    void OpenHelpEntry(int entry);
    void OpenWebPage();
    void OpenAuthorPage();
    void ShowAbout();

    // Snapshots and quick slots (SnapshotCommands.cpp).
    void SnapshotMenuOpened();
    void LoadSnapshot();
    void SaveSnapshot();
    void StoreCurrentSlot();
    void RecallQuickSlot(int slot);
    void UpdateQuickSlotCaptions();
    // The loaded mixer's slots, from beside it or, when its folder cannot be written, from
    // the user's data folder.
    void ReadMixerQuickSlots();

    // Mixer files and MIDI files (FileCommands.cpp).
    void OpenMixerFile();
    // Opens the mixer at `path` as the Open dialog does (the empty page's demos).
    void OpenMixerPath(const std::string& path);
    void ReloadMixer();
    void ExportMidiFile();
    void ImportMidiFile();

    // Loads MixerPath: hourglass, the loader, page menus, Help menu and identifier warning.
    // A fresh load (start-up, open dialog) sizes the window; a reload keeps it.
    void LoadMixerFile(int startPage, bool fresh);
    void ShowLoadedPage(bool sizeWindow, const std::string& title);
    // The empty page while the last load read no file, in the current language; hidden otherwise.
    void ShowEmptyPageIfNoMixer();

private:
    class SlotKeys : public QuickSlotKeys {
    public:
        explicit SlotKeys(WindowCommands& commands) : commands_(commands) {}
        void RecallQuickSlot(int slot) override { commands_.RecallQuickSlot(slot); }
        void StoreQuickSlot(int slot) override;
        std::string SlotLabel() const override;

    private:
        WindowCommands& commands_;
    };

    DumpOutlets Outlets();
    void ChoosePort(MidiPort& port, int entry);

    WindowLogic& window_;
    Document& doc_;
    Host& host_;
    Settings& settings_;

    MainMenu menu_;
    QuickSlots quickSlotTable_;
    SnapshotNamePrompt namePrompt_;
    bool toldSlotFolder_ = false;  // the user heard where this mixer's slots are kept
    std::optional<std::string> mixerFailure_;  // why the last load read no file; none when it did
    SlotKeys slotKeys_{*this};
    SeededRandom random_{std::random_device{}()};
};

}  // namespace varnox
