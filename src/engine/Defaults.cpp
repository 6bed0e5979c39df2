#include "engine/Defaults.h"

#include <algorithm>
#include <vector>

#include "base/RoundValue.h"
#include "engine/Assemble.h"
#include "engine/ClampPosition.h"

namespace varnox {
namespace {

// The bounds of entry j as assembly reads them (swapped when written high first), with an
// upper bound of 127 raised to 128 wherever it stands. False for constants and n:n slots.
struct SlotBounds {
    int lo = 0;
    int hi = 0;
    bool swapped = false;
};

bool ReadSlotBounds(const MessageTemplate& message, int j, SlotBounds& bounds) {
    if (!message.isSlot[j]) return false;
    bounds.lo = message.entries[j].lo;
    bounds.hi = message.entries[j].hi;
    bounds.swapped = bounds.hi < bounds.lo;
    if (bounds.swapped) std::swap(bounds.lo, bounds.hi);
    if (bounds.lo == bounds.hi) return false;
    if (bounds.hi == 127) bounds.hi = 128;
    return true;
}

int EntryCount(const MessageTemplate& message) {
    return static_cast<int>(std::min(
        {static_cast<size_t>(std::max(message.entryCount, 0)), message.entries.size(), message.isSlot.size()}));
}

int MessageCount(const std::vector<MessageTemplate>& messages, int declared) {
    return std::min(declared, static_cast<int>(messages.size()));
}

// A default given in MidiPort units, as a position on the slot; a reversed slot (swapped bounds
// or `inverse`, not both) counts from the top. Defaults outside the slot are clamped.
int PositionOfMidi(int midi, const SlotBounds& bounds, bool inverse) {
    int position = RoundScaled(static_cast<long double>(FullScale) * (static_cast<long double>(midi) - bounds.lo) /
                               (static_cast<long double>(bounds.hi) - bounds.lo));
    if (bounds.swapped != inverse) position = FullScale - position;
    return ClampToFullScale(position);
}

// An XY pad's `yaxis` slots do not carry the X default, nor its `xaxis` slots the Y default:
// each axis's default is given in the units of that axis's messages.
void ConvertMidiDefaults(Control& item, const SlotBounds& bounds, int axis) {
    const bool xOnly = item.xy && axis == 1;
    const bool yOnly = item.xy && axis == 2;
    if (item.hasDefaultMidi && !yOnly) {
        item.value = PositionOfMidi(item.defaultMidi, bounds, item.inverse);
        if (item.hasFixedValue) item.value = item.fixedValue;
    }
    if (item.hasDefaultMidi2 && !xOnly) {
        item.value2 = PositionOfMidi(item.defaultMidi2, bounds, item.inverse);
        if (item.hasFixedValue2) item.value2 = item.fixedValue2;
    }
}

void CopyToAllChannels(Control& item) {
    item.channelValues.fill(item.value);
    item.channelValues2.fill(item.value2);
}

// The controls one defaults pass touches: those of one page (or one control of it), or
// those of every page.
struct Selection {
    int page = 0;
    const Control* only = nullptr;
    bool allPages = false;

    bool contains(const Control& item) const {
        if (allPages) return true;
        return item.page == page && (!only || &item == only);
    }
};

void ApplyControlDefaults(Control& item) {
    item.value = item.hasFixedValue ? item.fixedValue : item.defaultValue;
    item.value2 = item.hasFixedValue2 ? item.fixedValue2 : item.defaultValue2;
    if (item.selectList == 1 && item.defaultSelected < item.messageCount) item.selected = item.defaultSelected;
    bool usesChannel = false;
    const int count = MessageCount(item.messages, item.messageCount);
    for (int i = 0; i < count; ++i) {
        const MessageTemplate& message = item.messages[i];
        SlotBounds bounds;
        const int entries = EntryCount(message);
        for (int j = 0; j < entries; ++j) {
            if (ReadSlotBounds(message, j, bounds)) ConvertMidiDefaults(item, bounds, message.axis);
        }
        usesChannel = usesChannel || message.usesChannel;
    }
    if (usesChannel) CopyToAllChannels(item);
    item.cellCol = item.cellRow = 0;
}

// Group members take the group's slots in member order, as in assembly; a member converts
// its MIDI default with the bounds of the slot it takes.
void ApplyGroupDefaults(ControlGroup& group, const Selection& selection) {
    const int memberCount = std::min(static_cast<int>(group.members.size()), kMaxGroupMembers);
    int cursor = 0;
    std::vector<Control*> takers;
    const int count = MessageCount(group.messages, group.messageCount);
    for (int i = 0; i < count; ++i) {
        const MessageTemplate& message = group.messages[i];
        takers.clear();
        const int entries = EntryCount(message);
        for (int j = 0; j < entries; ++j) {
            if (!message.isSlot[j] || cursor >= memberCount) continue;
            Control& member = *group.members[cursor++];
            if (!selection.contains(member)) continue;
            takers.push_back(&member);
            SlotBounds bounds;
            if (ReadSlotBounds(message, j, bounds)) ConvertMidiDefaults(member, bounds, message.axis);
        }
        if (message.usesChannel) {
            for (Control* member : takers) CopyToAllChannels(*member);
        }
    }
}

bool HasSelectedMember(const ControlGroup& group, const Selection& selection) {
    for (const Control* member : group.members) {
        if (selection.contains(*member)) return true;
    }
    return false;
}

// A control outside a group depends on nothing else, so it is assembled as soon as it has
// its defaults; a group is assembled once all its members have theirs.
void ApplyDefaultsTo(Document& doc, const Selection& selection) {
    for (Variable& variable : doc.vars) variable.value = 0;
    for (Control& item : doc.items) {
        if (!selection.contains(item)) continue;
        ApplyControlDefaults(item);
        if (!item.group) AssembleControl(doc, item);
    }
    for (ControlGroup& group : doc.groups) {
        ApplyGroupDefaults(group, selection);
        if (HasSelectedMember(group, selection)) AssembleGroup(doc, group);
    }
}

}  // namespace

void ApplyDefaults(Document& doc, int page, const Control* only) { ApplyDefaultsTo(doc, Selection{page, only, false}); }

void ApplyDefaultsToAllPages(Document& doc) { ApplyDefaultsTo(doc, Selection{0, nullptr, true}); }

}  // namespace varnox
