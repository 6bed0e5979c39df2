// What the reader tells a diagnostic sink. Every function here runs only when one listens;
// none of them changes what is read.
#include <algorithm>

#include "document/Notation.h"
#include "document/ScriptReaderState.h"

namespace varnox {
namespace {

// Only ASCII capitals are lowered, and other bytes are copied as they are.
std::string LowerCopy(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// A word as it is quoted in a report: long runs are cut.
std::string Quoted(std::string_view word) {
    // A word of up to 40 characters is shown whole. A longer one keeps its first 40 characters:
    // the closing backtick is removed and "...`" is added, so a 50-character word shows 40
    // characters followed by the ellipsis.
    constexpr size_t kShown = 40;
    if (word.size() <= kShown) return InBackticks(word);
    std::string cut = InBackticks(word.substr(0, kShown));
    cut.pop_back();
    cut += "...`";
    return cut;
}

std::string DidYouMean(std::string_view word) {
    // The lookup uses the lowered word, so "FADER" can still suggest `fader`.
    const std::string_view near = NearestKeyword(LowerCopy(word));
    return near.empty() ? std::string() : "; did you mean `" + std::string(near) + "`?";
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr std::string_view kChannelMarks[] = {"[CHN]", "[chn]", "%CHN%", "%chn%", "$CHN", "$chn"};

// What is left of `rest` once channel marks and one hexadecimal `h` are taken out.
std::string_view WithoutMarks(std::string_view rest, bool hex) {
    // The passes repeat until one removes nothing, so marks in any order and repeated marks are
    // all stripped. For example, with hex set, "[CHN]h$chn" leaves nothing.
    for (bool found = true; found;) {
        found = false;
        for (std::string_view mark : kChannelMarks) {
            if (rest.substr(0, mark.size()) == mark) {
                rest.remove_prefix(mark.size());
                found = true;
            }
        }
        if (hex && !rest.empty() && rest[0] == 'h') {
            rest.remove_prefix(1);
            found = true;
        }
    }
    return rest;
}

}  // namespace

SourcePosition ScriptReader::tokenPosition(size_t offsetInToken) const {
    return PositionOf(text_, token_.start + offsetInToken);
}

// report ties the message to the start of the current token. reportAt takes any position, and both
// send straight to sink_, which callers check first.
void ScriptReader::report(Severity severity, std::string text) const {
    reportAt(severity, tokenPosition(), std::move(text));
}

void ScriptReader::reportAt(Severity severity, SourcePosition at, std::string text) const {
    sink_->report(severity, at, std::move(text));
}

void ScriptReader::reportWord() {
    // A token starting with "//" reaches here only when it was not taken as a comment, so it gets
    // its own warning instead of "unknown word".
    if (token_.raw.substr(0, 2) == "//") {
        report(Severity::Warning, "`//` right after a block comment starts no comment: the words after it are read");
        return;
    }
    report(Severity::Warning, "unknown word " + Quoted(token_.raw) + " is ignored" + DidYouMean(token_.raw));
}

void ScriptReader::reportTableFull(const char* what, int limit) {
    // Each table is reported once per reader, at the first refusal. Later refusals of the same
    // table stay silent.
    if (std::find(fullTablesReported_.begin(), fullTablesReported_.end(), what) != fullTablesReported_.end()) return;
    fullTablesReported_.emplace_back(what);
    report(Severity::Error, "no room for more " + std::string(what) + " (at most " + std::to_string(limit) +
                                "): this one and every later one are refused");
}

// Section heads and `page` clear every current definition; remember who did, for the
// controls that then find none.
void ScriptReader::noteClearing() {
    // The array is indexed by control kind, with slot 0 for the kind without a look. It must
    // follow the ControlKind order used by lookRefused_ and lookCleared_.
    const void* looks[kLookKinds] = {nullptr, fader_, knob_, button_, xy_, list_, label_};
    for (size_t kind = 1; kind < kLookKinds; ++kind) {
        // The lowered word and its line are kept for each kind that had a current definition, so
        // the newest clearing is the one reported.
        if (looks[kind]) lookCleared_[kind] = Clearing{LowerCopy(token_.raw), token_.line};
    }
}

void ScriptReader::reportControlWithoutLook(Keyword word) {
    struct KindName {
        ControlKind kind;
        const char* name;
        const char* head;
    };
    // Any other word falls through to the list kind.
    const KindName kind = word == Keyword::Fader       ? KindName{ControlKind::Fader, "fader", "fader:"}
                          : word == Keyword::Knob      ? KindName{ControlKind::Knob, "knob", "knob:"}
                          : word == Keyword::Button    ? KindName{ControlKind::Button, "button", "button:"}
                          : word == Keyword::Label     ? KindName{ControlKind::Label, "label", "label:"}
                          : word == Keyword::XyControl ? KindName{ControlKind::Xy, "xycontrol", "xycontrol:"}
                                                       : KindName{ControlKind::List, "list", "list:"};
    const size_t k = static_cast<size_t>(kind.kind);
    std::string text = Quoted(LowerCopy(token_.raw));
    if (!currentId_.empty()) text += " " + currentId_;
    text += " has no look and cannot be seen or clicked: ";
    // A refused section is named first, then a clearing, and only then the absence of any section.
    // A line above 0 means a clearing was recorded.
    if (lookRefused_[k]) {
        text += "its `" + std::string(kind.head) + "` section was refused";
    } else if (lookCleared_[k].line > 0) {
        text += "`" + lookCleared_[k].word + "` on line " + std::to_string(lookCleared_[k].line) + " cleared the " +
                kind.name + " definition (every section head and `page` clears them all)";
    } else {
        text += "no `" + std::string(kind.head) + "` section comes before it";
    }
    report(Severity::Error, text);
}

// A quoted text that never closes, or that closes right against the next word: its own
// closing quote was most likely left out, and it swallowed what came between.
void ScriptReader::checkQuotedText() {
    const std::string_view raw = token_.raw;
    // A lone quote, or a token not ending in a quote, ran to the end of the file.
    if (raw.size() < 2 || raw.back() != '"') {
        report(Severity::Error,
               "the quoted text is not closed: it runs to the end of the file and takes every word after it");
        return;
    }
    const size_t end = token_.start + raw.size();
    // A closing quote at the end of the text or followed by a separator is fine.
    if (end >= text_.size() || IsSeparator(static_cast<unsigned char>(text_[end]))) return;
    // end - 1 is the closing quote the reader stopped at.
    const SourcePosition closing = PositionOf(text_, end - 1);
    report(Severity::Error, "the quoted text runs to the quote on line " + std::to_string(closing.line) + ", column " +
                                std::to_string(closing.column) +
                                ", which stands against the next word: a closing quote is probably missing here");
}

// The owner's last message must be the one just appended, since index is taken as size - 1 and an
// empty owner would wrap it.
void ScriptReader::noteMessage(std::vector<MessageTemplate>* owner, Keyword word) {
    MessageSource source;
    source.owner = owner;
    source.index = owner->size() - 1;
    source.word = tokenPosition();
    source.wordText = token_.raw;
    source.meta = word == Keyword::Meta;
    source.inGroup = group_ != nullptr;
    // Inside a group the message is tied to the group, not to the control that was current.
    source.control = group_ ? nullptr : control_;
    messageSources_.push_back(std::move(source));
    currentSource_ = messageSources_.size() - 1;
    hasCurrentSource_ = true;
}

void ScriptReader::noteEntry(std::string_view entry, size_t offsetInToken, bool channelMark) {
    // Entries read while no message source is current are not recorded.
    if (!hasCurrentSource_) return;
    messageSources_[currentSource_].entries.push_back(EntrySource{tokenPosition(offsetInToken), entry, channelMark});
}

void ScriptReader::reportMessageFull() {
    // Each message gets one "full" report, however many entries are dropped after it.
    if (!hasCurrentSource_ || messageSources_[currentSource_].fullReported) return;
    messageSources_[currentSource_].fullReported = true;
    report(Severity::Error, "the message is full (" + std::to_string(kMaxEntries) + " entries): " + Quoted(token_.raw) +
                                " and everything after it in this message are dropped");
}

// One part of an entry (before or after its colon), read as ReadEntryPart reads it.
void ScriptReader::checkEntryPart(std::string_view entry, std::string_view part, size_t offsetInToken,
                                  bool decimalPrefix, const MessageTemplate& message) {
    // The part must not be empty, since its first character is read without a check.
    const char first = part[0];
    const bool digitLed = (first >= '0' && first <= '9') || first == '-' || first == '+';
    const bool hexLetter = (first >= 'a' && first <= 'f') || (first >= 'A' && first <= 'F');
    if (first == '$') return;  // a variable
    bool hex = hexLetter;
    // A part led by a digit or sign is read as hexadecimal when the message kind is exclusive,
    // when this is the message's first entry, or when the part contains an h. For example, "10" as
    // a first entry reads as 16.
    if (digitLed && !decimalPrefix) {
        hex = lastMessageKind_ == MessageKind::Exclusive || message.entryCount == 0 ||
              part.find('h') != std::string_view::npos;
    }
    // A part led by neither a digit nor a hex letter reads nothing: its value is 0 and its length
    // is 0.
    const NumberRead read = !digitLed && !hexLetter ? NumberRead{0, 0} : hex ? ScanHex(part) : ScanDecimal(part);
    const std::string_view rest = WithoutMarks(part.substr(read.length), hex);
    const bool isSlot = entry.find(':') != std::string_view::npos;
    const SourcePosition at = tokenPosition(offsetInToken);
    auto markReported = [this]() {
        if (hasCurrentSource_ && !messageSources_[currentSource_].entries.empty())
            messageSources_[currentSource_].entries.back().wordReported = true;
    };
    // Any leftover text, or nothing read at all, gives an error. The entry is marked so it is not
    // reported again.
    if (!rest.empty() || read.length == 0) {
        markReported();
        if (first == '"') {
            reportAt(Severity::Error, at, "a quoted text inside a message became the message byte 00");
        } else if (IsLetter(first) || read.length == 0) {
            std::string text = "unknown word " + Quoted(entry) + " became ";
            text += isSlot ? "the number " + std::to_string(read.value) : "the message byte " + HexByte(read.value);
            reportAt(Severity::Error, at, text + DidYouMean(entry));
        } else {
            std::string text =
                Quoted(entry) + " was read as " + std::to_string(read.value) + "; " + Quoted(rest) + " is ignored";
            if (rest.find('H') != std::string_view::npos) text += " (only a lower-case h marks hexadecimal)";
            reportAt(Severity::Error, at, text);
        }
        return;
    }
    // Values outside the 16-bit signed range wrap. For example, 40000 is kept as -25536.
    if (read.value < -32768 || read.value > 32767) {
        markReported();
        reportAt(Severity::Error, at,
                 Quoted(entry) + " is " + std::to_string(read.value) +
                     ", beyond what a message entry holds (-32768..32767): it is kept as " +
                     std::to_string(static_cast<int16_t>(static_cast<uint16_t>(read.value))));
    }
}

// The path is appended directly after the description, so callers pass an empty string when there
// is no path to show.
void ScriptReader::reportPicture(Severity severity, std::string_view name, const char* what, const std::string& path) {
    report(severity, "picture \"" + std::string(name) + "\" " + what + path);
}

void ScriptReader::reportPictureWithoutSlot(Keyword keyword, std::string_view name) {
    // Any keyword not listed here is named `texture`.
    const char* word = keyword == Keyword::Bitmap        ? "bitmap"
                       : keyword == Keyword::Vbitmap     ? "vbitmap"
                       : keyword == Keyword::Barbitmap   ? "barbitmap"
                       : keyword == Keyword::Hoverbitmap ? "hoverbitmap"
                                                         : "texture";
    report(Severity::Warning, InBackticks(word) + " \"" + std::string(name) +
                                  "\" has no definition here that takes it: the picture is not used");
}

}  // namespace varnox
