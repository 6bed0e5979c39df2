#include "monitor/CompileLine.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "midi/StatusBytes.h"
#include "monitor/LineKind.h"

namespace varnox {

namespace {

// Anything that is at most 32 as a signed byte separates words: controls, space and
// every byte from 0x80 up (so letters outside ASCII end a word too).
bool IsBlank(unsigned char c) { return c <= 0x20 || c >= 0x80; }

unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

struct Keyword {
    std::string_view word;
    std::int32_t kind;
};

// Words are lowercase and compared whole and case-blind, so "note" never matches "NoteOn"; several
// spellings share one kind.
constexpr Keyword kKeywords[] = {
    {"midifile", kKindMidiFile},
    {"miditrack", kKindTrack},
    {"track", kKindTrack},
    {"note", kKindNote},
    {"noteoff", kKindNoteOff},
    {"noteon", kKindNoteOn},
    {"aftertouch", kKindAftertouch},
    {"ctrl", kKindCtrl},
    {"program", kKindProgram},
    {"prog", kKindProgram},
    {"chnaftouch", kKindChnAftouch},
    {"pitchbend", kKindPitchBend},
    {"bend", kKindPitchBend},
    {"sysex", kKindSysex},
    {"block", kKindBlock},
    {"status", kKindStatus},
    {"meta", kKindMeta},
    {"text", kKindText},
    {"tekst", kKindText},
    {"copyright", kKindCopyright},
    {"copy", kKindCopyright},
    {"name", kKindName},
    {"nazwa", kKindName},
    {"instr", kKindInstrument},
    {"instrument", kKindInstrument},
    {"lyrics", kKindLyrics},
    {"lyric", kKindLyrics},
    {"slowa", kKindLyrics},
    {"marker", kKindMarker},
    {"cuepoint", kKindCuePoint},
    {"cue", kKindCuePoint},
    {"znacznik", kKindCuePoint},
    {"end", kKindEnd},
    {"tempo", kKindTempo},
    {"metrum", kKindMetrum},
    {"tonality", kKindTonality},
};

bool EqualsLowered(std::string_view token, std::string_view lowerWord) {
    if (token.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < token.size(); ++i)
        if (Lower(static_cast<unsigned char>(token[i])) != static_cast<unsigned char>(lowerWord[i])) return false;
    return true;
}

// The kind a keyword selects, or -1 when the token is no keyword.
std::int32_t KeywordKind(std::string_view token) {
    // Linear search in table order; the first matching word gives the kind.
    for (const Keyword& k : kKeywords)
        if (EqualsLowered(token, k.word)) return k.kind;
    return -1;
}

// A decimal number: optional sign, then digits up to the first other character; no digits
// give 0. Saturates far beyond any byte or pitch-bend value; lowByte keeps the exact low
// 8 bits of the written number (two's complement for negatives).
struct Decimal {
    std::int64_t value = 0;
    std::uint8_t lowByte = 0;
};

Decimal ReadDecimal(std::string_view text) {
    // Once the magnitude passes a tenth of this cap it is held at the cap, so long digit runs
    // cannot overflow int64.
    constexpr std::int64_t kCap = 1'000'000'000'000'000LL;
    std::size_t i = 0;
    bool negative = false;
    // At most one leading sign; anything else, including a second sign, ends the number before any
    // digit.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t magnitude = 0;
    unsigned lowMagnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        magnitude = magnitude > kCap / 10 ? kCap : magnitude * 10 + digit;
        // The low byte is tracked on its own from the start, so it stays exact after saturation;
        // e.g. "300" gives 44.
        lowMagnitude = (lowMagnitude * 10 + static_cast<unsigned>(digit)) & 0xFF;
    }
    Decimal d;
    d.value = negative ? -magnitude : magnitude;
    // Negatives take the two's complement of the low byte: "-3" gives 253 and "-256" gives 0.
    d.lowByte = static_cast<std::uint8_t>(negative ? (256 - lowMagnitude) & 0xFF : lowMagnitude);
    return d;
}

// "s.mmm,hh:" — seconds at the start, milliseconds after the first full stop, hundredths
// of a millisecond after the first comma.
double ReadTimeStamp(std::string_view token) {
    const double seconds = static_cast<double>(ReadDecimal(token).value);
    double millis = 0.0;
    double hundredths = 0.0;
    if (const auto dot = token.find('.'); dot != std::string_view::npos)
        millis = static_cast<double>(ReadDecimal(token.substr(dot + 1)).value);
    if (const auto comma = token.find(','); comma != std::string_view::npos)
        hundredths = static_cast<double>(ReadDecimal(token.substr(comma + 1)).value);
    // E.g. "1.250,50:" reads 1 second, 250 ms and 50 hundredths, each number stopping at the next
    // non-digit: 1.2505 seconds.
    return seconds + millis * 0.001 + hundredths * 0.00001;
}

// The kind a status byte (0..255) gives the line.
std::int32_t StatusKind(int status) {
    const auto b = static_cast<std::uint8_t>(status);
    // A channel status keeps only its high nibble, so 0x93 gives kKindNoteOn; bytes the sysex and
    // meta tests accept keep their own value.
    if (IsDataByte(b)) return kKindNote;
    if (IsChannelStatus(b)) return status & 0xF0;
    if (IsSysexStartOrEnd(b) || IsMetaEvent(b)) return status;
    return kKindStatus;
}

// For these kinds every number on the line is a hex byte, not only the first one after the
// keyword.
bool ReadsAllHex(std::int32_t kind) {
    return kind == kKindSysex || kind == kKindBlock || kind == kKindMeta || kind == kKindStatus;
}

// A token starting with any other character is skipped without counting as a number.
bool StartsNumber(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-' || c == '+';
}

// Walks the characters of one line: blanks, comments and tokens.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    // The next token, or false at the end of the text. The character right after a token
    // is always passed over, also when it follows a closing quote.
    bool Next(std::string_view& token) {
        SkipBlanks();
        while (At("//")) {
            while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
            SkipBlanks();
        }
        while (At("/*")) {
            const auto close = text_.find("*/", pos_ + 2);
            pos_ = close == std::string_view::npos ? text_.size() : close + 2;
            SkipBlanks();
        }
        if (pos_ >= text_.size()) return false;
        const std::size_t start = pos_;
        if (text_[pos_] == '"') {
            const auto close = text_.find('"', pos_ + 1);
            // A quoted token keeps both quotes; without a closing quote it runs to the end.
            pos_ = close == std::string_view::npos ? text_.size() : close + 1;
        } else {
            while (pos_ < text_.size() && !IsBlank(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        }
        token = text_.substr(start, pos_ - start);
        if (pos_ < text_.size()) ++pos_;
        return true;
    }

private:
    void SkipBlanks() {
        while (pos_ < text_.size() && IsBlank(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    bool At(const char (&two)[3]) const {
        return pos_ + 1 < text_.size() && text_[pos_] == two[0] && text_[pos_ + 1] == two[1];
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

int ShortHexValue(const char* token, std::size_t length) {
    if (length == 0) return -1;
    // After lowercasing, characters up to '9' count from '0' and all others from 'a': "F0" gives
    // 240, "93" gives 147 and "100" gives 256.
    const auto digit = [](unsigned char c) { return c <= '9' ? int(c) - 48 : int(c) - 87; };
    const unsigned char first = Lower(static_cast<unsigned char>(token[0]));
    int value = first <= 'f' ? digit(first) : -1;
    // Only the first three characters count, so "1234" reads as 0x123.
    for (std::size_t i = 1; i < length && i < 3; ++i) {
        const unsigned char c = Lower(static_cast<unsigned char>(token[i]));
        if (c <= 'f') value = value * 16 + digit(c);
    }
    return value;
}

void CompileLine(PadLine& line, std::vector<std::uint8_t>* bytes) {
    if (bytes) bytes->clear();
    std::int32_t kind = kKindNone;
    int numbersSinceKeyword = 0;
    Scanner scanner(line.chars);
    std::string_view token;
    while (scanner.Next(token)) {
        if (token.front() == '#') continue;
        if (token.find(':') != std::string_view::npos) {
            // Any token holding a colon is a time stamp; a later one overwrites an earlier one.
            line.time = ReadTimeStamp(token);
            continue;
        }
        if (const std::int32_t keywordKind = KeywordKind(token); keywordKind >= 0) {
            kind = keywordKind;
            // A keyword gives no byte itself; the next number is the status, read as hex, e.g.
            // "bend E0 8192".
            numbersSinceKeyword = 0;
            continue;
        }
        if (kind == kKindNone) {
            const int status = ShortHexValue(token.data(), token.size());
            // Tokens outside 0..255 are skipped; the first in range sets the kind and falls
            // through to become the first byte, e.g. "90 60 100" gives 0x90, 60, 100.
            if (status < 0 || status > 255) continue;
            kind = StatusKind(status);
            numbersSinceKeyword = 0;
        }
        if (!StartsNumber(static_cast<unsigned char>(token.front()))) continue;
        // Sysex, block, meta and status lines read every number as hex: "sysex F0 41 F7" gives F0
        // 41 F7.
        if (numbersSinceKeyword == 0 || ReadsAllHex(kind)) {
            if (bytes) bytes->push_back(static_cast<std::uint8_t>(ShortHexValue(token.data(), token.size())));
        } else if (kind == kKindPitchBend && numbersSinceKeyword == 1) {
            std::int64_t value = ReadDecimal(token).value;
            // Clamped to 0..16383 and split into low and high seven bits: 8192 gives 0x00 then
            // 0x40.
            value = value < 0 ? 0 : (value > 16383 ? 16383 : value);
            if (bytes) {
                bytes->push_back(static_cast<std::uint8_t>(value & 0x7F));
                bytes->push_back(static_cast<std::uint8_t>(value >> 7));
            }
        } else if (bytes) {
            // Other data numbers are decimal and keep their low byte: 300 gives 44, -1 gives 255.
            bytes->push_back(ReadDecimal(token).lowByte);
        }
        ++numbersSinceKeyword;
    }
    // The kind stays kKindNone when nothing on the line set one.
    line.kind = kind;
}

}  // namespace varnox
