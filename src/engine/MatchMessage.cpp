#include "engine/MatchMessage.h"

#include <algorithm>

#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/Stepping.h"

namespace varnox {
namespace {

// An XY pad's Y-axis message follows value2; every other message follows value.
bool FollowsValue2(const Control& item, const MessageTemplate& message) {
    return item.xy != nullptr && message.axis == 2;
}

// An XY pad's message of neither axis sends its slots' lower bounds wherever the pad is:
// no position produces it more than another, so it cannot move the pad.
bool FollowsNoPosition(const Control& item, const MessageTemplate& message) {
    return item.xy != nullptr && message.axis != 1 && message.axis != 2;
}

int TrialCount(const Control& item) { return item.button ? 2 : kTrialSteps + 1; }

int TrialPosition(const Control& item, int k) { return item.button ? k * FullScale : k * FullScale / kTrialSteps; }

// A button's on / off message has no bytes while the button is in the other state, yet the
// other trial position gives them; every other message keeps its length across positions.
bool MayProduceLength(const Control& item, const MessageTemplate& message, std::size_t n) {
    if (message.outLength == static_cast<int>(n)) return true;
    return item.button != nullptr && message.sendWhen != 0 && message.outLength == 0;
}

bool Produces(const MessageTemplate& message, std::span<const std::uint8_t> bytes) {
    return message.outLength == static_cast<int>(bytes.size()) && message.out.size() >= bytes.size() &&
           std::equal(bytes.begin(), bytes.end(), message.out.begin());
}

// Tries the positions of one control against one of its messages; leaves the control at the
// first position that produces the bytes (snapped to its step), or where it was. True when
// one did.
bool MatchControlMessage(const Document& doc, Control& item, std::size_t messageIndex,
                         std::span<const std::uint8_t> bytes) {
    int& position = FollowsValue2(item, item.messages[messageIndex]) ? item.value2 : item.value;
    const int before = position;
    int found = before;
    bool matched = false;
    for (int k = 0; k < TrialCount(item) && !matched; ++k) {
        position = TrialPosition(item, k);
        QuantizeToStep(item);
        AssembleControl(doc, item);
        if (Produces(item.messages[messageIndex], bytes)) {
            // The snapped position is the one that produced the bytes.
            found = position;
            matched = true;
        }
    }
    position = found;
    AssembleControl(doc, item);
    if (matched) StoreChannelValues(doc, item);
    return matched;
}

bool HasNibbleSplit(const MessageTemplate& message, std::size_t entry) {
    for (int n = 0; n < std::min(message.nibbleCount, kMaxNibbles); ++n)
        if (message.nibbles[static_cast<std::size_t>(n)].entry == static_cast<int>(entry)) return true;
    return false;
}

// The bytes a message starts with at every position of its control: the leading entries that
// are constants, up to the first value slot or packed entry. A channel mark puts the current
// global channel into the status. A Roland checksum goes in front of the message's last byte,
// which is the last of them unless an entry after them writes a byte (only a nibble split can
// write none).
std::string FixedPrefix(const Document& doc, const MessageTemplate& message) {
    std::string prefix;
    const std::size_t entries = std::min(
        {static_cast<std::size_t>(std::max(message.entryCount, 0)), message.entries.size(), message.isSlot.size()});
    std::size_t j = 0;
    for (; j < entries && j < message.out.size(); ++j) {
        const TemplateEntry& entry = message.entries[j];
        if (message.isSlot[j] && entry.lo != entry.hi) break;
        if (j < message.entryKind.size() && message.entryKind[j] == 2) break;
        if (HasNibbleSplit(message, j)) break;
        prefix.push_back(static_cast<char>(static_cast<std::uint8_t>(entry.lo)));
    }
    if (!prefix.empty() && doc.channelMarkUsed && message.usesChannel && static_cast<std::uint8_t>(prefix[0]) < 0xF0)
        prefix[0] =
            static_cast<char>(static_cast<std::uint8_t>((message.entries[0].lo & 0xF0) + (doc.globalChannel & 15)));
    bool byteAfter = false;
    for (std::size_t rest = j; rest < entries && !byteAfter; ++rest) byteAfter = !HasNibbleSplit(message, rest);
    if (message.rolandCrc > 0 && !byteAfter && !prefix.empty()) prefix.pop_back();
    return prefix;
}

}  // namespace

bool MatchControl(const Document& doc, Control& item, std::span<const std::uint8_t> bytes) {
    if (item.messageCount <= 0) return false;
    bool changed = false;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(item.messageCount), item.messages.size());
    for (std::size_t m = 0; m < count; ++m) {
        if (FollowsNoPosition(item, item.messages[m])) continue;
        if (!MayProduceLength(item, item.messages[m], bytes.size())) continue;
        changed = MatchControlMessage(doc, item, m, bytes) || changed;
    }
    return changed;
}

int MatchMessage(Document& doc, std::span<const std::uint8_t> bytes) {
    int set = 0;
    for (Control& item : doc.items)
        if (MatchControl(doc, item, bytes)) ++set;
    return set;
}

void IncomingMatcher::Add(std::size_t length, std::string&& prefix, int index) {
    auto same = std::find_if(prefixes_.begin(), prefixes_.end(), [&](const Prefixes& p) { return p.length == length; });
    if (same == prefixes_.end()) {
        prefixes_.emplace_back().length = length;
        same = prefixes_.end() - 1;
    }
    std::vector<int>& controls = same->controls[std::move(prefix)];
    if (controls.empty() || controls.back() != index) controls.push_back(index);
}

void IncomingMatcher::Build(const Document& doc) {
    prefixes_.clear();
    always_.clear();
    int index = 0;
    for (const Control& item : doc.items) {
        const int at = index++;
        if (item.messageCount <= 0) continue;
        // A group member's own messages are not assembled with it: tried as they stand.
        if (item.group) {
            always_.push_back(at);
            continue;
        }
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(item.messageCount), item.messages.size());
        for (std::size_t m = 0; m < count; ++m) {
            if (FollowsNoPosition(item, item.messages[m])) continue;
            std::string prefix = FixedPrefix(doc, item.messages[m]);
            if (prefix.empty()) {
                if (always_.empty() || always_.back() != at) always_.push_back(at);
            } else {
                Add(prefix.size(), std::move(prefix), at);
            }
        }
    }
    built_ = true;
    builtFor_ = &doc;
    builtCount_ = doc.items.size();
    builtChannel_ = doc.globalChannel;
    builtChannelMarks_ = doc.channelMarkUsed;
}

const std::vector<int>& IncomingMatcher::Match(Document& doc, std::span<const std::uint8_t> bytes) {
    matched_.clear();
    if (bytes.empty()) return matched_;
    if (!built_ || builtFor_ != &doc || builtCount_ != doc.items.size() || builtChannel_ != doc.globalChannel ||
        builtChannelMarks_ != doc.channelMarkUsed)
        Build(doc);
    candidates_ = always_;
    for (const Prefixes& p : prefixes_) {
        if (p.length > bytes.size()) continue;
        key_.assign(reinterpret_cast<const char*>(bytes.data()), p.length);
        const auto found = p.controls.find(key_);
        if (found != p.controls.end())
            candidates_.insert(candidates_.end(), found->second.begin(), found->second.end());
    }
    // Table order, each control once, as MatchMessage goes.
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    for (int index : candidates_) {
        if (MatchControl(doc, doc.items[static_cast<std::size_t>(index)], bytes)) matched_.push_back(index);
    }
    return matched_;
}

}  // namespace varnox
