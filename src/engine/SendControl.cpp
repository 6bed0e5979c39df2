#include "engine/SendControl.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace varnox {
namespace {

void SendMessage(const Control& item, const MessageTemplate& message, MidiSink& out, DebugSink* log) {
    if (log) log->WriteDebugLog(TemplateLogLine(item, message));
    if (message.outLength > 0) out.SendBytes(message.out.data(), static_cast<size_t>(message.outLength), 0);
}

// Calls `send` with each message the control sends, in order, without allocating.
template <typename Send>
void ForEachMessageToSend(const Control& item, Send send) {
    if (item.seqNumber != 0 && item.seqCommand != 0) return;
    const std::vector<MessageTemplate>& messages = item.group ? item.group->messages : item.messages;
    const int declared = item.group ? item.group->messageCount : item.messageCount;
    const int count = std::min(declared, static_cast<int>(messages.size()));
    if (count <= 0) return;
    if (!item.group && item.button && item.button->plane) {
        // A cell outside the messages (or a negative one from a damaged snapshot) sends them all.
        const int64_t index = static_cast<int64_t>(item.cellRow) * item.button->planeCols + item.cellCol;
        if (index >= 0 && index < count) {
            send(messages[static_cast<size_t>(index)]);
            return;
        }
    }
    for (int i = 0; i < count; ++i) send(messages[static_cast<size_t>(i)]);
}

}  // namespace

// "item: #id v=0.50000" followed by the template: constants as " %02X", slots as
// " %02X:%02x" (the stored bounds as unsigned 16-bit numbers).
std::string TemplateLogLine(const Control& item, const MessageTemplate& message) {
    std::string line;
    char buffer[64];
    line += "\r\n\r\nitem: ";
    line += item.id;
    // value / 100000 with five decimals, written without the C locale's decimal mark.
    const long long v = item.value;
    const long long magnitude = v < 0 ? -v : v;
    std::snprintf(buffer, sizeof buffer, " v=%s%lld.%05lld\t", v < 0 ? "-" : "", magnitude / 100000,
                  magnitude % 100000);
    line += buffer;
    const size_t n =
        std::min({static_cast<size_t>(std::max(message.entryCount, 0)), message.entries.size(), message.isSlot.size()});
    for (size_t j = 0; j < n; ++j) {
        const unsigned lo = static_cast<uint16_t>(message.entries[j].lo);
        const unsigned hi = static_cast<uint16_t>(message.entries[j].hi);
        if (message.isSlot[j])
            std::snprintf(buffer, sizeof buffer, " %02X:%02x", lo, hi);
        else
            std::snprintf(buffer, sizeof buffer, " %02X", lo);
        line += buffer;
    }
    return line;
}

void MessagesToSend(const Control& item, std::vector<const MessageTemplate*>& chosen) {
    ForEachMessageToSend(item, [&](const MessageTemplate& message) { chosen.push_back(&message); });
}

void SendControl(const Control& item, MidiSink& out, DebugSink* log) {
    ForEachMessageToSend(item, [&](const MessageTemplate& message) { SendMessage(item, message, out, log); });
}

}  // namespace varnox
