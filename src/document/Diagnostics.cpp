/*
 * Keeps diagnostics in the order they are reported and hands them out sorted by position or
 * counted by severity. It also turns byte offsets into line and column positions, and suggests the
 * nearest keyword for an unknown word. The suggestion measures edit distance against the spellings
 * that Keywords supplies.
 */
#include "document/Diagnostics.h"

#include <algorithm>

#include "document/Keywords.h"

namespace varnox {

void DiagnosticSink::report(Severity severity, SourcePosition at, std::string text) {
    diagnostics_.push_back(Diagnostic{at, severity, std::move(text)});
}

std::vector<Diagnostic> DiagnosticSink::sorted() const {
    std::vector<Diagnostic> list = diagnostics_;
    // Sorts a copy, so all() keeps report order; stable_sort keeps reports at the same line and
    // column in the order they came.
    std::stable_sort(list.begin(), list.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.at.line != b.at.line ? a.at.line < b.at.line : a.at.column < b.at.column;
    });
    return list;
}

int DiagnosticSink::count(Severity severity) const {
    return static_cast<int>(std::count_if(diagnostics_.begin(), diagnostics_.end(),
                                          [severity](const Diagnostic& d) { return d.severity == severity; }));
}

const char* SeverityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

SourcePosition PositionOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n');
    SourcePosition at;
    at.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    at.column = static_cast<int>(offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1)) + 1;
    return at;
}

namespace {

// Edits between two words, a swap of neighbours counting as one (optimal string alignment).
size_t EditDistance(std::string_view a, std::string_view b) {
    // Three rows of the distance table: `before` is row i-2 (needed for swaps of neighbours),
    // `previous` row i-1 and `current` row i; the swaps below rotate them.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Two neighbouring letters swapped between the words cost one edit from two rows back,
            // instead of two substitutions.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        before.swap(previous);
        previous.swap(current);
    }
    // After the last rotation `previous` holds the final row; for an empty `a` the loop never runs
    // and the result is b.size().
    return previous[b.size()];
}

}  // namespace

std::string_view NearestKeyword(std::string_view word) {
    if (word.empty()) return {};
    const size_t allowed = word.size() <= 4 ? 1 : 2;
    std::string_view best;
    // Starting one above the limit means only keywords within `allowed` edits can become `best`.
    size_t bestDistance = allowed + 1;
    std::string_view longer;
    for (std::string_view keyword : KeywordSpellings()) {
        // An exact keyword needs no suggestion, so the search stops with an empty result.
        if (keyword == word) return {};
        // Words far longer or shorter cannot be near; skip the table walk for them.
        const size_t gap = keyword.size() > word.size() ? keyword.size() - word.size() : word.size() - keyword.size();
        if (gap <= allowed) {
            const size_t distance = EditDistance(word, keyword);
            // Strict comparison keeps the earliest keyword in KeywordSpellings order when
            // distances tie.
            if (distance < bestDistance) {
                best = keyword;
                bestDistance = distance;
            }
        }
        if (word.size() >= 4 && keyword.size() > word.size() && keyword.substr(0, word.size()) == word &&
            (longer.empty() || keyword.size() < longer.size()))
            longer = keyword;
    }
    // A keyword within the edit limit wins over a mere prefix match.
    return best.empty() ? longer : best;
}

std::string InBackticks(std::string_view word) {
    std::string text;
    text.reserve(word.size() + 2);
    text += '`';
    text += word;
    text += '`';
    return text;
}

}  // namespace varnox
