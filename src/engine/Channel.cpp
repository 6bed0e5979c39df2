/*
 * Keeps one global MIDI channel and a copy of each control's values for each of the 16 channels. A
 * control is channel-dependent when its own declared messages, or its group's, use the channel.
 * ChannelChosen sets the channel and moves channel-selector plane cells. ApplyChannel then
 * restores the stored values of the dependent controls, reassembles all controls and sends the
 * dependent controls of the current page. StoreChannelValues has to run after each value change,
 * or the next channel switch brings back an older value.
 */
#include "engine/Channel.h"

#include <algorithm>

#include "engine/Assemble.h"
#include "engine/SendControl.h"

namespace varnox {
namespace {

bool AnyUsesChannel(const std::vector<MessageTemplate>& messages, int declared) {
    // Only the declared messages count, capped at the vector's size so that a larger messageCount
    // never reads past the end.
    const int count = std::min(declared, static_cast<int>(messages.size()));
    for (int i = 0; i < count; ++i) {
        if (messages[i].usesChannel) return true;
    }
    return false;
}

}  // namespace

bool HasChannelMark(const Control& item) { return AnyUsesChannel(item.messages, item.messageCount); }

bool IsChannelDependent(const Control& item) {
    return HasChannelMark(item) || (item.group && AnyUsesChannel(item.group->messages, item.group->messageCount));
}

void ShowChannelCell(const Document& doc, Control& item) {
    if (!item.channelSelector || !item.button || !item.button->plane) return;
    const int columns = std::max(item.button->planeCols, 1);
    // Channels fill the cells row by row. With 4 columns, channel 6 lands on column 2, row 1.
    item.cellCol = doc.globalChannel % columns;
    item.cellRow = doc.globalChannel / columns;
}

void StoreChannelValues(const Document& doc, Control& item) {
    // The mask keeps the index inside the 16 slots whatever globalChannel holds.
    item.channelValues[doc.globalChannel & 15] = item.value;
    item.channelValues2[doc.globalChannel & 15] = item.value2;
}

void ChannelChosen(Document& doc, int channel, MidiSink* out, DebugSink* log) {
    doc.globalChannel = std::clamp(channel, 0, 15);
    // When the document has no channel mark, only the channel number changes; nothing is restored,
    // reassembled or sent.
    if (!doc.channelMarkUsed) return;
    for (Control& item : doc.items) ShowChannelCell(doc, item);
    AssembleAll(doc);
    ApplyChannel(doc, out, log);
}

void ApplyChannel(Document& doc, MidiSink* out, DebugSink* log) {
    const int channel = doc.globalChannel & 15;
    for (Control& item : doc.items) {
        if (!IsChannelDependent(item)) continue;
        // A fixed value wins over the value remembered for the channel.
        item.value = item.hasFixedValue ? item.fixedValue : item.channelValues[channel];
        item.value2 = item.hasFixedValue2 ? item.fixedValue2 : item.channelValues2[channel];
    }
    AssembleAll(doc);
    if (!out) return;
    for (const Control& item : doc.items) {
        if (item.page == doc.currentPage && IsChannelDependent(item)) SendControl(item, *out, log);
    }
}

}  // namespace varnox
