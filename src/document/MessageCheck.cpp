/*
 * Lays out the bytes a message template will send and reports, through the diagnostic sink, where
 * that layout breaks MIDI rules. Layout turns the template's entries into an ordered list of
 * constant and slot bytes, expanding nibble, two-byte, Korg and Roland checksum encodings.
 * MessageChecker builds that list once and then checks it in a fixed order: slot ranges, channel
 * marks, the XY axis warning, then the status byte. After the status byte it checks either the
 * SysEx framing or the data bytes and byte count. Meta messages skip everything from the status
 * byte on.
 */
#include "document/MessageCheck.h"

#include <algorithm>
#include <string>

#include "midi/StatusBytes.h"

namespace varnox {
namespace {

// One byte of the assembled message as far as the template tells: a constant or a slot.
struct OutByte {
    // Set for a byte the control fills in at send time; its value is then only the slot's low end
    // and is never checked as a data byte.
    bool slot = false;
    int value = 0;  // constants: the stored entry (its low byte is sent)
    // Index of the template entry that produced the byte, so a problem can be reported where that
    // entry was written.
    int entry = 0;
};

// Returns how many nibbles the entry is split into, or -1 when no nibble record names it; only the
// first nibbleCount records, up to kMaxNibbles, are searched.
int SlotNibbles(const MessageTemplate& message, int entry) {
    for (int i = 0; i < std::min(message.nibbleCount, kMaxNibbles); ++i) {
        if (message.nibbles[i].entry == entry) return std::clamp(message.nibbles[i].count, 0, kMaxNibbleCount);
    }
    return -1;
}

// Takes the smallest of entryCount (a negative count becomes 0) and the two array sizes, so
// indexing entries and isSlot below this limit stays in range.
int EntryLimit(const MessageTemplate& message) {
    return static_cast<int>(std::min(
        {static_cast<size_t>(std::max(message.entryCount, 0)), message.entries.size(), message.isSlot.size()}));
}

// A slot whose low and high ends are equal carries a single value, so it is treated as a constant.
bool IsSlot(const MessageTemplate& message, int j) {
    return message.isSlot[j] && message.entries[j].lo != message.entries[j].hi;
}

// Entries beyond entryKind have no kind recorded and count as single bytes.
bool IsTwoByte(const MessageTemplate& message, int j) {
    return j < static_cast<int>(message.entryKind.size()) && message.entryKind[j] == 2;
}

// The bytes the message sends, in the order the assembly writes them.
std::vector<OutByte> Layout(const MessageTemplate& message, bool inGroup) {
    // Each entry emits its bytes in entry order; a nibble entry emits only its nibbles, while Korg
    // and two-byte entries append extra slot bytes after their own.
    std::vector<OutByte> out;
    for (int j = 0; j < EntryLimit(message); ++j) {
        const bool slot = IsSlot(message, j);
        const int value = message.entries[j].lo;
        const int nibbles = SlotNibbles(message, j);
        if (nibbles >= 0) {
            // Most significant nibble first: 0x1A3 split into 3 nibbles gives 1, A, 3.
            for (int k = nibbles - 1; k >= 0; --k) out.push_back({slot, (value >> (4 * k)) & 15, j});
        } else {
            out.push_back({slot, value, j});
            // The Korg pair's second byte is always a slot, and group messages never get it.
            if (slot && message.korg && !inGroup) out.push_back({true, 0, j});
        }
        if (IsTwoByte(message, j)) out.push_back({true, 0, j});
    }
    // The checksum byte goes just before the last byte and is attributed to that byte's entry;
    // with a one-byte layout it becomes the first byte.
    if (message.rolandCrc > 0 && !out.empty()) out.insert(out.end() - 1, OutByte{true, 0, out.back().entry});
    return out;
}

// Only the high nibble counts, so every channel (90 to 9F) names a note on; F0 to FF all fall to
// the default.
const char* StatusName(int status) {
    switch (status & 0xF0) {
        case 0x80: return "a note off";
        case 0x90: return "a note on";
        case 0xA0: return "a key pressure";
        case 0xB0: return "a control change";
        case 0xC0: return "a program change";
        case 0xD0: return "a channel pressure";
        case 0xE0: return "a pitch bend";
        default: return "this system message";
    }
}

// The bytes a status calls for, or 0 when the status does not tell: SysEx, and the undefined
// system bytes F4, F5, F9 and FD, which scripts use for messages that are never sent.
int BytesFor(int status) {
    const bool undefined = status == 0xF4 || status == 0xF5 || status == 0xF9 || status == 0xFD;
    // A result of 0 turns off the byte-count check in run.
    return undefined ? 0 : MessageLength(static_cast<std::uint8_t>(status));
}

// What a slot's encoding carries: a plain byte 0..127, two 7-bit bytes 0..16383, or n nibbles.
struct Carried {
    long long lo, hi;
    const char* name;
};

// Nibble encoding is checked first, then two-byte, then Korg; an entry with none of them carries
// one 7-bit byte.
Carried CarriedBy(const MessageTemplate& message, const MessageSource& source, int j) {
    const int nibbles = SlotNibbles(message, j);
    if (nibbles >= 0) {
        static const char* kNames[] = {"no nibble", "one nibble", "2 nibbles", "3 nibbles", "4 nibbles",
                                       "5 nibbles", "6 nibbles",  "7 nibbles", "8 nibbles"};
        // With 2 nibbles, top is 255 and the range is -128..255, so both signed and unsigned bytes
        // pass.
        const long long top = nibbles >= 8 ? 0xFFFFFFFFLL : (1LL << (4 * nibbles)) - 1;
        // Nibbles of a negative value are its two's complement: signed ranges fit half.
        return {-(top + 1) / 2, top, kNames[nibbles]};
    }
    if (IsTwoByte(message, j)) return {0, 16383, "its `twobyte` pair"};
    // Korg pairs send a negative value as 16384 plus it.
    if (message.korg && !source.inGroup) return {-8192, 16383, "its `korg` pair"};
    return {0, 127, "one 7-bit byte"};
}

class MessageChecker {
public:
    // The layout is built once here and shared by every check; the references must outlive the
    // checker, which CheckMessage keeps to a single statement.
    MessageChecker(const MessageTemplate& message, const MessageSource& source, DiagnosticSink& sink)
        : message_(message), source_(source), sink_(sink), out_(Layout(message, source.inGroup)) {}

    void run() {
        // Sequencer command controls never send: their messages only give a range.
        if (source_.control && source_.control->seqCommand != 0) return;
        // A layout with no bytes is only reported when no entries were written; there is nothing
        // left for the other checks to look at.
        if (out_.empty()) {
            if (source_.entries.empty()) report(Severity::Warning, source_.word, word() + " message has no bytes");
            return;
        }
        // Slot and channel-mark checks run before the meta return, so `meta` messages get them
        // too.
        checkSlots();
        checkChannelMarks();
        if (source_.control && source_.control->xy && message_.axis == 0 && hasSlot()) {
            report(Severity::Warning, source_.word,
                   word() + " message of an XY pad has no `xaxis` or `yaxis` before it: its slots never move");
        }
        if (source_.meta) return;
        const OutByte& first = out_.front();
        // A status slot such as 90..9F lies within 80..FF and passes; it ends checking, since the
        // byte count depends on which status is sent.
        if (first.slot) {
            // A slot may choose among status bytes; one that reaches below 80 sends data first.
            const int lo = std::min(message_.entries[0].lo, message_.entries[0].hi);
            const int hi = std::max(message_.entries[0].lo, message_.entries[0].hi);
            if (lo < 0x80 || hi > 0xFF) {
                report(Severity::Error, entryAt(0),
                       word() + " message starts with the value slot `" + entryText(0) + "`, not a status byte");
            }
            return;
        }
        // Only the low byte of the stored value is sent, so it decides the status.
        const int status = first.value & 0xFF;
        if (IsDataByte(static_cast<std::uint8_t>(status))) {
            report(Severity::Error, entryAt(0),
                   word() + " message starts with `" + entryText(0) + "` (" + HexByte(status) +
                       "), not a status byte (80 to FF)");
            return;
        }
        if (status == kSysexStart) {
            checkExclusive();
            return;
        }
        // Data bytes are checked from the second byte to the end before the count, so a bad value
        // and a wrong length can both be reported.
        checkDataBytes(1, out_.size());
        const int expected = BytesFor(status);
        const int count = static_cast<int>(out_.size());
        if (expected > 0 && count != expected) {
            report(Severity::Error, source_.word,
                   word() + " message " + HexByte(status) + " sends " + std::to_string(count) +
                       (count == 1 ? " byte" : " bytes") + "; " + StatusName(status) + " takes " +
                       std::to_string(expected));
        }
    }

private:
    std::string word() const { return InBackticks(source_.wordText); }

    SourcePosition entryAt(int j) const {
        return j >= 0 && static_cast<size_t>(j) < source_.entries.size() ? source_.entries[j].at : source_.word;
    }
    std::string entryText(int j) const {
        return j >= 0 && static_cast<size_t>(j) < source_.entries.size() ? std::string(source_.entries[j].text)
                                                                         : std::string();
    }

    bool hasSlot() const {
        for (const OutByte& b : out_) {
            if (b.slot) return true;
        }
        return false;
    }

    bool wordReported(int j) const {
        return j >= 0 && static_cast<size_t>(j) < source_.entries.size() && source_.entries[j].wordReported;
    }

    void report(Severity severity, SourcePosition at, std::string text) { sink_.report(severity, at, std::move(text)); }

    // Works out where the SysEx ends, checks the data bytes between F0 and that end, and then
    // reports a missing F7 or bytes sent after it.
    void checkExclusive() {
        size_t end = 0;
        while (end < out_.size() && (out_[end].slot || (out_[end].value & 0xFF) != kSysexEnd || end == 0)) ++end;
        checkDataBytes(1, std::min(end, out_.size()));
        if (end >= out_.size()) {
            report(Severity::Error, source_.word, word() + " message starts a SysEx with F0 but has no closing F7");
            return;
        }
        // For F0 43 F7 00 01, end is 2 and the report says 2 more bytes are sent outside the
        // SysEx.
        if (end + 1 < out_.size()) {
            const int j = out_[end + 1].entry;
            report(Severity::Error, entryAt(j),
                   InBackticks(entryText(j)) + " comes after the F7 that ends the SysEx: " +
                       std::to_string(out_.size() - end - 1) + " more bytes are sent outside it");
        }
    }

    void checkDataBytes(size_t from, size_t to) {
        int lastEntry = -1;
        for (size_t i = from; i < to; ++i) {
            const OutByte& b = out_[i];
            // Skips slots, the later bytes of an entry that has already been reported once, and
            // entries whose word was reported while reading.
            if (b.slot || b.entry == lastEntry || wordReported(b.entry)) continue;
            if (b.value < 0 || b.value > 0x7F) {
                lastEntry = b.entry;
                const int sent = b.value & 0xFF;
                std::string text = "data byte `" + entryText(b.entry) + "` ";
                // A value of 300 is reported as not fitting a byte and sends 2C; a value of 200
                // only reports being above 7F, and then adds the status-byte warning because C8 is
                // 80 or higher.
                if (b.value > 0xFF || b.value < 0)
                    text += "does not fit a byte (" + std::to_string(b.value) + "); it sends " + HexByte(sent);
                else
                    text += "is above 7F";
                text += IsDataByte(static_cast<std::uint8_t>(sent)) ? "" : ": a synth takes it as a status byte";
                report(Severity::Error, entryAt(b.entry), text);
            }
        }
    }

    void checkSlots() {
        // Starts at 1 because entry 0 is the status position, whose slot range run checks against
        // 80..FF instead.
        for (int j = 1; j < EntryLimit(message_); ++j) {
            if (!IsSlot(message_, j)) continue;
            // For a plain-byte slot 0..200, hi 200 exceeds 127, so the report names 0..127 and one
            // 7-bit byte.
            const long long lo = std::min(message_.entries[j].lo, message_.entries[j].hi);
            const long long hi = std::max(message_.entries[j].lo, message_.entries[j].hi);
            const Carried carried = CarriedBy(message_, source_, j);
            if (lo >= carried.lo && hi <= carried.hi) continue;
            report(Severity::Error, entryAt(j),
                   "slot `" + entryText(j) + "` runs beyond " + std::to_string(carried.lo) + ".." +
                       std::to_string(carried.hi) + ", what " + carried.name +
                       " carries: values outside are sent clipped or wrapped");
        }
    }

    void checkChannelMarks() {
        const bool channelStatus =
            !out_.front().slot && IsChannelStatus(static_cast<std::uint8_t>(out_.front().value & 0xFF));
        // Goes over the entries as written, not the laid-out bytes; a mark on entry 0 is accepted
        // only when the first byte is a constant channel status.
        for (size_t j = 0; j < source_.entries.size(); ++j) {
            if (!source_.entries[j].channelMark) continue;
            if (j == 0 && channelStatus) continue;
            report(Severity::Warning, source_.entries[j].at,
                   j == 0 ? "the channel mark on `" + entryText(0) +
                                "` does nothing: only a channel status byte (80 to EF) takes the channel"
                          : "the channel mark on `" + entryText(static_cast<int>(j)) +
                                "` marks a byte that is not the status byte; the channel goes into the status byte");
        }
    }

    const MessageTemplate& message_;
    const MessageSource& source_;
    DiagnosticSink& sink_;
    std::vector<OutByte> out_;
};

}  // namespace

std::string HexByte(int byte) {
    static const char digits[] = "0123456789ABCDEF";
    // Only the low 8 bits count: 300 gives 2C.
    return {digits[(byte >> 4) & 15], digits[byte & 15]};
}

void CheckMessage(const MessageTemplate& message, const MessageSource& source, DiagnosticSink& sink) {
    MessageChecker(message, source, sink).run();
}

}  // namespace varnox
