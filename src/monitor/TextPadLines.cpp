/*
 * Line storage of the pad and the bookkeeping tied to it: a running character total, the widest
 * line and the scroll ranges. The total is built lazily. The first countedLines_ lines are already
 * summed into charTotal_, and an insert, delete, join or text change adjusts the total only when
 * it touches a line inside that counted prefix, which leaves CharTotal only the newer lines to
 * add. Widen only ever grows the widest length, which becomes the horizontal range. Deletes, joins
 * and inserts inside the list reset the vertical range to the line count.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "monitor/CompileLine.h"
#include "monitor/LineKind.h"
#include "monitor/TextPad.h"

namespace varnox {

namespace {
// Used whenever a null host is passed, so host() always has an object to call.
NullPadHost gNullHost;

// Saturates instead of wrapping, so a huge count or length reads as INT32_MAX.
std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

TextPad::TextPad(PadHost* host) : host_(host ? host : &gNullHost) {}

void TextPad::SetHost(PadHost* host) { host_ = host ? host : &gNullHost; }

std::int32_t TextPad::count() const { return ClampToInt32(static_cast<std::int64_t>(store.lines.size())); }

// Raises the widest length if `length` is larger and sets the horizontal range to it. It never
// shrinks, so removing the longest line leaves the range as it was.
void TextPad::Widen(std::int64_t length) {
    store.widest = std::max(store.widest, ClampToInt32(length));
    store.hRange = store.widest;
}

// Appends empty lines until index i exists; a negative i adds nothing. Example: with 3 lines, i =
// 5 appends three lines, indexes 3 to 5.
void TextPad::EnsureLine(std::int64_t i) {
    while (i >= 0 && count() <= i) store.AddLine(std::string(), kKindNone);
}

// An index past the end appends empty lines up to it instead of inserting one.
void TextPad::InsertLine(std::int64_t i) {
    if (i < 0) i = 0;
    if (count() < i) {
        EnsureLine(i);
        return;
    }
    store.lines.insert(store.lines.begin() + i, PadLine{});
    // A line inserted inside the counted prefix lengthens the prefix by one; being empty, it adds
    // nothing to the total.
    if (i < countedLines_) ++countedLines_;
    store.vRange = count();
}

void TextPad::DeleteLine(std::int64_t i) {
    if (!LineExists(i)) return;
    const auto length = static_cast<std::int64_t>(store.lines[static_cast<std::size_t>(i)].chars.size());
    // Only a line already in the total is taken back out of it.
    if (i < countedLines_) {
        charTotal_ -= length;
        --countedLines_;
    }
    store.lines.erase(store.lines.begin() + i);
    store.vRange = count();
}

void TextPad::JoinWithNext(std::int64_t i) {
    if (!LineExists(i) || !LineExists(i + 1)) return;
    LineChars& first = store.lines[static_cast<std::size_t>(i)].chars;
    const LineChars& second = store.lines[static_cast<std::size_t>(i + 1)].chars;
    const auto oldLength = static_cast<std::int64_t>(first.size());
    const auto secondLength = static_cast<std::int64_t>(second.size());
    first += second;
    // The second line's characters move into the first: the total stays, unless only one
    // of the two was counted so far.
    if (i + 1 < countedLines_) {
        charTotal_ -= secondLength;
        --countedLines_;
    }
    store.lines.erase(store.lines.begin() + i + 1);
    LineTextChanged(i, oldLength, oldLength + secondLength);
    store.vRange = count();
    Widen(static_cast<std::int64_t>(store.lines[static_cast<std::size_t>(i)].chars.size()) + 1);
}

// Empties the pad, resets the counters, caret, selection, scroll state and hit areas, then redraws
// and shows the count of zero.
void TextPad::ClearPad() {
    store.lines.clear();
    store.lines.shrink_to_fit();
    countedLines_ = 0;
    charTotal_ = 0;
    caretCol = caretRow = 0;
    firstCol = topLine = 0;
    anchorSet = endSet = false;
    store.hRange = store.vRange = 0;
    hPos = vPos = 0;
    hBarShown = vBarShown = false;
    for (PadRect& area : hitAreas) area = PadRect{};
    host().RedrawPad();
    UpdateCharCount();
}

// Keeps charTotal_ equal to the summed lengths of the counted lines. A change outside the prefix
// is picked up later by CharTotal.
void TextPad::LineTextChanged(std::int64_t i, std::int64_t oldLength, std::int64_t newLength) {
    if (i < countedLines_) charTotal_ += newLength - oldLength;
}

void TextPad::SetLineText(std::int64_t i, std::string text) {
    EnsureLine(i);
    LineChars& chars = store.lines[static_cast<std::size_t>(i)].chars;
    // This must run before the assignment below, while chars still holds the old length.
    LineTextChanged(i, static_cast<std::int64_t>(chars.size()), static_cast<std::int64_t>(text.size()));
    chars = text;
    Widen(static_cast<std::int64_t>(chars.size()));
}

void TextPad::Recompile(std::int64_t i) {
    if (LineExists(i)) CompileLine(store.lines[static_cast<std::size_t>(i)], nullptr);
}

std::int64_t TextPad::CharTotal() {
    const std::int64_t n = count();
    for (; countedLines_ < n; ++countedLines_)
        charTotal_ += static_cast<std::int64_t>(store.lines[static_cast<std::size_t>(countedLines_)].chars.size());
    return charTotal_;
}

void TextPad::UpdateCharCount() {
    // Lines change only through the pad or by being appended, so the widest line is
    // already known for all but the lines added since the last count.
    const std::int64_t n = count();
    // This loop must run before CharTotal, which moves countedLines_ to the end and would leave it
    // nothing to visit.
    for (std::int64_t i = countedLines_; i < n; ++i)
        Widen(static_cast<std::int64_t>(store.lines[static_cast<std::size_t>(i)].chars.size()));
    host().ShowCharCount(CharCountText(CharTotal(), language));
}

// Language 1 selects the other wording; any other value gives " chars ". A space follows the word
// either way.
std::string CharCountText(std::int64_t total, int language) {
    return std::to_string(total) + (language == 1 ? " znak\xC3\xB3w " : " chars ");
}

}  // namespace varnox
