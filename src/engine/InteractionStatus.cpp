/*
 * Builds the status texts for a control. The position is shown as a fraction of 100000, with both
 * axes for XY pads and the cell for plane buttons. The texts also give the hex bytes of its
 * messages, its ID or table index, and the mouse coordinates. Each formatter clears or replaces
 * its output string before writing.
 */
#include "engine/InteractionStatus.h"

#include <algorithm>
#include <cstdio>

namespace varnox {
namespace {

void AppendFormatted(std::string& out, const char* buffer, int length) {
    // snprintf returns a negative length on error, and then nothing is appended.
    if (length > 0) out.append(buffer, static_cast<size_t>(length));
}

void AppendMessageBytes(const MessageTemplate& message, bool& first, std::string& out) {
    // A message with no output bytes is skipped and adds no separator.
    if (message.outLength <= 0) return;
    static const char digits[] = "0123456789ABCDEF";
    // Messages are separated by three spaces, and each byte has its own leading space, so two
    // one-byte messages read " 90    80".
    if (!first) out += "   ";
    first = false;
    const int length = std::min(message.outLength, static_cast<int>(message.out.size()));
    for (int i = 0; i < length; ++i) {
        const uint8_t b = message.out[static_cast<size_t>(i)];
        out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
}

void AppendMessages(const std::vector<MessageTemplate>& messages, int count, std::string& out) {
    bool first = true;
    const int n = std::min(count, static_cast<int>(messages.size()));
    for (int i = 0; i < n; ++i) AppendMessageBytes(messages[static_cast<size_t>(i)], first, out);
}

// The message of a plane button's selected cell, or -1 when that index does not exist.
int SelectedCellMessage(const Control& c) {
    if (!c.button || !c.button->plane) return -1;
    // Cells are numbered row by row: with 4 columns, column 1 of row 2 is message 9.
    const int index = c.cellRow * c.button->planeCols + c.cellCol;
    return index >= 0 && index < std::min(c.messageCount, static_cast<int>(c.messages.size())) ? index : -1;
}

}  // namespace

void FormatPositionText(const Control& c, std::string& out) {
    char buffer[96];
    int length;
    if (c.xy)
        length = std::snprintf(buffer, sizeof buffer, "%.4f : %.4f", c.value / 100000.0, c.value2 / 100000.0);
    else
        length = std::snprintf(buffer, sizeof buffer, "%.5f", c.value / 100000.0);
    out.clear();
    // snprintf returns the length it wanted, so the cap of 95 appends only what fit into the
    // 96-byte buffer.
    AppendFormatted(out, buffer, std::min(length, static_cast<int>(sizeof buffer) - 1));
    if (c.button && c.button->plane) {
        length = std::snprintf(buffer, sizeof buffer, " : %i,%i", c.cellCol, c.cellRow);
        AppendFormatted(out, buffer, std::min(length, static_cast<int>(sizeof buffer) - 1));
    }
}

void FormatBytesText(const Control& c, int globalChannel, std::string& out) {
    out.clear();
    // A group member shows the group's messages rather than its own.
    if (c.group) {
        AppendMessages(c.group->messages, c.group->messageCount, out);
        return;
    }
    // A channel selector without messages shows the current global channel, for example " [CHN] =
    // 3".
    if (c.messageCount <= 0 && c.channelSelector) {
        char buffer[32];
        const int length = std::snprintf(buffer, sizeof buffer, " [CHN] = %i", globalChannel);
        AppendFormatted(out, buffer, length);
        return;
    }
    // A plane button with a valid selected cell shows only that cell's message; otherwise every
    // declared message is listed.
    const int cell = SelectedCellMessage(c);
    if (cell >= 0) {
        bool first = true;
        AppendMessageBytes(c.messages[static_cast<size_t>(cell)], first, out);
        return;
    }
    AppendMessages(c.messages, c.messageCount, out);
}

void FormatIdText(const Control& c, int index, std::string& out) {
    out.assign("ID: ");
    // A control without an ID is shown by its index, for example "ID: @7".
    if (!c.id.empty()) {
        out += c.id;
        return;
    }
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "@%i", index);
    AppendFormatted(out, buffer, length);
}

void FormatMouseText(int x, int y, std::string& out) {
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "x=%i y=%i", x, y);
    out.clear();
    AppendFormatted(out, buffer, length);
}

}  // namespace varnox
