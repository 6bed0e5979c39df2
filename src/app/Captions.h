#pragma once
// Every text the window shows, in English and Polish: one table per language, indexed by
// CaptionId. Language 1 is Polish; any other value shows English.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "base/Version.h"

namespace varnox {

enum class CaptionId : int {
    // Main menu.
    MixerMain,
    Menu_OpenMixer,
    Menu_Reload,
    Menu_ScriptProblems,
    Menu_AutoReload,
    Menu_AlwaysFullScreen,
    Menu_Language,
    Menu_MidiIn,
    Menu_MidiOut,
    Menu_Statistics,
    Menu_Debug,
    Menu_Monitor,
    Menu_FollowMidiIn,
    Menu_Exit,
    SnapshotMain,
    Menu_Load_Snap,
    Menu_Save_Snap,
    Menu_Store,
    Menu_Random,
    Menu_Zero,
    Menu_Reset,
    Menu_MidiMain,
    Menu_Midi_Import,
    Menu_Midi_Export,
    Menu_Dump,
    Menu_PageDump,
    Menu_Midi_Channels,
    Page1,
    Menu_Help,
    AboutMain,
    Menu_WWW,
    Menu_AuthorPage,
    Menu_About,
    // Monitor pop-up menus and title bar.
    Menu_CopyMonitor,
    Menu_SelectMonitor,
    Menu_ClearMonitor,
    Menu_ShowNumbers,
    Menu_ShowTime,
    Menu_ShowColor,
    Menu_ImportSysex,
    Menu_ExportSysex,
    Menu_ImportMidi,
    Menu_ExportMidi,
    Menu_ImportText,
    Menu_SaveText,
    Menu_SendMidi,
    MonitorTitle,
    // File dialogs: titles and filters.
    OpenMixerTitle,
    MixerFilter,
    SaveSnapshotTitle,
    LoadSnapshotTitle,
    SnapshotFilter,
    ExportMidiTitle,
    ImportMidiTitle,
    MidiFileFilter,
    // The snapshot-name dialog: "%i" is the slot number.
    SnapshotDialogCaption,
    SnapshotNameGroup,
    SnapshotNameOk,
    // Message boxes.
    AboutCaption,
    AboutText,
    WarningCaption,
    SaveFailed,  // "%s": the file; the reason follows on the next line
    ScriptProblemsTitle,
    ScriptProblemCount,  // "%i": how many
    NoScriptProblems,
    NoMidiSystem,  // "%s": why neither the ALSA sequencer nor JACK can be used
    QuickSlotsElsewhere,  // "%s": the folder that keeps the quick slots instead
    // The page shown while no mixer is open.
    NoMixerOpen,
    MixerOpenFailed,  // "%s": the mixer's path; the reason follows on the next line
    DemoMixers,
    // The monitor's file commands: dialog titles, filters and the message after saving.
    MonitorImportSysexTitle,
    MonitorExportSysexTitle,
    MonitorSysexFilter,
    MonitorImportMidiTitle,
    MonitorImportMidiFilter,
    MonitorExportMidiTitle,
    MonitorExportMidiFilter,
    MonitorImportTextTitle,
    MonitorSaveTextTitle,
    MonitorTextFilter,
    MonitorSavedTo,  // "%s": the full path, "%i": the file size
    // The status bar while a dump or the monitor's Send runs: "%i" done, "%i" in all.
    SendProgress,
    SendStopped,
    // The status bar when the settings file is not written: "%s" why.
    SettingsNotSaved,
    SettingsReadOnly,
    Count
};

struct CaptionPair {
    const char* english;
    const char* polish;
};

// The text of `id` in `language` (1 Polish, anything else English).
std::string_view Caption(CaptionId id, int language);

// A caption whose "%i" is replaced by `number`.
std::string CaptionWithNumber(CaptionId id, int language, int number);
// A caption whose "%i"s are replaced by the numbers in turn.
std::string CaptionWithNumbers(CaptionId id, int language, std::initializer_list<int64_t> numbers);
// A caption whose "%s" is replaced by `value`.
std::string CaptionWithText(CaptionId id, int language, std::string_view value);

// The language at start-up: the setting, unless the executable's file name (any case)
// contains "en" (English) or "pl" (Polish, which wins over "en").
int StartupLanguage(int settingLanguage, std::string_view executableName);

// The language of the user's locale, for a first start without a settings file: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides; one starting with "pl" is
// Polish (1), anything else, or none, English (0). Null stands for an unset variable.
int LocaleLanguage(const char* lcAll, const char* lcMessages, const char* lang);

inline constexpr const char* kProgramWebPage = "https://varnox.example.org/";
inline constexpr const char* kAuthorWebPage = "https://varnox.example.org/author/";

}  // namespace varnox
