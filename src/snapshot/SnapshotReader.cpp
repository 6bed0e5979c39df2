/*
 * Applies a snapshot text to a document. ForEachToken cuts the text into tokens, and
 * SnapshotApplier::Token routes each token by its first character or by a case-insensitive prefix.
 * The '@' and '#' tokens select the current control, and the value tokens after them act on that
 * control; most of those only work while it is on the current page. "minmax=" numbers are not
 * applied; they are stored per control in saved_. After the last token, Finish takes the
 * per-channel values, reassembles every control and rescales the controls whose stored ranges
 * differ from their present ones.
 */
#include "snapshot/SnapshotReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "base/RoundValue.h"
#include "document/Notation.h"
#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/ClampPosition.h"

namespace varnox {
namespace {

// Marks a saved range slot that the text never filled. A control is rescaled only when all four of
// its slots were replaced.
constexpr int kUnset = 99999999;
using SavedRanges = std::array<int, 4>;

// Control bytes, space and every byte from 128 up end an unquoted token, so non-ASCII bytes can
// only appear inside quotes; byte 127 still counts as token text.
bool IsSeparator(unsigned char c) { return c <= 32 || c >= 128; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Splits the text into tokens: runs of bytes 33..127, quoted texts up to the closing quote or
// the line end; "//" where a token would begin comments out the rest of the line.
template <typename Visit>
void ForEachToken(std::string_view text, Visit visit) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (IsSeparator(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        // "//" is only seen where a token would begin, so "a//b" stays a single token; the comment
        // ends at the CR or LF, which is then skipped as a separator.
        if (text[i] == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && !IsLineEnd(text[i])) ++i;
            continue;
        }
        const size_t start = i;
        // A quote left open ends at the line end, and the token then has no closing quote.
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"' && !IsLineEnd(text[i])) ++i;
            if (i < n && text[i] == '"') ++i;
        } else {
            while (i < n && !IsSeparator(static_cast<unsigned char>(text[i]))) ++i;
        }
        // Each token holds at least one byte, because it starts on a non-separator; Token relies
        // on this when it reads token[0].
        visit(text.substr(start, i - start));
    }
}

// Lowers only ASCII letters, and only in the token: every prefix passed in is already lower-case,
// so "Yval=" and "globalmidiChannel=" still match.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view token, std::string_view prefix) {
    if (token.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(token[i]) != prefix[i]) return false;
    }
    return true;
}

// ReadReal and ReadDecimal are only reached for text that starts with a digit, a sign or (for
// positions) a point.
bool BeginsNumber(std::string_view text, bool allowPoint) {
    if (text.empty()) return false;
    const char c = text[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || (allowPoint && c == '.');
}

// A fraction of FullScale: read in single precision, scaled in single precision, rounded and
// clamped. Anything that is not a number reads as 0.
int ReadPosition(std::string_view text) {
    // For example, "1.0" gives FullScale; a negative fraction is clamped up to 0.
    const float fraction = BeginsNumber(text, true) ? static_cast<float>(ReadReal(text)) : 0.0f;
    const float scaled = fraction * static_cast<float>(FullScale);
    return ClampToFullScale(RoundValue(scaled));
}

int ReadInteger(std::string_view text) { return BeginsNumber(text, false) ? ReadDecimal(text) : 0; }

class SnapshotApplier {
public:
    // saved_ gets one all-kUnset slot per control, indexed like doc.items. ids_ keys view the
    // controls' own id strings, so doc.items must stay unchanged while the applier lives.
    explicit SnapshotApplier(Document& doc)
        : doc_(doc), saved_(doc.items.size(), SavedRanges{kUnset, kUnset, kUnset, kUnset}) {
        ids_.reserve(doc.items.size());
        size_t index = 0;
        for (const Control& item : doc.items) {
            if (!item.id.empty()) ids_.emplace(item.id, index);  // the first control of an id wins
            ++index;
        }
    }

    // Entries that nothing matches are ignored; this covers the "name=", "group=", "midi=",
    // "groupdata=" and "pole[..]" lines that the writer also emits.
    void Token(std::string_view token) {
        switch (token[0]) {
            case '$': return ApplyVariable(token);
            case '@': return SelectByIndex(token.substr(1));
            case '#': return SelectById(token);
            default: break;
        }
        // Channel values need only a current control and not the current page, so every control in
        // the text gets them.
        if (StartsWithNoCase(token, "chn"))
            ChannelValue(token, "chn", current_ ? &current_->channelValues : nullptr);
        else if (StartsWithNoCase(token, "ychn")) {
            ChannelValue(token, "ychn", current_ ? &current_->channelValues2 : nullptr);
        } else if (StartsWithNoCase(token, "val="))
            Position(token.substr(4), &Control::value);
        else if (StartsWithNoCase(token, "yval="))
            Position(token.substr(5), &Control::value2);
        else if (StartsWithNoCase(token, "plane="))
            PlaneCell(token.substr(6));
        else if (StartsWithNoCase(token, "minmax="))
            Ranges(token.substr(7));
        else if (StartsWithNoCase(token, "listindex="))
            ListIndex(token.substr(10));
        else if (StartsWithNoCase(token, "globalmidichannel="))
            GlobalChannel(token.substr(18));
    }

    // Channel values are taken before AssembleAll, so the bytes come from the global channel's
    // values; controls that are then rescaled get assembled once more.
    void Finish() {
        for (Control& item : doc_.items) TakeChannelValues(item);
        AssembleAll(doc_);
        for (size_t i = 0; i < doc_.items.size(); ++i) RescaleIfRangesChanged(doc_.items[i], saved_[i]);
    }

private:
    bool CurrentOnPage() const { return current_ && current_->page == doc_.currentPage; }

    // The name is the whole text before '=', '$' included. Every variable with that name is set. A
    // missing '=' or an empty value gives 0.
    void ApplyVariable(std::string_view token) {
        const size_t equals = token.find('=');
        const std::string_view name = token.substr(0, equals);
        const std::string_view rest = equals == std::string_view::npos ? std::string_view{} : token.substr(equals + 1);
        const int value = rest.empty() ? 0 : ReadPosition(rest);
        for (Variable& variable : doc_.vars) {
            if (variable.name == name) variable.value = value;
        }
    }

    // An index outside the items, or text that is not a number, clears the selection, so later
    // value tokens are ignored until the next selector.
    void SelectByIndex(std::string_view digits) {
        const int index = ReadDecimal(digits);
        current_ = index >= 0 && index < doc_.itemCount() ? &doc_.items[static_cast<size_t>(index)] : nullptr;
        currentIndex_ = current_ ? index : -1;
    }

    // The whole token, '#' included, is looked up as the id.
    void SelectById(std::string_view token) {
        const auto found = ids_.find(token);
        current_ = found == ids_.end() ? nullptr : &doc_.items[found->second];
        currentIndex_ = current_ ? static_cast<int>(found->second) : -1;
    }

    // Tries channels 1..kChannelCount against the token's first key.size()+3 bytes. "chn07=0.5"
    // sets slot 6; "chn7=0.5" matches no channel and is ignored.
    void ChannelValue(std::string_view token, std::string_view key, std::array<int, kChannelCount>* values) {
        if (!values) return;
        const size_t keyLength = key.size() + 3;  // "chn" + two digits + '='
        if (token.size() < keyLength) return;
        for (int c = 1; c <= kChannelCount; ++c) {
            char expected[16];
            std::snprintf(expected, sizeof expected, "%.*s%02i=", static_cast<int>(key.size()), key.data(), c);
            if (StartsWithNoCase(token.substr(0, keyLength), expected)) {
                const std::string_view rest = token.substr(keyLength);
                (*values)[c - 1] = rest.empty() ? 0 : ReadPosition(rest);
                return;
            }
        }
    }

    // An empty value leaves the stored position as it was.
    void Position(std::string_view rest, int Control::*field) {
        if (!current_ || current_->page != doc_.currentPage || rest.empty()) return;
        current_->*field = ReadPosition(rest);
    }

    // "plane=2,1" gives column 2 and row 1; with no comma, the whole text is the column and the
    // row is 0.
    void PlaneCell(std::string_view rest) {
        if (!CurrentOnPage()) return;
        const size_t comma = rest.find(',');
        current_->cellCol = ReadDecimal(rest.substr(0, comma));
        current_->cellRow = comma == std::string_view::npos ? 0 : ReadDecimal(rest.substr(comma + 1));
    }

    // Fills the slots in order: "minmax=0,127,0,127" sets all four, extra numbers are dropped and
    // non-numbers read as 0. A shorter list leaves later slots as they were, which may block the
    // rescale.
    void Ranges(std::string_view rest) {
        if (!CurrentOnPage() || currentIndex_ < 0) return;
        SavedRanges& saved = saved_[static_cast<size_t>(currentIndex_)];
        size_t next = 0;
        while (true) {
            const size_t comma = rest.find(',');
            const int number = ReadInteger(rest.substr(0, comma));
            if (next < saved.size()) saved[next++] = number;
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
    }

    // Applies only to controls with selectList 1, the same condition under which the writer emits
    // "listIndex=".
    void ListIndex(std::string_view rest) {
        if (!CurrentOnPage() || current_->selectList != 1 || rest.empty()) return;
        current_->selected = ReadInteger(rest);
    }

    // The text counts channels from 1 and the document from 0. The subtraction is done wide so no
    // int overflows. "=0" gives 0 and "=20" gives 15.
    void GlobalChannel(std::string_view rest) {
        if (rest.empty()) return;
        const int64_t channel = static_cast<int64_t>(ReadDecimal(rest)) - 1;
        doc_.globalChannel = static_cast<int>(std::clamp<int64_t>(channel, 0, 15));
    }

    // For channel-marked controls, the global channel's stored values replace the current ones,
    // and fixed values still win.
    void TakeChannelValues(Control& item) {
        if (HasChannelMark(item)) {
            item.value = item.channelValues[doc_.globalChannel & 15];
            item.value2 = item.channelValues2[doc_.globalChannel & 15];
            if (item.hasFixedValue) item.value = item.fixedValue;
            if (item.hasFixedValue2) item.value2 = item.fixedValue2;
        }
        // A plane channel selector shows the channel as a cell. With 4 columns, channel 9 becomes
        // column 1, row 2; columns is at least 1 so the division is defined.
        if (item.channelSelector && item.button && item.button->plane) {
            const int columns = std::max(item.button->planeCols, 1);
            item.cellCol = doc_.globalChannel % columns;
            item.cellRow = doc_.globalChannel / columns;
        }
    }

    // Keeps the MIDI value a stored position meant when the slot's range changed since the
    // snapshot was written.
    static int Rescaled(int v, int oldLo, int oldHi, int lo, int hi) {
        // Saved ranges come from the snapshot text and may be any integers: subtract them wide.
        const float oldSpan = static_cast<float>(static_cast<long long>(oldHi) - oldLo);
        const float newSpan = static_cast<float>(static_cast<long long>(hi) - lo);
        // a and b are the output values that v gives in the old and in the new range. If they
        // agree, v is kept.
        const int a = RoundValue(static_cast<float>(v) * oldSpan / static_cast<float>(FullScale) + oldLo);
        const int b = RoundValue(static_cast<float>(v) * newSpan / static_cast<float>(FullScale) + lo);
        if (a == b) return v;
        // A new range of zero width would divide by zero, so the position becomes 0.
        if (lo == hi) return 0;
        // Otherwise returns the position that gives a in the new range. For example, v =
        // FullScale, old 0..100, new 0..200: a = 100, b = 200, and the result is half of
        // FullScale.
        return ClampToFullScale(RoundScaled(static_cast<long double>(FullScale) * (static_cast<long double>(a) - lo) /
                                            (static_cast<long double>(hi) - lo)));
    }

    // Does nothing unless all four slots came from the text and at least one differs from the
    // control's range. Both axes and every per-channel value are rescaled, then the control is
    // reassembled.
    void RescaleIfRangesChanged(Control& item, const SavedRanges& s) {
        for (int saved : s) {
            if (saved == kUnset) return;
        }
        if (s[0] == item.rangeLo && s[1] == item.rangeHi && s[2] == item.rangeLo2 && s[3] == item.rangeHi2) return;
        item.value = Rescaled(item.value, s[0], s[1], item.rangeLo, item.rangeHi);
        for (int& v : item.channelValues) v = Rescaled(v, s[0], s[1], item.rangeLo, item.rangeHi);
        item.value2 = Rescaled(item.value2, s[2], s[3], item.rangeLo2, item.rangeHi2);
        for (int& v : item.channelValues2) v = Rescaled(v, s[2], s[3], item.rangeLo2, item.rangeHi2);
        AssembleControl(doc_, item);
    }

    Document& doc_;
    std::vector<SavedRanges> saved_;
    std::unordered_map<std::string_view, size_t> ids_;
    // Set only by the two selectors and always together with currentIndex_: both point at the same
    // control, or current_ is null and currentIndex_ is -1.
    Control* current_ = nullptr;
    int currentIndex_ = -1;
};

}  // namespace

// Finish runs even for an empty text, so every control is still reassembled.
void ReadSnapshot(Document& doc, std::string_view text) {
    SnapshotApplier applier(doc);
    ForEachToken(text, [&](std::string_view token) { applier.Token(token); });
    applier.Finish();
}

}  // namespace varnox
