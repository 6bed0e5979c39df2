/*
 * Builds the main menu as a tree of MenuItem values and updates that tree in place. BuildMainMenu
 * makes the fixed skeleton. Later calls fill the parts that depend on the document, the devices or
 * the language: quick slot groups, help entries, page names, device lists and translated captions.
 * Lookups search by name depth-first and stop at the first match, so a repeated name would hide
 * later items. Each item's command and index are what the click handler later receives.
 */
#include "app/Menus.h"

#include "app/Captions.h"

namespace varnox {
namespace {

// Items made here are enabled and visible with index defaults, per MenuItem's own initialisers.
// Only the name, caption, command and shortcut are set.
MenuItem Item(std::string name, std::string caption, MenuCommand command = MenuCommand::None,
              std::string shortcut = {}) {
    MenuItem item;
    item.name = std::move(name);
    item.caption = std::move(caption);
    item.command = command;
    item.shortcut = std::move(shortcut);
    return item;
}

// A separator has no command, and its caption is "-". Its name only gives it an identity in the
// tree.
MenuItem Separator(std::string name) {
    MenuItem item = Item(std::move(name), "-");
    item.separator = true;
    return item;
}

// Each language is named in itself, so that a user can find their own in either.
MenuItem LanguageMenu() {
    // The loop index becomes the item's index, so clicking Polski delivers Language with index 1.
    MenuItem m = Item("Menu_Language", "Language");
    const char* names[] = {"English", "Polski"};
    for (int language = 0; language < 2; ++language) {
        MenuItem item = Item("Menu_Language" + std::to_string(language), names[language], MenuCommand::Language);
        item.index = language;
        m.items.push_back(std::move(item));
    }
    return m;
}

// The device menus get no command and no items here; they are filled once the device lists are
// known. Most captions here are later replaced by SetMenuCaptions.
MenuItem MixerMenu() {
    using enum MenuCommand;
    MenuItem m = Item("MixerMain", "Mixer");
    m.items = {Item("Menu_OpenMixer", "Open...", OpenMixer, "Ctrl+O"),
               Item("Menu_Reload", "Reload", Reload, "F5"),
               Item("Menu_ScriptProblems", "Script problems...", ScriptProblems),
               Item("Menu_AutoReload", "Reload on save", AutoReload),
               Item("Menu_AlwaysFullScreen", "always full screen", AlwaysFullScreen),
               LanguageMenu(),
               Separator("N9"),
               Item("Menu_MidiIn", "Midi In Device"),
               Item("Menu_MidiOut", "Midi Out Device"),
               Separator("N10"),
               Item("Menu_Statistics", "Statistics", Statistics),
               Item("Menu_Debug", "Debug", Debug),
               Separator("N4"),
               Item("Menu_Monitor", "MIDI IN Monitor", Monitor, "F4"),
               Item("Menu_FollowMidiIn", "Follow MIDI IN", FollowMidiIn),
               Separator("N2"),
               Item("Menu_Exit", "Exit", Exit)};
    return m;
}

// Each quick slot group starts as an empty placeholder named "mig0", "mig1" and so on.
// BuildQuickSlotMenus later finds them by those names and fills them.
MenuItem SnapshotMenu() {
    using enum MenuCommand;
    MenuItem m = Item("SnapshotMain", "Snapshot");
    m.items = {Item("Menu_Load_Snap", "Load...", LoadSnap), Item("Menu_Save_Snap", "Save...", SaveSnap),
               Separator("N3")};
    for (int g = 0; g < kQuickSlotGroups; ++g)
        m.items.push_back(Item("mig" + std::to_string(g), "mig" + std::to_string(g)));
    m.items.push_back(Separator("N5"));
    m.items.push_back(Item("Menu_Store", "Zapisz", Store));
    m.items.push_back(Separator("N7"));
    m.items.push_back(Item("Menu_Random", "Random", Random, "F8"));
    m.items.push_back(Item("Menu_Zero", "Zero", Zero));
    m.items.push_back(Separator("N1"));
    m.items.push_back(Item("Menu_Reset", "Reset", Reset, "F9"));
    return m;
}

// Import is built but hidden. Export, Dump and PageDump are shown.
MenuItem MidiMenu() {
    using enum MenuCommand;
    MenuItem m = Item("Menu_MidiMain", "Midi");
    MenuItem import = Item("Menu_Midi_Import", "Import...", MidiImport);
    import.visible = false;
    m.items = {import, Item("Menu_Midi_Export", "Export...", MidiExport), Separator("N6"),
               Item("Menu_Dump", "Dump", Dump), Item("Menu_PageDump", "PageDump", PageDump)};
    return m;
}

// Item names and captions are 1-based while the indices are 0-based. For example, count 3 with
// prefix "Menu_Page" gives Menu_Page1..Menu_Page3 with indices 0..2.
MenuItem NumberedMenu(std::string name, std::string caption, std::string itemPrefix, int count, MenuCommand command) {
    MenuItem m = Item(std::move(name), std::move(caption));
    for (int i = 0; i < count; ++i) {
        MenuItem item = Item(itemPrefix + std::to_string(i + 1), std::to_string(i + 1), command);
        item.index = i;
        m.items.push_back(std::move(item));
    }
    return m;
}

MenuItem AboutMenu() {
    using enum MenuCommand;
    MenuItem m = Item("AboutMain", "About");
    m.items = {Item("Menu_WWW", "Www", WebPage), Item("Menu_Author", "Www", AuthorPage), Separator("N8"),
               Item("Menu_About", "About...", About)};
    return m;
}

// One row of the translation table: the item's name and the caption to look up for it.
struct CaptionOf {
    const char* name;
    CaptionId id;
};

// The items whose caption follows the language; the others keep their design caption.
constexpr CaptionOf kLanguageCaptions[] = {
    {"MixerMain", CaptionId::MixerMain},
    {"Menu_OpenMixer", CaptionId::Menu_OpenMixer},
    {"Menu_Reload", CaptionId::Menu_Reload},
    {"Menu_ScriptProblems", CaptionId::Menu_ScriptProblems},
    {"Menu_AutoReload", CaptionId::Menu_AutoReload},
    {"Menu_AlwaysFullScreen", CaptionId::Menu_AlwaysFullScreen},
    {"Menu_Language", CaptionId::Menu_Language},
    {"Menu_MidiIn", CaptionId::Menu_MidiIn},
    {"Menu_MidiOut", CaptionId::Menu_MidiOut},
    {"Menu_Statistics", CaptionId::Menu_Statistics},
    {"Menu_Monitor", CaptionId::Menu_Monitor},
    {"Menu_FollowMidiIn", CaptionId::Menu_FollowMidiIn},
    {"Menu_Exit", CaptionId::Menu_Exit},
    {"SnapshotMain", CaptionId::SnapshotMain},
    {"Menu_Load_Snap", CaptionId::Menu_Load_Snap},
    {"Menu_Save_Snap", CaptionId::Menu_Save_Snap},
    {"Menu_Store", CaptionId::Menu_Store},
    {"Menu_Random", CaptionId::Menu_Random},
    {"Menu_Zero", CaptionId::Menu_Zero},
    {"Menu_Reset", CaptionId::Menu_Reset},
    {"Menu_MidiMain", CaptionId::Menu_MidiMain},
    {"Menu_Midi_Export", CaptionId::Menu_Midi_Export},
    {"Menu_Dump", CaptionId::Menu_Dump},
    {"Menu_PageDump", CaptionId::Menu_PageDump},
    {"Menu_Midi_Channels", CaptionId::Menu_Midi_Channels},
    {"Page1", CaptionId::Page1},
    {"Menu_Help", CaptionId::Menu_Help},
    {"AboutMain", CaptionId::AboutMain},
    {"Menu_WWW", CaptionId::Menu_WWW},
    {"Menu_Author", CaptionId::Menu_AuthorPage},
    {"Menu_About", CaptionId::Menu_About},
};

// Searches depth-first, checking each item before its children, and returns the first item with
// the name. `Menu` chooses const or non-const results for the same code. The typed null keeps both
// return statements the same pointer type.
template <typename Menu, typename Items>
auto* FindIn(Items& items, std::string_view name) {
    for (auto& item : items) {
        if (item.name == name) return &item;
        if (auto* found = FindIn<Menu>(item.items, name)) return found;
    }
    return static_cast<Menu*>(nullptr);
}

}  // namespace

// Help starts hidden and empty until BuildHelpMenu fills it. The channel and page menus get
// kChannelCount and kPageCount numbered items.
MainMenu BuildMainMenu() {
    using enum MenuCommand;
    MainMenu menu;
    MenuItem help = Item("Menu_Help", "Help");
    help.visible = false;
    menu.items = {MixerMenu(),
                  SnapshotMenu(),
                  MidiMenu(),
                  NumberedMenu("Menu_Midi_Channels", "Midi Channel", "Menu_Channel", kChannelCount, Channel),
                  NumberedMenu("Page1", "Page", "Menu_Page", kPageCount, Page),
                  std::move(help),
                  AboutMenu()};
    return menu;
}

// Only names in the table are translated, and a name missing from the menu is skipped. Captions of
// other items, including filled-in ones, are left as they are.
void SetMenuCaptions(MainMenu& menu, int language) {
    for (const CaptionOf& row : kLanguageCaptions)
        if (MenuItem* item = FindMenuItem(menu, row.name)) item->caption = std::string(Caption(row.id, language));
}

MenuItem* FindMenuItem(MainMenu& menu, std::string_view name) { return FindIn<MenuItem>(menu.items, name); }

const MenuItem* FindMenuItem(const MainMenu& menu, std::string_view name) {
    return FindIn<const MenuItem>(menu.items, name);
}

// Replaces the menu's items with one per name, named after the menu plus a 0-based index, for
// example "Menu_MidiOut0". Entry 0 gets the unselected image. When a reason is given, a disabled
// line with no command and index -1 is placed right after entry 0. An empty name list leaves the
// menu empty with no reason line.
void FillDeviceMenu(MenuItem& deviceMenu, const std::vector<std::string>& names, bool output,
                    const std::string& unavailableReason) {
    deviceMenu.items.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        MenuItem item =
            Item(deviceMenu.name + std::to_string(i), names[i], output ? MenuCommand::MidiOut : MenuCommand::MidiIn);
        item.index = static_cast<int>(i);
        item.image = i == 0 ? kImageUnselected : (output ? kImageOutput : kImageInput);
        deviceMenu.items.push_back(std::move(item));
        if (i == 0 && !unavailableReason.empty()) {
            MenuItem why = Item(deviceMenu.name + "Why", unavailableReason);
            why.index = -1;
            why.enabled = false;
            deviceMenu.items.push_back(std::move(why));
        }
    }
}

// The selected entry is shown by bold and its direction's image, not by a check mark. Lines with
// no command, such as the reason line, are left untouched.
void MarkDeviceMenu(MenuItem& deviceMenu, int port, bool output) {
    for (MenuItem& item : deviceMenu.items) {
        if (item.command == MenuCommand::None) continue;  // the line saying why there are no ports
        const bool selected = item.index == port;
        item.checked = false;
        item.bold = selected;
        item.image = selected ? (output ? kImageOutput : kImageInput) : kImageUnselected;
    }
}

// Group 0 gives "01 .. 10", and group 3 gives "31 .. 39". Zero and negative groups all give the
// first caption.
std::string QuickSlotGroupCaption(int group) {
    if (group <= 0) return "01 .. 10";
    return std::to_string(group) + "1 .. " + std::to_string(group) + "9";
}

// Group g holds the 0-based slots g*10..g*10+9, shown 1-based. For example, group 2 lists indices
// 20..29 captioned "21".."30". Groups missing from the tree are skipped. Rebuilding clears the old
// items first, so repeated calls do not add duplicates.
void BuildQuickSlotMenus(MainMenu& menu) {
    for (int g = 0; g < kQuickSlotGroups; ++g) {
        MenuItem* group = FindMenuItem(menu, "mig" + std::to_string(g));
        if (!group) continue;
        group->caption = QuickSlotGroupCaption(g);
        group->items.clear();
        for (int slot = g * 10; slot < g * 10 + 10; ++slot) {
            MenuItem item = Item("Slot" + std::to_string(slot + 1), std::to_string(slot + 1), MenuCommand::QuickSlot);
            item.index = slot;
            // Slot 100 has a file but no way to reach it.
            item.visible = slot != 99;
            group->items.push_back(std::move(item));
        }
    }
}

// The Help menu is shown only when the document has help entries. Each entry is named "Help1" and
// so on, and its 0-based index is what the click handler receives.
void BuildHelpMenu(MainMenu& menu, const Document& doc, int language) {
    MenuItem* help = FindMenuItem(menu, "Menu_Help");
    if (!help) return;
    help->caption = std::string(Caption(CaptionId::Menu_Help, language));
    help->items.clear();
    help->visible = !doc.helps.empty();
    for (int i = 0; i < doc.helpCount(); ++i) {
        MenuItem item =
            Item("Help" + std::to_string(i + 1), doc.helps[static_cast<size_t>(i)].text, MenuCommand::HelpEntry);
        item.index = i;
        help->items.push_back(std::move(item));
    }
}

// Pages with an empty name are disabled and show their 1-based number. Named pages show their
// name. doc.pages must hold at least kPageCount entries.
void SetPageMenus(MainMenu& menu, const Document& doc) {
    for (int n = 0; n < kPageCount; ++n) {
        MenuItem* item = FindMenuItem(menu, "Menu_Page" + std::to_string(n + 1));
        if (!item) continue;
        const std::string& name = doc.pages[static_cast<size_t>(n)].name;
        item->enabled = !name.empty();
        item->caption = name.empty() ? std::to_string(n + 1) : name;
    }
}

}  // namespace varnox
