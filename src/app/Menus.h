#pragma once
// The main menu as data: the tree of items with their captions, shortcuts, checks and
// enabled states. WindowLogic keeps it up to date; the window builds its menu bar from it and
// reports clicks back as (command, index).
#include <string>
#include <string_view>
#include <vector>

#include "document/Document.h"

namespace varnox {

enum class MenuCommand {
    None,  // submenus and separators
    OpenMixer,
    Reload,
    ScriptProblems,
    AutoReload,
    AlwaysFullScreen,
    MidiIn,   // index: the device entry
    MidiOut,  // index: the device entry
    Statistics,
    Debug,
    Monitor,
    FollowMidiIn,
    Exit,
    LoadSnap,
    SaveSnap,
    QuickSlot,  // index: the slot 0..99
    Store,
    Random,
    Zero,
    Reset,
    MidiImport,
    MidiExport,
    Dump,
    PageDump,
    Channel,    // index: the channel 0..15
    Page,       // index: the page 0..19
    HelpEntry,  // index: the entry of the HelpLink table
    WebPage,
    AuthorPage,
    About,
    Language,  // index: 0 English, 1 Polish
};

// Images of the device menus' entries.
inline constexpr int kImageInput = 0;
inline constexpr int kImageOutput = 1;
inline constexpr int kImageUnselected = 2;

inline constexpr int kQuickSlotGroups = 10;

struct MenuItem {
    std::string name;      // the component name, e.g. "Menu_OpenMixer"
    std::string caption;   // "&" marks a mnemonic unless doubled
    std::string shortcut;  // key sequence text: "Ctrl+O", "F5"; empty for none
    MenuCommand command = MenuCommand::None;
    int index = 0;
    bool separator = false;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool bold = false;  // the default item of its submenu
    int image = -1;     // device entries: kImageInput, kImageOutput or kImageUnselected
    std::vector<MenuItem> items;
};

struct MainMenu {
    std::vector<MenuItem> items;  // the menu bar's menus, in order
};

// The whole tree with its design captions; the device, quick-slot and help submenus empty.
MainMenu BuildMainMenu();

// SetMenuCaptions: every fixed item's caption in `language` (1 Polish, else English).
void SetMenuCaptions(MainMenu& menu, int language);

// The item with this component name anywhere in the tree, or null.
MenuItem* FindMenuItem(MainMenu& menu, std::string_view name);
const MenuItem* FindMenuItem(const MainMenu& menu, std::string_view name);

// ListInputDevices / ListOutputDevices, menu side: one entry per device name.
// With no MIDI system, a disabled line below "None" (named NAME + "Why") says why.
void FillDeviceMenu(MenuItem& deviceMenu, const std::vector<std::string>& names, bool output,
                    const std::string& unavailableReason = {});
// MarkDeviceMenus, for one menu: the selected entry is the bold one with its device image.
void MarkDeviceMenu(MenuItem& deviceMenu, int port, bool output);

// The ten group submenus mig0..mig9 with ten slot items each; the item of slot 100 hidden.
void BuildQuickSlotMenus(MainMenu& menu);
// Captions of the group submenus: "01 .. 10", "11 .. 19", ..., "91 .. 99".
std::string QuickSlotGroupCaption(int group);

// The Help menu from the script's help entries: hidden when there are none.
void BuildHelpMenu(MainMenu& menu, const Document& doc, int language);

// Page items: disabled with the page number, or enabled with the page's name.
void SetPageMenus(MainMenu& menu, const Document& doc);

}  // namespace varnox
