#include "midifile/MidiFileImport.h"

#include <algorithm>
#include <vector>

#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/Stepping.h"
#include "monitor/MidiFileWalk.h"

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

// The bytes a record stands for as a message: a running-status record is the status in
// force followed by its data bytes.
bool MessageOf(const MidiFileRecord& record, std::vector<std::uint8_t>& message) {
    switch (record.kind) {
        case MidiRecordKind::Channel: record.CopyBytes(message); return true;
        case MidiRecordKind::RunningStatus:
            record.CopyBytes(message);
            if (record.runningStatus != 0) message.insert(message.begin(), record.runningStatus);
            return true;
        case MidiRecordKind::SysEx:
            // An F7 event is a System Exclusive as well.
            record.CopyBytes(message);
            message[0] = 0xF0;
            return true;
        default: return false;
    }
}

}  // namespace

int MatchMessage(Document& doc, std::span<const std::uint8_t> bytes) {
    int set = 0;
    for (Control& item : doc.items) {
        if (item.messageCount <= 0) continue;
        bool changed = false;
        const std::size_t count =
            std::min<std::size_t>(static_cast<std::size_t>(item.messageCount), item.messages.size());
        for (std::size_t m = 0; m < count; ++m) {
            if (FollowsNoPosition(item, item.messages[m])) continue;
            if (!MayProduceLength(item, item.messages[m], bytes.size())) continue;
            changed = MatchControlMessage(doc, item, m, bytes) || changed;
        }
        if (changed) ++set;
    }
    return set;
}

std::size_t ImportMidiFile(Document& doc, std::span<const std::uint8_t> file,
                           const std::function<void()>& beforeEachMessage) {
    MidiFileWalker walker(file);
    MidiFileRecord record;
    std::vector<std::uint8_t> message;
    std::size_t matched = 0;
    while (walker.Next(record)) {
        if (!MessageOf(record, message) || message.empty()) continue;
        if (beforeEachMessage) beforeEachMessage();
        MatchMessage(doc, message);
        ++matched;
    }
    return matched;
}

}  // namespace varnox
