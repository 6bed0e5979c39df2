/*
 * Builds the snapshot text. WriteSnapshot clears every group's written mark, then writes the
 * channel line, the optional name, the variables and one block per control that is not skipped.
 * WriteControlBlock writes a selector the reader understands ("@index" or the id), the values, the
 * ranges and the MIDI entries. Channel-dependent controls are written by WriteChannels, which
 * temporarily assembles the control for each channel and then restores it. WriteMidiData depends
 * on the marks being cleared first so that each group's messages are written once.
 */
#include "snapshot/SnapshotWriter.h"

#include <algorithm>
#include <cstdio>

#include "engine/Assemble.h"
#include "engine/Channel.h"

namespace varnox {
namespace {

// Output that does not fit in 63 characters is cut to them; a formatting error appends nothing.
template <typename... Args>
void AppendFormat(std::string& text, const char* format, Args... args) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    if (n > 0) text.append(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)));
}

// For example, bytes B0 07 40 are written as "B0,07,40", two upper-case hex digits per byte.
void AppendBytes(const MessageTemplate& message, std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < message.outLength; ++i) {
        if (i) text += ',';
        text += digits[message.out[i] >> 4];
        text += digits[message.out[i] & 15];
    }
}

bool IsPlaneButton(const Control& item) { return item.button && item.button->plane; }

// Labels are always left out, and so are sequencer controls with commands 1..3. Other sequencer
// controls appear only when includeSequencer is set. pageOnly compares the control's own page, so
// navigation buttons from other pages are excluded.
bool Skipped(const Document& doc, const Control& item, bool pageOnly, bool includeSequencer) {
    if (item.label) return true;
    if (item.seqNumber != 0) {
        if (item.seqCommand >= 1 && item.seqCommand <= 3) return true;
        if (!includeSequencer) return true;
    }
    return pageOnly && item.page != doc.currentPage;
}

// Each channel's bytes, assembled with that channel and its remembered values.
void WriteChannels(Document& doc, Control& item, std::string& text) {
    for (int c = 0; c < kChannelCount; ++c) {
        AppendFormat(text, "\r\n\tchn%02i=", c + 1);
        text += FormatValue(item.channelValues[c]);
        text += " \t";
        if (item.xy) {
            AppendFormat(text, "\r\n\tYchn%02i=", c + 1);
            text += FormatValue(item.channelValues2[c]);
            text += " \t";
        }
        // The control and the global channel are set to channel c only while its bytes are
        // assembled and written; restoring and reassembling afterwards leaves the document as it
        // was.
        const int value = item.value, value2 = item.value2, channel = doc.globalChannel;
        item.value = item.channelValues[c];
        item.value2 = item.channelValues2[c];
        doc.globalChannel = c;
        AssembleControl(doc, item);
        WriteMidiData(item, false, text);
        item.value = value;
        item.value2 = value2;
        doc.globalChannel = channel;
        AssembleControl(doc, item);
    }
}

void WriteControlBlock(Document& doc, Control& item, int index, std::string& text) {
    // The index counts skipped controls too, so it matches the doc.items index that SelectByIndex
    // resolves.
    if (item.id.empty())
        AppendFormat(text, "@%i", index);
    else
        text += item.id;
    text += " \tval=";
    text += FormatValue(item.value);
    text += "\t\t";
    if (item.xy) {
        text += "\r\n\tYval=";
        text += FormatValue(item.value2);
        text += " \t";
    }
    if (item.radioGroup > 0) AppendFormat(text, "group=%i\r\n\t\t\t", item.radioGroup);
    if (IsPlaneButton(item)) AppendFormat(text, "plane=%i,%i", item.cellCol, item.cellRow);
    // Channel-dependent controls write their bytes once per channel in WriteChannels instead of
    // here.
    const bool channelDependent = IsChannelDependent(item);
    // Of a radio group only the button that is on is sent by a dump; the others are recorded.
    if (!channelDependent) WriteMidiData(item, item.radioGroup != 0 && item.value != FullScale, text);
    // Always written, so a later read can rescale values if the ranges have changed by then.
    AppendFormat(text, "\r\n\tminmax=%i,%i,%i,%i", item.rangeLo, item.rangeHi, item.rangeLo2, item.rangeHi2);
    if (item.list && item.selectList == 1) AppendFormat(text, "\r\n\tlistIndex=%i", item.selected);
    if (channelDependent) WriteChannels(doc, item, text);
    text += "\r\n\r\n";
}

}  // namespace

std::string FormatValue(int v) {
    if (v == FullScale) return "1.0";
    if (v == 0) return "0.0";
    char buffer[32];
    // For example, 1234 is written as "0.01234".
    std::snprintf(buffer, sizeof buffer, "0.%05i", v);
    return buffer;
}

void WriteMidiData(Control& item, bool groupMode, std::string& text) {
    if (item.button && item.button->oneState) return;
    const std::vector<MessageTemplate>* list = &item.messages;
    int declared = item.messageCount;
    // The first group member written after the marks were cleared writes the group's messages;
    // later members write their own list.
    if (item.group && !item.group->written) {
        item.group->written = 1;
        list = &item.group->messages;
        declared = item.group->messageCount;
    }
    // The declared count is capped by the list size; a count of zero or less writes nothing.
    const int count = std::min(declared, static_cast<int>(list->size()));
    if (count <= 0) return;
    const bool plane = IsPlaneButton(item);
    const int columns = plane ? std::max(item.button->planeCols, 1) : 1;
    bool poleWritten = false;
    if (plane) {
        for (int k = 0; k < count; ++k) {
            if ((*list)[k].outLength <= 0) continue;
            // Message k is cell (k % columns, k / columns): with 3 columns, k = 4 becomes
            // pole[1][1].
            AppendFormat(text, "\r\n\t\t\tpole[%i][%i]=", k % columns, k / columns);
            AppendBytes((*list)[k], text);
            poleWritten = true;
        }
    }
    // Computed wide to avoid int overflow. An ungrouped plane button writes midi= only for its
    // selected cell.
    const int64_t cell = static_cast<int64_t>(item.cellRow) * columns + item.cellCol;
    const char* key = groupMode ? "groupdata=" : "midi=";
    for (int k = 0; k < count; ++k) {
        const MessageTemplate& message = (*list)[k];
        if (!item.group && plane && k != cell) continue;
        if (message.outLength <= 0) continue;
        // Only the very first entry, with no pole lines before it, stays on the same line.
        if (k != 0 || poleWritten) text += "\r\n\t\t\t";
        text += key;
        AppendBytes(message, text);
    }
}

std::string WriteSnapshot(Document& doc, std::string_view name, bool pageOnly, bool includeSequencer) {
    // Clearing the marks here is what limits each group's messages to one write per snapshot.
    for (ControlGroup& group : doc.groups) group.written = 0;
    std::string text;
    text.reserve(static_cast<size_t>(doc.itemCount()) * 64 + 64);
    AppendFormat(text, "globalmidiChannel=%i\r\n\r\n", doc.globalChannel + 1);
    if (!name.empty()) {
        text += "name=\"";
        text += name;
        text += "\"\r\n\r\n";
    }
    for (const Variable& variable : doc.vars) {
        text += variable.name;
        text += '=';
        text += FormatValue(variable.value);
        text += " \r\n";
    }
    int index = 0;
    for (Control& item : doc.items) {
        if (!Skipped(doc, item, pageOnly, includeSequencer)) WriteControlBlock(doc, item, index, text);
        ++index;
    }
    return text;
}

}  // namespace varnox
