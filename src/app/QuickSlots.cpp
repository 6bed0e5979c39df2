/*
 * Turns a mixer path and a 0-based slot number into one snapshot file per slot, and reads, writes
 * and labels the in-memory slot texts. ChooseQuickSlotFolder decides QuickSlots::folder.
 * QuickSlotPath, ReadQuickSlots and WriteQuickSlots all build paths from that folder, so it must
 * be set before slots are read or written. Slots are 0-based inside and 1-based in file names and
 * captions.
 */
#include "app/QuickSlots.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/FileBytes.h"
#include "base/Paths.h"

namespace varnox {
namespace {

// The mixer's file name without folder and extension.
std::string MixerStem(std::string_view mixerPath) {
    // Only a dot in the file name counts: "a.b.mixer" gives "a.b", and a name with no dot is kept
    // whole.
    const std::string folder = FolderOf(mixerPath);
    std::string_view name = mixerPath.substr(folder.size());
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

}  // namespace

std::string QuickSlotPath(std::string_view mixerPath, int slot, std::string_view folder) {
    const std::string where = folder.empty() ? FolderOf(mixerPath) : std::string(folder);
    // The folder is joined as it stands, so it must end in a separator; slot 41 of synth.mixer
    // gives "synth-snap42.snap".
    return where + MixerStem(mixerPath) + "-snap" + std::to_string(slot + 1) + ".snap";
}

std::string ChooseQuickSlotFolder(std::string_view mixerPath, std::string_view userDataFolder) {
    const std::string folder = FolderOf(mixerPath);
    // Empty is also returned when no user data folder is given, which leaves the files beside the
    // mixer.
    if (userDataFolder.empty() || CanWriteFolder(folder)) return {};
    return std::string(userDataFolder);
}

std::string SlotNameFromText(std::string_view text) {
    static constexpr std::string_view kNameKey = "name=\"";
    const size_t at = text.find(kNameKey);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = text.substr(at + kNameKey.size());
    return std::string(rest.substr(0, rest.find_first_of("\"\r\n")));
}

void ReadQuickSlots(QuickSlots& slots, std::string_view mixerPath) {
    for (int i = 0; i < kQuickSlotCount; ++i) {
        std::string& text = slots.QuickSlotText[static_cast<size_t>(i)];
        std::string& name = slots.QuickSlotName[static_cast<size_t>(i)];
        // Cleared first, so a slot whose file is missing or unreadable ends up empty.
        text.clear();
        name.clear();
        if (mixerPath.empty()) continue;
        // Slot files copied from Windows may differ in letter case.
        const std::optional<std::string> path = FindExistingPath(QuickSlotPath(mixerPath, i, slots.folder));
        if (!path) continue;
        FileBytes file = ReadWholeFile(*path);
        if (!file.ok) continue;
        text = std::move(file.bytes);
        name = SlotNameFromText(text);
    }
}

WriteResult WriteQuickSlots(const QuickSlots& slots, std::string_view mixerPath) {
    WriteResult first{true, {}};
    // With no mixer path nothing is written, and the result is a success.
    if (mixerPath.empty()) return first;
    if (!slots.folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(slots.folder, ec);
    }
    for (int i = 0; i < kQuickSlotCount; ++i) {
        const std::string& text = slots.QuickSlotText[static_cast<size_t>(i)];
        if (text.empty()) continue;
        const WriteResult result = WriteFileAtomically(QuickSlotPath(mixerPath, i, slots.folder), text);
        if (!result.ok && first.ok) first = result;
    }
    return first;
}

std::string QuickSlotCaption(const QuickSlots& slots, int slot) {
    // slot must lie in 0..99; a filled slot whose text carries no name reads "3 : ".
    std::string caption = std::to_string(slot + 1);
    if (!slots.QuickSlotText[static_cast<size_t>(slot)].empty())
        caption += " : " + slots.QuickSlotName[static_cast<size_t>(slot)];
    return caption;
}

std::string QuickSlotLabel(const QuickSlots& slots) {
    // Appended in place: GCC 12 at -O3 warns falsely (-Wrestrict) about "#" + std::string.
    std::string label = "#";
    // currentSlot indexes the names with no check, so it must lie in 0..99 as well.
    label += std::to_string(slots.currentSlot + 1);
    label += ' ';
    label += slots.QuickSlotName[static_cast<size_t>(slots.currentSlot)];
    return label;
}

}  // namespace varnox
