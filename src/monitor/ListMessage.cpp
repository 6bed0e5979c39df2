#include "monitor/ListMessage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "midi/StatusBytes.h"
#include "monitor/LineKind.h"

namespace varnox {

namespace {

constexpr std::size_t kNameWidth = 12;

// A name as it stands in the name column: padded with blanks to the column's width.
struct ColumnName {
    char text[kNameWidth];
};

constexpr ColumnName Column(std::string_view name) {
    ColumnName column{};
    for (std::size_t i = 0; i < kNameWidth; ++i) column.text[i] = i < name.size() ? name[i] : ' ';
    return column;
}

// What the name column shows for each kind of message, kept as constants so a line copies
// its name straight from them.
struct NameAndKind {
    ColumnName name;
    std::int32_t kind;
};

constexpr NameAndKind kMeta{Column("meta"), kKindMeta};
constexpr NameAndKind kText{Column("text"), kKindText};
constexpr NameAndKind kCopyright{Column("copyright"), kKindCopyright};
constexpr NameAndKind kName{Column("name"), kKindName};
constexpr NameAndKind kInstrument{Column("instr"), kKindInstrument};
constexpr NameAndKind kLyrics{Column("lyrics"), kKindLyrics};
constexpr NameAndKind kMarker{Column("marker"), kKindMarker};
constexpr NameAndKind kCuePoint{Column("cue"), kKindCuePoint};
constexpr NameAndKind kEnd{Column(""), kKindEnd};
constexpr NameAndKind kTempo{Column("tempo"), kKindTempo};
constexpr NameAndKind kMetrum{Column("metrum"), kKindMetrum};
constexpr NameAndKind kTonality{Column("tonality"), kKindTonality};
constexpr NameAndKind kNote{Column("note"), kKindNoteOn};
constexpr NameAndKind kNoteOff{Column("noteoff"), kKindNoteOff};
constexpr NameAndKind kNoteOn{Column("noteon"), kKindNoteOn};
constexpr NameAndKind kAftertouch{Column("aftertouch"), kKindAftertouch};
constexpr NameAndKind kCtrl{Column("ctrl"), kKindCtrl};
constexpr NameAndKind kProgram{Column("program"), kKindProgram};
constexpr NameAndKind kChnAftouch{Column("chnaftouch"), kKindChnAftouch};
constexpr NameAndKind kBend{Column("bend"), kKindPitchBend};
constexpr NameAndKind kSysex{Column("sysex"), kKindSysex};
constexpr NameAndKind kBlock{Column("block"), kKindBlock};
constexpr NameAndKind kStatus{Column("status"), kKindStatus};

const NameAndKind& MetaName(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) return kMeta;
    switch (bytes[1]) {
        case 0x01: return kText;
        case 0x02: return kCopyright;
        case 0x03: return kName;
        case 0x04: return kInstrument;
        case 0x05: return kLyrics;
        case 0x06: return kMarker;
        case 0x07: return kCuePoint;
        case 0x2F: return kEnd;
        case 0x51: return kTempo;
        case 0x58: return kMetrum;
        case 0x59: return kTonality;
        default: return kMeta;
    }
}

const NameAndKind& MessageName(std::span<const std::uint8_t> bytes) {
    const std::uint8_t first = bytes[0];
    if (IsDataByte(first)) return kNote;
    if (IsChannelStatus(first)) {
        switch (first & 0xF0) {
            case 0x80: return kNoteOff;
            case 0x90: return kNoteOn;
            case 0xA0: return kAftertouch;
            case 0xB0: return kCtrl;
            case 0xC0: return kProgram;
            case 0xD0: return kChnAftouch;
            default: return kBend;
        }
    }
    if (first == kSysexStart) return kSysex;
    if (first == kSysexEnd) return kBlock;
    if (IsMetaEvent(first)) return MetaName(bytes);
    return kStatus;
}

bool StartsWithTag(std::span<const std::uint8_t> bytes, const char (&tag)[5]) {
    if (bytes.size() < 5) return false;
    for (int i = 0; i < 4; ++i)
        if (bytes[i] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

// One line of text built in place: the listing of a long file spends most of its time
// here, so a line is written straight into a buffer with room for it, and the fixed forms
// printed for almost every line are written as fixed-size pieces. Nothing is written past
// the room asked for.
class LineWriter {
public:
    // room: an upper bound of the characters the line will hold.
    explicit LineWriter(std::size_t room) {
        if (room > sizeof local_) heap_.resize(room);
        begin_ = heap_.empty() ? local_ : heap_.data();
        end_ = begin_ + (heap_.empty() ? sizeof local_ : room);
        p_ = begin_;
    }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    std::string_view View() const { return {begin_, static_cast<std::size_t>(p_ - begin_)}; }

    void Put(char c) {
        if (char* p = Claim(1)) *p = c;
    }
    void Put(std::string_view s) {
        if (char* p = Claim(s.size())) std::memcpy(p, s.data(), s.size());
    }
    void Put(const ColumnName& name) {
        if (char* p = Claim(kNameWidth)) std::memcpy(p, name.text, kNameWidth);
    }
    // " %3i" for a byte.
    void Byte(std::uint8_t b) {
        if (char* p = Claim(4)) {
            p[0] = ' ';
            Right3At(p + 1, b);
        }
    }
    // "%3i.%03i,%02i:    " for 0 <= fraction < 100000: the time column, in one piece.
    void Time(int seconds, int fraction) {
        const bool negative = seconds < 0;
        const std::uint32_t magnitude = Magnitude(seconds);
        const std::size_t digits = DigitCount(magnitude);
        const std::size_t length = digits + (negative ? 1 : 0);
        if (char* p = Claim(std::max<std::size_t>(length, 3) + 12)) {
            p = Blanks(p, length < 3 ? 3 - length : 0);
            if (negative) *p++ = '-';
            p = Digits(p, magnitude, digits);
            p[0] = '.';
            const int milliseconds = fraction / 100;
            p[1] = static_cast<char>('0' + milliseconds / 100);
            Pair(p + 2, milliseconds % 100);
            p[4] = ',';
            Pair(p + 5, fraction % 100);
            std::memcpy(p + 7, ":    ", 5);
        }
    }
    template <typename... T>
    void Format(const char* format, T... values) {
        char buffer[64];
        const int n = std::snprintf(buffer, sizeof buffer, format, values...);
        if (n > 0) Put(std::string_view(buffer, std::min(static_cast<std::size_t>(n), sizeof buffer - 1)));
    }
    // value in decimal, padded with blanks to width on the left (right-justified) or on the right.
    void Padded(int value, int width, bool leftJustify) {
        const bool negative = value < 0;
        const std::uint32_t magnitude = Magnitude(value);
        const std::size_t digits = DigitCount(magnitude);
        const std::size_t length = digits + (negative ? 1 : 0);
        const std::size_t fill =
            static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
        char* p = Claim(length + fill);
        if (!p) return;
        if (!leftJustify) p = Blanks(p, fill);
        if (negative) *p++ = '-';
        p = Digits(p, magnitude, digits);
        if (leftJustify) Blanks(p, fill);
    }
    // " %02X"
    void Hex2(std::uint8_t b) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        if (char* p = Claim(3)) {
            p[0] = ' ';
            p[1] = kDigits[b >> 4];
            p[2] = kDigits[b & 0x0F];
        }
    }

private:
    static std::uint32_t Magnitude(int value) {
        return value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    }
    static void Right3At(char* p, int value) {
        p[0] = value >= 100 ? static_cast<char>('0' + value / 100) : ' ';
        p[1] = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ';
        p[2] = static_cast<char>('0' + value % 10);
    }
    static std::size_t DigitCount(std::uint32_t value) {
        std::size_t count = 1;
        for (std::uint64_t power = 10; value >= power; power *= 10) ++count;
        return count;
    }
    // The two digits of 0 <= value < 100.
    static void Pair(char* p, std::uint32_t value) {
        static constexpr char kPairs[] =
            "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
            "8081828384858687888990919293949596979899";
        std::memcpy(p, kPairs + 2 * value, 2);
    }
    // Writes the count lowest decimal digits of value at p, two at a time; returns their end.
    static char* Digits(char* p, std::uint32_t value, std::size_t count) {
        char* end = p + count;
        char* q = end;
        for (; count >= 2; count -= 2, value /= 100) {
            q -= 2;
            Pair(q, value % 100);
        }
        if (count == 1) *--q = static_cast<char>('0' + value % 10);
        return end;
    }
    static char* Blanks(char* p, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) *p++ = ' ';
        return p;
    }
    // The next n characters to write, or nullptr when they would not fit.
    char* Claim(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) return nullptr;
        char* p = p_;
        p_ += n;
        return p;
    }

    char local_[160];
    std::vector<char> heap_;
    char* begin_;
    char* end_;
    char* p_;
};

// A big-endian 16-bit field of the header chunk, or "ERROR" when its bytes are missing.
void PutHeaderField(LineWriter& text, std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() < at + 2)
        text.Put("ERROR");
    else
        text.Padded(int(bytes[at]) << 8 | bytes[at + 1], 0, false);
}

std::string HeaderLine(std::span<const std::uint8_t> bytes) {
    LineWriter text(80);
    text.Put("<--- MIDIFILE Format:");
    PutHeaderField(text, bytes, 8);
    text.Put(" Tracks:");
    PutHeaderField(text, bytes, 10);
    text.Put(" PPQ:");
    PutHeaderField(text, bytes, 12);
    text.Put(" --->");
    return std::string(text.View());
}

// "sss.mmm,hh:" — whole seconds, milliseconds, hundredths of a millisecond, all truncated.
// Times beyond what the columns can hold are held at their limits rather than wrapped.
void PutTime(LineWriter& text, double time) {
    if (!(time == time)) time = 0.0;  // NaN
    // Times computed from ticks land a hair below round values (0.3 s is 0.29999...);
    // a nudge far below the column's 10-microsecond step keeps them from truncating a step low.
    time += 1e-9;
    const double whole = std::trunc(time);
    const int seconds = whole >= double(INT_MAX) ? INT_MAX : whole <= double(INT_MIN) ? INT_MIN : int(whole);
    double fraction = (time - double(seconds)) * 100000.0;
    fraction = fraction < 0.0 ? 0.0 : fraction > 99999.0 ? 99999.0 : fraction;
    text.Time(seconds, int(fraction));
}

void PutTextMeta(LineWriter& text, std::span<const std::uint8_t> bytes) {
    text.Put(" \"");
    if (bytes.size() > 2) text.Put(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 2, bytes.size() - 2));
    text.Put('"');
}

void PutTempo(LineWriter& text, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 5) return;
    const unsigned micros = unsigned(bytes[2]) << 16 | unsigned(bytes[3]) << 8 | bytes[4];
    // A zero tempo has no beats-per-minute figure; the line then shows none.
    if (micros == 0) return;
    text.Format(" %f", 60000000.0 / micros);
}

void PutMetrum(LineWriter& text, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6) return;
    text.Format(" %i/%lld", int(bytes[2]), 1LL << (bytes[3] % 32));
}

void PutTonality(LineWriter& text, std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4) return;
    text.Format(" %i %i", int(static_cast<std::int8_t>(bytes[2])), int(bytes[3]));
}

void PutBytes(LineWriter& text, std::span<const std::uint8_t> bytes) {
    const bool allHex = bytes[0] >= 0xF0;
    text.Hex2(bytes[0]);
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        if (allHex) {
            text.Hex2(bytes[i]);
        } else {
            text.Byte(bytes[i]);
        }
    }
}

void PutDataPart(LineWriter& text, std::int32_t kind, std::span<const std::uint8_t> bytes) {
    if (kind >= kKindText && kind <= kKindCuePoint) {
        PutTextMeta(text, bytes);
    } else if (kind == kKindTempo) {
        PutTempo(text, bytes);
    } else if (kind == kKindMetrum) {
        PutMetrum(text, bytes);
    } else if (kind == kKindTonality) {
        PutTonality(text, bytes);
    } else if (kind == kKindPitchBend && bytes.size() == 3) {
        text.Hex2(bytes[0]);  // " %02X %5i"
        text.Put(' ');
        text.Padded(int(bytes[1]) + int(bytes[2]) * 128, 5, false);
    } else {
        PutBytes(text, bytes);
    }
}

// Room for the number, time and name columns with any figures they can show, and for the
// widest data part (four characters a byte, or a short formatted figure).
constexpr std::size_t kFixedColumnsRoom = 96;

void PutMessageLine(LineWriter& text, ListingSettings& settings, const ColumnName& name, std::int32_t kind,
                    std::span<const std::uint8_t> bytes, double time) {
    ++settings.messageCounter;
    if (settings.showNumbers) {
        text.Put('#');  // "#%-5i "
        text.Padded(settings.messageCounter, 5, true);
        text.Put(' ');
    }
    if (settings.showTime) PutTime(text, time);
    text.Put(name);
    PutDataPart(text, kind, bytes);
}

// Out is the pad itself or a sink: the pad's listing of a long file makes no call per line
// through a sink.
template <typename Out>
void ListInto(Out& out, ListingSettings& settings, std::span<const std::uint8_t> bytes, double time) {
    if (bytes.empty()) {
        out.AddLine({}, kKindNone);
        return;
    }
    const NameAndKind& named = MessageName(bytes);
    if (StartsWithTag(bytes, "MThd")) {
        out.AddLine(HeaderLine(bytes), kKindMidiFile);
    } else if (StartsWithTag(bytes, "MTrk")) {
        out.AddLine("<--- TRACK --->", kKindTrack);
    } else if (named.kind == kKindEnd) {
        out.AddLine("<--- END --->", kKindEnd);
    } else {
        LineWriter text(kFixedColumnsRoom + bytes.size() * 4);
        PutMessageLine(text, settings, named.name, named.kind, bytes, time);
        out.AddLine(text.View(), named.kind);
    }
}

}  // namespace

void ListMessage(LineStore& pad, ListingSettings& settings, std::span<const std::uint8_t> bytes, double time) {
    ListInto(pad, settings, bytes, time);
}

void ListMessage(LineSink& out, ListingSettings& settings, std::span<const std::uint8_t> bytes, double time) {
    ListInto(out, settings, bytes, time);
}

std::string DroppedLine(std::uint64_t count) {
    return "... " + std::to_string(count) + (count == 1 ? " message dropped" : " messages dropped");
}

}  // namespace varnox
