#include "midifile/MidiFileImport.h"

#include <vector>

#include "monitor/MidiFileWalk.h"

namespace varnox {
namespace {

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
