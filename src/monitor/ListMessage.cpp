#include "monitor/ListMessage.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "monitor/LineKind.h"

namespace varnox {

namespace {

constexpr int kNameWidth = 12;

struct NameAndKind {
    std::string_view name;
    std::int32_t kind;
};

NameAndKind MetaName(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return {"meta", kKindMeta};
    switch (bytes[1]) {
        case 0x01: return {"text", kKindText};
        case 0x02: return {"copyright", kKindCopyright};
        case 0x03: return {"name", kKindName};
        case 0x04: return {"instr", kKindInstrument};
        case 0x05: return {"lyrics", kKindLyrics};
        case 0x06: return {"marker", kKindMarker};
        case 0x07: return {"cue", kKindCuePoint};
        case 0x2F: return {"", kKindEnd};
        case 0x51: return {"tempo", kKindTempo};
        case 0x58: return {"metrum", kKindMetrum};
        case 0x59: return {"tonality", kKindTonality};
        default: return {"meta", kKindMeta};
    }
}

NameAndKind MessageName(std::span<const std::uint8_t> bytes) {
    const std::uint8_t first = bytes[0];
    if (first < 0x80) return {"note   ", kKindNoteOn};
    if (first < 0xF0) {
        switch (first & 0xF0) {
            case 0x80: return {"noteoff", kKindNoteOff};
            case 0x90: return {"noteon ", kKindNoteOn};
            case 0xA0: return {"aftertouch", kKindAftertouch};
            case 0xB0: return {"ctrl", kKindCtrl};
            case 0xC0: return {"program", kKindProgram};
            case 0xD0: return {"chnaftouch", kKindChnAftouch};
            default: return {"bend", kKindPitchBend};
        }
    }
    if (first == 0xF0) return {"sysex", kKindSysex};
    if (first == 0xF7) return {"block", kKindBlock};
    if (first == 0xFF) return MetaName(bytes);
    return {"status", kKindStatus};
}

bool StartsWithTag(std::span<const std::uint8_t> bytes, const char (&tag)[5]) {
    if (bytes.size() < 5) return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

template <typename... T>
void AppendFormat(std::string& text, const char* format, T... values) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n < int(sizeof buffer) ? n : int(sizeof buffer) - 1));
}

// A big-endian 16-bit field of the header chunk, or "ERROR" when its bytes are missing.
void AppendHeaderField(std::string& text, std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() < at + 2)
        text += "ERROR";
    else
        AppendFormat(text, "%u", unsigned(bytes[at]) << 8 | bytes[at + 1]);
}

std::string HeaderLine(std::span<const std::uint8_t> bytes) {
    std::string text = "<--- MIDIFILE Format:";
    AppendHeaderField(text, bytes, 8);
    text += " Tracks:";
    AppendHeaderField(text, bytes, 10);
    text += " PPQ:";
    AppendHeaderField(text, bytes, 12);
    text += " --->";
    return text;
}

// The fixed formats below are written by hand: the listing of a long file spends most of
// its time here, and these are the forms it prints for almost every line.
void AppendPadded(std::string& text, long long value, int width, bool leftJustify, char pad = ' ') {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative) *--p = '-';
    const auto length = static_cast<std::size_t>(end - p);
    const std::size_t fill = static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
    if (!leftJustify) text.append(fill, pad);
    text.append(p, length);
    if (leftJustify) text.append(fill, ' ');
}

void AppendHex2(std::string& text, std::uint8_t b) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const char hex[3] = {' ', kDigits[b >> 4], kDigits[b & 0x0F]};
    text.append(hex, 3);
}

// "sss.mmm,hh:" — whole seconds, milliseconds, hundredths of a millisecond, all truncated.
// Times beyond what the columns can hold are held at their limits rather than wrapped.
void AppendTime(std::string& text, double time) {
    if (!(time == time)) time = 0.0;  // NaN
    // Times computed from ticks land a hair below round values (0.3 s is 0.29999...);
    // a nudge far below the column's 10-microsecond step keeps them from truncating a step low.
    time += 1e-9;
    const double whole = std::trunc(time);
    const int seconds = whole >= double(INT_MAX) ? INT_MAX : whole <= double(INT_MIN) ? INT_MIN : int(whole);
    double fraction = (time - double(seconds)) * 100000.0;
    fraction = fraction < 0.0 ? 0.0 : fraction > 99999.0 ? 99999.0 : fraction;
    const int f = int(fraction);
    AppendPadded(text, seconds, 3, false);  // "%3i.%03i,%02i:    "
    text += '.';
    AppendPadded(text, f / 100, 3, false, '0');
    text += ',';
    AppendPadded(text, f % 100, 2, false, '0');
    text += ":    ";
}

void AppendTextMeta(std::string& text, std::span<const std::uint8_t> bytes) {
    text += " \"";
    for (std::size_t i = 2; i < bytes.size(); ++i) text += static_cast<char>(bytes[i]);
    text += '"';
}

void AppendTempo(std::string& text, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 5) return;
    const unsigned micros = unsigned(bytes[2]) << 16 | unsigned(bytes[3]) << 8 | bytes[4];
    // A zero tempo has no beats-per-minute figure; the line then shows none.
    if (micros == 0) return;
    AppendFormat(text, " %f", 60000000.0 / micros);
}

void AppendMetrum(std::string& text, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6) return;
    AppendFormat(text, " %i/%lld", int(bytes[2]), 1LL << (bytes[3] % 32));
}

void AppendTonality(std::string& text, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return;
    AppendFormat(text, " %i %i", int(static_cast<std::int8_t>(bytes[2])), int(bytes[3]));
}

void AppendBytes(std::string& text, std::span<const std::uint8_t> bytes) {
    const bool allHex = bytes[0] >= 0xF0;
    AppendHex2(text, bytes[0]);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        if (allHex) {
            AppendHex2(text, bytes[i]);
        } else {
            text += ' ';
            AppendPadded(text, bytes[i], 3, false);  // " %3i"
        }
    }
}

void AppendDataPart(std::string& text, std::int32_t kind, std::span<const std::uint8_t> bytes) {
    if (kind >= kKindText && kind <= kKindCuePoint)
        AppendTextMeta(text, bytes);
    else if (kind == kKindTempo)
        AppendTempo(text, bytes);
    else if (kind == kKindMetrum)
        AppendMetrum(text, bytes);
    else if (kind == kKindTonality)
        AppendTonality(text, bytes);
    else if (kind == kKindPitchBend && bytes.size() == 3)
        AppendFormat(text, " %02X %5i", unsigned(bytes[0]), int(bytes[1]) + int(bytes[2]) * 128);
    else
        AppendBytes(text, bytes);
}

std::string MessageLine(ListingSettings& settings, std::string_view name, std::int32_t kind,
                        std::span<const std::uint8_t> bytes, double time) {
    std::string text;
    text.reserve(40 + bytes.size() * 4);
    ++settings.messageCounter;
    if (settings.showNumbers) {
        text += '#';
        AppendPadded(text, settings.messageCounter, 5, true);  // "#%-5i "
        text += ' ';
    }
    if (settings.showTime) AppendTime(text, time);
    text += name;
    text.append(name.size() < kNameWidth ? kNameWidth - name.size() : 0, ' ');
    AppendDataPart(text, kind, bytes);
    return text;
}

}  // namespace

void ListMessage(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> bytes, double time) {
    if (bytes.empty()) {
        pad.AddLine(std::string(), kKindNone);
        return;
    }
    const NameAndKind named = MessageName(bytes);
    if (StartsWithTag(bytes, "MThd")) {
        pad.AddLine(HeaderLine(bytes), kKindMidiFile);
    } else if (StartsWithTag(bytes, "MTrk")) {
        pad.AddLine("<--- TRACK --->", kKindTrack);
    } else if (named.kind == kKindEnd) {
        pad.AddLine("<--- END --->", kKindEnd);
    } else {
        pad.AddLine(MessageLine(settings, named.name, named.kind, bytes, time), named.kind);
    }
}

}  // namespace varnox
