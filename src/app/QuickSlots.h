#pragma once
// The 100 quick slots of the loaded mixer: snapshot texts kept in memory and stored one file
// per filled slot beside the mixer script ("synth.mixer" keeps slot 1 in "synth-snap1.snap").
#include <array>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"

namespace varnox {

inline constexpr int kQuickSlotCount = 100;

struct QuickSlots {
    std::array<std::string, kQuickSlotCount> QuickSlotText;  // empty: the slot holds nothing
    std::array<std::string, kQuickSlotCount> QuickSlotName;
    int currentSlot = 0;  // the slot last recalled or chosen for storing
    // Where the slot files live when the mixer's own folder cannot be written (the installed
    // demos): a folder ending in a separator; empty for beside the mixer.
    std::string folder;
};

// The file of slot `slot` (0-based) of the mixer at `mixerPath`: beside it, or in `folder`.
std::string QuickSlotPath(std::string_view mixerPath, int slot, std::string_view folder = {});

// The folder for QuickSlots::folder: empty when the mixer's folder can be written, else
// `userDataFolder` (the user's $XDG_DATA_HOME/varnox/), so that no slot is lost.
std::string ChooseQuickSlotFolder(std::string_view mixerPath, std::string_view userDataFolder);

// The name a slot text carries: after its first name=" up to the next '"', CR or LF (or the
// end of the text); empty when it has none.
std::string SlotNameFromText(std::string_view text);

// ReadQuickSlots: every slot emptied, then filled from its file where one can be read.
// Both use slots.folder; WriteQuickSlots makes that folder when it is missing.
void ReadQuickSlots(QuickSlots& slots, std::string_view mixerPath);

// WriteQuickSlots: the file of every filled slot, each written whole or not at all. Files of
// empty slots are left as they are. Returns the first failure, if any; the other slots are
// still written.
WriteResult WriteQuickSlots(const QuickSlots& slots, std::string_view mixerPath);

// The menu caption of a slot: "3" when empty, "3 : Pad" when it holds a snapshot named Pad.
std::string QuickSlotCaption(const QuickSlots& slots, int slot);

// The window title's label of the current slot: "#3 Pad".
std::string QuickSlotLabel(const QuickSlots& slots);

}  // namespace varnox
