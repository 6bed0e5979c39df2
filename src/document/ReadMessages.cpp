// MIDI message templates: message words, the entries that follow them and the words that
// shape a message (nibble, rolandcrc, twobyte, korg).
#include <algorithm>

#include "document/Notation.h"
#include "document/ScriptReaderState.h"

namespace varnox {
namespace {

// The channel marks an entry may contain, in two letter cases and three spellings. The shortest is
// four bytes, which is the early exit HasChannelMark uses.
constexpr std::string_view kChannelMarks[] = {"[CHN]", "[chn]", "%CHN%", "%chn%", "$CHN", "$chn"};

// A mark anywhere inside the entry counts, not only a whole entry. So an entry with text before or
// after "[CHN]" still marks the message as using the channel.
bool HasChannelMark(std::string_view entry) {
    if (entry.size() < 4) return false;  // shorter than any mark
    for (std::string_view mark : kChannelMarks) {
        if (entry.find(mark) != std::string_view::npos) return true;
    }
    return false;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The decimal number right after a word's prefix ("nibble2" -> 2), or `fallback`.
int NumberAfterPrefix(std::string_view raw, size_t prefixLength, int fallback) {
    // With no digit straight after the prefix the fallback is used. For example "nibble" or
    // "nibblex" with prefix length 6 gives the fallback, and "nibble2" reads 2.
    if (raw.size() <= prefixLength || !IsDigit(raw[prefixLength])) return fallback;
    return ReadDecimal(raw.substr(prefixLength));
}

}  // namespace

// While one of these four words is pending, ReadValue hands every value token to ReadEntryToken,
// whatever the token looks like.
bool ScriptReader::IsMessageWord(Keyword keyword) const {
    return keyword == Keyword::Sysex || keyword == Keyword::Meta || keyword == Keyword::Ctrl ||
           keyword == Keyword::Note;
}

// The message is looked up again by index on each call, because its vector may reallocate when
// later messages are added. It is null after LeaveMessage, or when the index is past the end.
MessageTemplate* ScriptReader::CurrentMessage() {
    if (!messageOwner_ || messageIndex_ >= messageOwner_->size()) return nullptr;
    return &(*messageOwner_)[messageIndex_];
}

// The pending nibble and twobyte flags are cleared so they cannot carry over into this message.
// Sysex and meta make the message exclusive and ctrl and note make it a channel message, which
// changes how ReadEntryPart reads bare digits. A group takes the message before a control does.
// The new template is appended before LeaveMessage, so the previous message is still found by its
// index and gets its buffer sized.
void ScriptReader::StartMessage(Keyword word) {
    nibblePending_ = false;
    twobytePending_ = false;
    SetPending(word);
    lastMessageKind_ =
        (word == Keyword::Sysex || word == Keyword::Meta) ? MessageKind::Exclusive : MessageKind::Channel;

    std::vector<MessageTemplate>* owner = nullptr;
    int* count = nullptr;
    if (group_) {
        owner = &group_->messages;
        count = &group_->messageCount;
    } else if (control_) {
        owner = &control_->messages;
        count = &control_->messageCount;
    }
    if (!owner) {
        if (sink_) {
            report(Severity::Error, InBackticks(token_.raw) +
                                        " has no control to belong to: this message and its bytes are dropped");
        }
        return;
    }
    owner->emplace_back();
    *count = static_cast<int>(owner->size());
    LeaveMessage();
    messageOwner_ = owner;
    messageIndex_ = owner->size() - 1;
    if (sink_) noteMessage(owner, word);
}

// Nothing changes a message once the reader has moved on from it, so its assembly buffer is
// sized then, while the template is still at hand.
void ScriptReader::LeaveMessage() {
    // hasCurrentSource_ is cleared so later diagnostics cannot attach to the message just left.
    if (MessageTemplate* message = CurrentMessage()) SizeAssemblyBuffer(*message);
    messageOwner_ = nullptr;
    hasCurrentSource_ = false;
}

// A token holds comma-separated entries, each read by ReadEntry. For example "F0,41,10" adds three
// entries, while "F0,,41" adds only F0 because the empty entry stops the loop. sendWhen takes
// onOff_ at every entry token, so the last token read decides it. The limit is checked again
// inside the loop because one token can fill the message partway.
void ScriptReader::ReadEntryToken() {
    MessageTemplate* message = CurrentMessage();
    if (!message || !(control_ || group_)) return;
    if (message->entryCount >= kMaxEntries) {
        if (sink_) reportMessageFull();
        return;
    }
    message->sendWhen = onOff_;

    std::string_view rest = token_.raw;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view entry = rest.substr(0, comma);
        if (entry.empty()) break;  // two commas in a row, or one at the end, end the token
        if (message->entryCount >= kMaxEntries) {
            if (sink_) reportMessageFull();
            break;
        }
        ReadEntry(*message, entry);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

void ScriptReader::ReadEntry(MessageTemplate& message, std::string_view entry) {
    const std::string_view written = entry;
    const bool channelMark = HasChannelMark(entry);
    if (channelMark) {
        message.usesChannel = 1;
        doc_.channelMarkUsed = 1;
    }
    bool decimalPrefix = false;
    // The "int" prefix is stripped first and then a single "i", so "int64" and "i64" both become
    // "64" read in decimal.
    if (entry.size() >= 3 && LowerAscii(entry[0]) == 'i' && LowerAscii(entry[1]) == 'n' &&
        LowerAscii(entry[2]) == 't') {
        entry.remove_prefix(3);
        decimalPrefix = true;
    }
    if (!entry.empty() && LowerAscii(entry[0]) == 'i') {
        entry.remove_prefix(1);
        decimalPrefix = true;
    }

    // "lo:hi" makes a slot entry. For example "0:127" stores lo 0 and hi 127 with isSlot 1.
    // Without a colon only lo is set.
    const size_t colon = entry.find(':');
    const std::string_view low = entry.substr(0, colon);
    const std::string_view high = colon == std::string_view::npos ? std::string_view() : entry.substr(colon + 1);

    if (sink_) {
        // entry is a view into token_.raw, so this offset places diagnostics at the entry inside
        // its token.
        const size_t offset = static_cast<size_t>(written.data() - token_.raw.data());
        noteEntry(written, offset, channelMark);
        if (!low.empty()) checkEntryPart(written, low, offset, decimalPrefix, message);
        if (!high.empty()) checkEntryPart(written, high, offset, decimalPrefix, message);
    }

    TemplateEntry stored;
    uint8_t isSlot = 0;
    // Fields are signed 16-bit: the low 16 bits of what is read are kept.
    if (!low.empty())
        stored.lo = static_cast<int16_t>(static_cast<uint16_t>(ReadEntryPart(message, low, decimalPrefix)));
    // Truncation example: 70000 keeps its low 16 bits, 4464.
    if (!high.empty()) {
        stored.hi = static_cast<int16_t>(static_cast<uint16_t>(ReadEntryPart(message, high, decimalPrefix)));
        isSlot = 1;
    }
    const int index = message.entryCount;
    // A pending nibble or twobyte applies only to this one entry and is cleared after it. The
    // nibble is tied to this entry's index.
    if (nibblePending_ && message.nibbleCount < kMaxNibbles) {
        message.nibbles[message.nibbleCount++] = NibbleSplit{index, nibblePendingCount_};
    } else if (nibblePending_ && sink_) {
        report(Severity::Error,
               "an eleventh `nibble` in one message is dropped (at most " + std::to_string(kMaxNibbles) + ")");
    }
    nibblePending_ = false;
    uint8_t kind = 0;
    if (twobytePending_) kind = 2;
    twobytePending_ = false;
    // The axis chosen by an axis word is stored on the message only for xy controls.
    if (control_ && control_->xy) {
        if (axis_ == AxisChoice::X) message.axis = 1;
        if (axis_ == AxisChoice::Y) message.axis = 2;
    }
    // The three arrays and entryCount grow together, so they stay the same length for every entry
    // index.
    message.entries.push_back(stored);
    message.isSlot.push_back(isSlot);
    message.entryKind.push_back(kind);
    ++message.entryCount;
}

// Callers pass only non-empty parts. Digits and signs are read in decimal after an i or int
// prefix, and in hex in exclusive messages. In channel messages the first entry and any part
// containing 'h' are hex, and the rest decimal. For example note "90,60,127" reads 0x90 followed
// by decimal 60 and 127. A part starting with a-f is hex. A "$" part defines a variable and stores
// 0, and so does anything else.
int ScriptReader::ReadEntryPart(const MessageTemplate& message, std::string_view part, bool decimalPrefix) {
    const char first = part[0];
    if (IsDigit(first) || first == '-' || first == '+') {
        if (decimalPrefix) return ReadDecimal(part);
        if (lastMessageKind_ == MessageKind::Exclusive) return ReadHex(part);
        // Channel messages: the status byte and parts marked with a lower-case h are hexadecimal.
        if (message.entryCount == 0 || part.find('h') != std::string_view::npos) return ReadHex(part);
        return ReadDecimal(part);
    }
    if ((first >= 'a' && first <= 'f') || (first >= 'A' && first <= 'F')) return ReadHex(part);
    if (first == '$') DefineVariable(doc_, part, false);
    return 0;
}

void ScriptReader::StartNibble() {
    nibblePending_ = true;
    // A value has at most 8 nibbles; a larger count would only repeat its sign.
    const int count = NumberAfterPrefix(token_.raw, 6, 4);
    nibblePendingCount_ = std::clamp(count, 0, kMaxNibbleCount);
    if (sink_ && count != nibblePendingCount_) {
        report(Severity::Warning, InBackticks(token_.raw) + " asks for " + std::to_string(count) +
                                      " nibbles: a value is split into at most " + std::to_string(kMaxNibbleCount));
    }
}

// The prefix "rolandcrc" is 9 bytes long, and the count defaults to 7. ActOnKeyword calls this
// only when a message is current, so the dereference is covered there.
void ScriptReader::StartRolandCrc() { CurrentMessage()->rolandCrc = NumberAfterPrefix(token_.raw, 9, 7); }

}  // namespace varnox
