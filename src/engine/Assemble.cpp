#include "engine/Assemble.h"

#include <algorithm>
#include <cstdint>

#include "engine/SlotScale.h"

namespace varnox {
namespace {

// The last and second-to-last slot outputs, tracked across the entries of a message.
struct SlotTrackers {
    int last = 0;
    int prev = 0;
};

// Where a slot takes its position from: a control (the control itself, or a group member),
// or none (a group slot beyond its members, which sends its lower bound).
struct SlotSource {
    Control* item = nullptr;
};

// Builds one message into its `out` buffer. Every write is checked against the buffer, so a
// template whose encodings outgrow it loses the excess bytes instead of overrunning memory.
class MessageBuilder {
public:
    MessageBuilder(const Document& doc, MessageTemplate& message)
        : doc_(doc),
          message_(message),
          buffer_(message.out.data()),
          capacity_(static_cast<int64_t>(message.out.size())) {
        std::fill(message.out.begin(), message.out.end(), uint8_t{0});
        const size_t n = std::min(
            {static_cast<size_t>(std::max(message.entryCount, 0)), message.entries.size(), message.isSlot.size()});
        entryCount_ = static_cast<int>(n);
    }

    int entryCount() const { return entryCount_; }
    bool isSlot(int j) const { return message_.isSlot[j] != 0; }

    // One entry (steps 1 to 6 of the assembly of an entry).
    void AddEntry(int j, SlotSource source, bool allowKorg, SlotTrackers& trackers) {
        const TemplateEntry& entry = message_.entries[j];
        int lo = entry.lo;
        int hi = isSlot(j) ? entry.hi : entry.lo;
        bool inv = source.item && source.item->inverse;
        if (hi < lo) {
            std::swap(lo, hi);
            inv = !inv;
        }
        int g;
        if (lo == hi) {
            Put(pos_, lo);
            g = lo;
            if (isSlot(j)) {
                if (source.item) {
                    source.item->rangeLo = lo;
                    source.item->rangeHi = hi;
                }
                trackers.prev = trackers.last;
                trackers.last = lo;
            }
        } else {
            g = AssembleSlot(j, lo, hi, inv, source, allowKorg, trackers);
        }
        SplitNibbles(j, g);
        WriteTwoByte(j, g);
        ++pos_;
    }

    // Steps 5, 6 and 8: checksum, global channel, length. `suppress` empties the message
    // (a button condition that does not hold).
    void Finish(bool suppress) {
        AddRolandChecksum();
        ApplyGlobalChannel();
        if (suppress) pos_ = 0;
        message_.outLength = pos_ > 0 ? static_cast<int>(std::min(pos_, capacity_)) : 0;
    }

private:
    void Put(int64_t at, int byte) {
        if (at >= 0 && at < capacity_) buffer_[at] = static_cast<uint8_t>(byte);
    }
    int Get(int64_t at) const { return at >= 0 && at < capacity_ ? buffer_[at] : 0; }

    int AssembleSlot(int j, int lo, int hi, bool inv, SlotSource source, bool allowKorg, SlotTrackers& trackers) {
        // A 0..127 slot spans 128 bins; the status byte (first entry) is exempt.
        bool raised = false;
        if (j > 0 && hi == 127) {
            hi = 128;
            raised = true;
        }
        Control* item = source.item;
        if (item) {
            item->rangeLo = lo;
            item->rangeHi = hi;
            if (item->xy && message_.axis == 2) {
                item->rangeLo2 = lo;
                item->rangeHi2 = hi;
            }
        }
        bool hasPosition = item != nullptr;
        int v = item ? item->value : 0;
        if (item && item->xy) {
            if (message_.axis == 1)
                v = item->value;
            else if (message_.axis == 2)
                v = item->value2;
            else
                hasPosition = false;
        }
        // Without a source position the slot sends its lower bound.
        const int rounded = hasPosition ? ScaleToSlot(inv ? FullScale - v : v, lo, hi) : lo;
        // The top bin of a raised 0..127 slot is 127 in every encoding, not only the plain
        // byte: a packed or split 128 would reach the synth as a value beyond the slot.
        const int g = raised && rounded == 128 ? 127 : rounded;
        Put(pos_, std::clamp(g, 0, 127));
        if (allowKorg && message_.korg) {
            const int t = g < 0 ? g + 16384 : g;
            Put(pos_, t % 128);
            ++pos_;
            Put(pos_, t / 128);
        }
        trackers.prev = trackers.last;
        trackers.last = g;
        return g;
    }

    void SplitNibbles(int j, int g) {
        if (nibbleCursor_ >= std::min(message_.nibbleCount, kMaxNibbles)) return;
        const NibbleSplit& split = message_.nibbles[nibbleCursor_];
        if (split.entry != j) return;
        ++nibbleCursor_;
        const int n = std::clamp(split.count, 0, kMaxNibbleCount);
        for (int k = 0; k < n; ++k) Put(pos_ + n - 1 - k, (g >> (4 * k)) & 15);
        pos_ += n - 1;
    }

    void WriteTwoByte(int j, int g) {
        if (j >= static_cast<int>(message_.entryKind.size()) || message_.entryKind[j] != 2) return;
        if (g > 16383) g = 16383;
        Put(pos_, g % 128);
        ++pos_;
        Put(pos_, g / 128);
    }

    // The checksum lands just before the final byte and covers the k bytes in front of it.
    void AddRolandChecksum() {
        const int k = message_.rolandCrc;
        if (k <= 0) return;
        int sum = 0;
        for (int64_t at = std::max<int64_t>(0, pos_ - k - 1); at <= pos_ - 2; ++at) sum += Get(at);
        int c = 128 - sum % 128;
        if (c == 128) c = 0;
        if (pos_ > 0) {
            Put(pos_, Get(pos_ - 1));
            Put(pos_ - 1, c);
            ++pos_;
        }
    }

    void ApplyGlobalChannel() {
        if (!doc_.channelMarkUsed || !message_.usesChannel || capacity_ <= 0) return;
        if (buffer_[0] >= 0xF0) return;  // system messages keep their status byte
        const int status = entryCount_ > 0 ? message_.entries[0].lo : 0;
        buffer_[0] = static_cast<uint8_t>((status & 0xF0) + (doc_.globalChannel & 15));
    }

    const Document& doc_;
    MessageTemplate& message_;
    uint8_t* buffer_;
    int64_t capacity_;
    int entryCount_ = 0;
    int64_t pos_ = 0;
    int nibbleCursor_ = 0;
};

void ApplyFixedValues(Control& item) {
    if (item.hasFixedValue) item.value = item.fixedValue;
    if (item.hasFixedValue2) item.value2 = item.fixedValue2;
}

// `on` / `off` messages of a button: sent only while it is on / off.
bool ConditionFails(const MessageTemplate& message, const Control* button) {
    if (!button || !button->button) return false;
    return (message.sendWhen == 1 && button->value == 0) || (message.sendWhen == 2 && button->value == FullScale);
}

void AssembleOwnMessages(const Document& doc, Control& item) {
    ApplyFixedValues(item);
    item.rangeLo = item.rangeHi = item.rangeLo2 = item.rangeHi2 = 0;
    SlotTrackers trackers;
    const int count = std::min(item.messageCount, static_cast<int>(item.messages.size()));
    for (int i = 0; i < count; ++i) {
        MessageTemplate& message = item.messages[i];
        message.outLength = 0;
        if (item.selectList == 1 && i != item.selected) continue;
        MessageBuilder builder(doc, message);
        for (int j = 0; j < builder.entryCount(); ++j) builder.AddEntry(j, SlotSource{&item}, true, trackers);
        builder.Finish(ConditionFails(message, &item));
    }
    item.lastSlotValue = trackers.last;
    item.prevSlotValue = trackers.prev;
}

}  // namespace

void AssembleGroup(const Document& doc, ControlGroup& group) {
    const int memberCount = std::min(static_cast<int>(group.members.size()), kMaxGroupMembers);
    int cursor = 0;
    const int count = std::min(group.messageCount, static_cast<int>(group.messages.size()));
    for (int i = 0; i < count; ++i) {
        MessageTemplate& message = group.messages[i];
        message.outLength = 0;
        SlotTrackers trackers;
        Control* current = nullptr;
        MessageBuilder builder(doc, message);
        for (int j = 0; j < builder.entryCount(); ++j) {
            SlotSource source{current};
            if (builder.isSlot(j)) {
                // Past the last member a slot has no position of its own: it sends its lower
                // bound, and the member taken before stays current.
                source.item = nullptr;
                if (cursor < memberCount) {
                    current = group.members[cursor++];
                    ApplyFixedValues(*current);
                    source.item = current;
                }
            }
            // Korg packing is not applied inside groups: the slot stays one clamped byte.
            builder.AddEntry(j, source, false, trackers);
            if (current) {
                current->lastSlotValue = trackers.last;
                current->prevSlotValue = trackers.prev;
            }
        }
        // A condition refers to the member button that supplied the message's last slot.
        builder.Finish(ConditionFails(message, current));
    }
}

void AssembleControl(const Document& doc, Control& item) {
    if (item.group) {
        AssembleGroup(doc, *item.group);
        return;
    }
    if (item.messageCount <= 0) return;
    AssembleOwnMessages(doc, item);
}

void AssembleAll(Document& doc) {
    for (Control& item : doc.items) {
        if (!item.group) AssembleControl(doc, item);
    }
    for (ControlGroup& group : doc.groups) AssembleGroup(doc, group);
}

}  // namespace varnox
