/*
 * Holds the English and Polish text of every caption in one table indexed by CaptionId, and fills
 * placeholders into them. Caption picks a row's text by language. CaptionWithText puts a string in
 * place of the first %s. CaptionWithNumber and CaptionWithNumbers put numbers in place of
 * successive %i markers. Compile-time checks tie the table to the enum, so a new CaptionId needs a
 * row at the matching position, or the build fails.
 */
#include "app/Captions.h"

#include <array>

namespace varnox {
namespace {

using enum CaptionId;

// The id is stored beside its text only so the compile-time check can confirm each row's position.
// Lookup indexes the array by position and never reads this field.
struct Row {
    CaptionId id;
    CaptionPair text;
};

// One row per text, in CaptionId order (checked below).
constexpr Row kCaptions[] = {
    {MixerMain, {"Mixer", "Mikser"}},
    {Menu_OpenMixer, {"Open...", "Otwórz..."}},
    {Menu_Reload, {"Reload", "Przeładuj"}},
    {Menu_ScriptProblems, {"Script problems...", "Problemy skryptu..."}},
    {Menu_AutoReload, {"Reload on save", "Przeładuj po zapisie"}},
    {Menu_AlwaysFullScreen, {"Full screen at startup", "Zawsze pełny ekran przy starcie"}},
    {Menu_Language, {"Language", "Język"}},
    {Menu_MidiIn, {"MIDI IN Port", "Port MIDI IN wejściowy"}},
    {Menu_MidiOut, {"MIDI OUT Port", "Port MIDI OUT wyjściowy"}},
    {Menu_Statistics, {"Statistics", "Statystyka"}},
    {Menu_Debug, {"Debug", "Debug"}},
    {Menu_Monitor, {"MIDI IN Monitor", "MIDI IN Monitor"}},
    {Menu_FollowMidiIn, {"Follow MIDI IN", "Śledź MIDI IN"}},
    {Menu_Exit, {"Exit", "Wyjście"}},
    {SnapshotMain, {"Snapshot", "Migawki"}},
    {Menu_Load_Snap, {"Open...", "Otwórz..."}},
    {Menu_Save_Snap, {"Save...", "Zapisz..."}},
    {Menu_Store, {"Store", "Zapisz"}},
    {Menu_Random, {"Random", "Losuj"}},
    {Menu_Zero, {"Zero", "Zeruj"}},
    {Menu_Reset, {"Reset", "Reset"}},
    {Menu_MidiMain, {"Export", "Eksport"}},
    {Menu_Midi_Import, {"Import...", "Import..."}},
    {Menu_Midi_Export, {"Midi File...", "Midi File..."}},
    {Menu_Dump, {"Total Dump (it sends all settings)", "Total Dump (wysyła wszystkie ustawienia ze wszystkich stron)"}},
    {Menu_PageDump,
     {"Page Dump (it sends settings from active page)", "Page Dump (wysyła ustawienia tylko z aktywnej strony)"}},
    {Menu_Midi_Channels, {"Midi Channel", "Kanał Midi"}},
    {Page1, {"Page", "Strona"}},
    {Menu_Help, {"Help", "Pomoc"}},
    {AboutMain, {"About", "O programie"}},
    {Menu_WWW, {"Mixer Online...", "Mikser Online..."}},
    {Menu_AuthorPage, {"Author's web page...", "Strona internetowa autora programu..."}},
    {Menu_About, {"About...", "O programie..."}},
    {Menu_CopyMonitor, {"Copy", "Kopiuj"}},
    {Menu_SelectMonitor, {"Select All", "Zaznacz wszystko"}},
    {Menu_ClearMonitor, {"Clear All", "Czyść wszystko"}},
    {Menu_ShowNumbers, {"Display numbers", "Numeruj komunikaty"}},
    {Menu_ShowTime, {"Display time", "Pokaż znaczniki czasowe"}},
    {Menu_ShowColor, {"Color mode", "Tryb kolorowy"}},
    {Menu_ImportSysex, {"Import from (*.SYX)...", "Importuj plik (*.SYX)..."}},
    {Menu_ExportSysex, {"Save to (*.SYX)...", "Zapisz do pliku (*.SYX)..."}},
    {Menu_ImportMidi, {"Import from MIDI file...", "Importuj plik MIDI..."}},
    {Menu_ExportMidi, {"Save to MIDI file...", "Zapisz plik MIDI..."}},
    {Menu_ImportText, {"Import text file...", "Importuj plik tekstowy..."}},
    {Menu_SaveText, {"Save to text file...", "Zapisz do pliku tekstowego..."}},
    {Menu_SendMidi, {"Dump", "Wyślij"}},
    {MonitorTitle, {"MIDI IN Monitor", "MIDI IN Monitor"}},
    {OpenMixerTitle, {"Open mixer file", "Otwórz plik skryptowy miksera"}},
    {MixerFilter, {"Mixer file (*.mixer)|*.mixer", "Mixer file (*.mixer)|*.mixer"}},
    {SaveSnapshotTitle, {"Save snapshot", "Zapisz migawkę"}},
    {LoadSnapshotTitle, {"Load snapshot", "Otwórz migawkę"}},
    {SnapshotFilter, {"Snapshot file (*.snap)|*.snap", "Snapshot file (*.snap)|*.snap"}},
    {ExportMidiTitle, {"Export to midi", "Eksport do pliku midi"}},
    {ImportMidiTitle, {"Import from midi", "Importuj z pliku midi"}},
    {MidiFileFilter, {"Midi file (*.mid)|*.mid", "Midi file (*.mid)|*.mid"}},
    {SnapshotDialogCaption, {"Snapshot %i", "Migawka %i"}},
    {SnapshotNameGroup, {" Snapshot name: ", " Nazwa migawki: "}},
    {SnapshotNameOk, {"OK", "OK"}},
    {AboutCaption, {"About", "O programie"}},
    // The same text in both languages; the third paragraph gives the version and build date.
    {AboutText,
     {"Varnox " VARNOX_VERSION_SHORT
      "\r\n\r\nA MIDI control surface: mixers of System Exclusive and control messages.\r\n\r\n"
      "Version " VARNOX_VERSION ", built 2009-03-29.",
      "Varnox " VARNOX_VERSION_SHORT
      "\r\n\r\nA MIDI control surface: mixers of System Exclusive and control messages.\r\n\r\n"
      "Version " VARNOX_VERSION ", built 2009-03-29."}},
    {WarningCaption, {"Varnox", "Varnox"}},
    {SaveFailed, {"Could not save %s", "Nie udało się zapisać %s"}},
    {ScriptProblemsTitle, {"Script problems", "Problemy skryptu"}},
    {ScriptProblemCount,
     {"Script problems: %i (Mixer > Script problems)", "Problemy skryptu: %i (Mikser > Problemy skryptu)"}},
    {NoScriptProblems, {"The script has no problems.", "Skrypt nie ma problemów."}},
    {NoMidiSystem, {"No MIDI system: %s", "Brak systemu MIDI: %s"}},
    {QuickSlotsElsewhere,
     {"The mixer's folder cannot be written to, so its quick slots are kept in %s",
      "Nie można zapisywać w folderze miksera, więc jego szybkie migawki są zapisywane w %s"}},
    {NoMixerOpen, {"No mixer is open", "Nie otwarto miksera"}},
    {MixerOpenFailed, {"Could not open %s", "Nie udało się otworzyć %s"}},
    {DemoMixers, {"Demo mixers:", "Miksery demonstracyjne:"}},
    {MonitorImportSysexTitle, {"Import SYX file", "Importuj plik System Exclusive"}},
    {MonitorExportSysexTitle, {"Save System Exclusive", "Zapisz System Exclusive"}},
    {MonitorSysexFilter, {"System Exclusive (*.syx)|*.syx", "System Exclusive (*.syx)|*.syx"}},
    {MonitorImportMidiTitle, {"Import MIDI file", "Import MIDI"}},
    {MonitorImportMidiFilter, {"MIDI file (*.mid)|*.mid", "MIDI file (*.mid)|*.mid"}},
    {MonitorExportMidiTitle, {"Save MIDI File", "Zapisz plik MIDI"}},
    {MonitorExportMidiFilter, {"MIDI File (*.mid)|*.mid", "MIDI File (*.mid)|*.mid"}},
    {MonitorImportTextTitle, {"Import text file", "Importuj plik tekstowy"}},
    {MonitorSaveTextTitle, {"Save text file", "Zapisz plik tekstowy"}},
    {MonitorTextFilter, {"Text file (*.txt)|*.txt", "Plik tekstowy (*.txt)|*.txt"}},
    {MonitorSavedTo, {"Saved to %s (%i bytes)", "Zapisano do %s (%i bajtów)"}},
    {SendProgress, {"Sending %i of %i (Esc stops)", "Wysyłanie %i z %i (Esc przerywa)"}},
    {SendStopped, {"Sending stopped after %i of %i", "Wysyłanie przerwane po %i z %i"}},
    {SettingsNotSaved, {"Settings not saved: %s", "Nie zapisano ustawień: %s"}},
    {SettingsReadOnly,
     {"varnox.ini is read-only: its settings are used, changes are not saved",
      "varnox.ini jest tylko do odczytu: ustawienia są używane, zmiany nie są zapisywane"}},
};

// Confirms that each row sits at the index equal to its id's value. Caption indexes the array
// directly, so a row out of place would silently return another caption's text. Because the
// function is constexpr, the check runs inside a static_assert with no cost at run time.
constexpr bool RowsInOrder() {
    for (int i = 0; i < static_cast<int>(std::size(kCaptions)); ++i)
        if (static_cast<int>(kCaptions[i].id) != i) return false;
    return true;
}
// Together with the order check below, this means the ids 0 through Count minus 1 each name
// exactly one row. A missing or extra row stops the build instead of shifting every later caption.
static_assert(std::size(kCaptions) == static_cast<size_t>(CaptionId::Count), "one caption row per CaptionId");
static_assert(RowsInOrder(), "caption rows in CaptionId order");

}  // namespace

// Returns a view into static string literals, so the view stays valid for the whole program and
// needs no copy.
std::string_view Caption(CaptionId id, int language) {
    const int i = static_cast<int>(id);
    // An id cast from an integer outside the enum's range gives an empty view instead of reading
    // past the end of the table.
    if (i < 0 || i >= static_cast<int>(CaptionId::Count)) return {};
    const CaptionPair& pair = kCaptions[i].text;
    // Only language 1 selects Polish. Any other value, such as 0, 2 or -1, falls back to English.
    return language == 1 ? pair.polish : pair.english;
}

// Replaces only the first %s. A caption without a %s comes back unchanged, and a second %s stays
// literal. For example, SaveFailed in English with "a.snap" gives "Could not save a.snap". An
// out-of-range id gives an empty string.
std::string CaptionWithText(CaptionId id, int language, std::string_view value) {
    std::string text(Caption(id, language));
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

// The int widens to int64_t in the initializer list, so this shares the several-number path
// unchanged.
std::string CaptionWithNumber(CaptionId id, int language, int number) {
    return CaptionWithNumbers(id, language, {number});
}

// Fills %i markers from left to right, one number each. Numbers left over once no marker remains
// are ignored. Markers beyond the last number stay as %i, and any %s is left untouched.
std::string CaptionWithNumbers(CaptionId id, int language, std::initializer_list<int64_t> numbers) {
    std::string text(Caption(id, language));
    size_t from = 0;
    for (const int64_t number : numbers) {
        // The search starts at from, never at 0, so each number goes to the next marker after the
        // previous one.
        const size_t at = text.find("%i", from);
        if (at == std::string::npos) break;
        const std::string digits = std::to_string(number);
        text.replace(at, 2, digits);
        // The search resumes just past the inserted digits. For example, SendProgress with 3 and
        // 10 first gives "Sending 3 of %i", then resumes after "3" and yields "Sending 3 of 10
        // (Esc stops)".
        from = at + digits.size();
    }
    return text;
}

}  // namespace varnox
