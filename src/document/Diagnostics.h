#pragma once
// What the script reader and the loader noticed about a script: words that mean nothing,
// messages that will not reach a synth as written, controls nobody can see, pictures that
// are not there. Reading never changes because of them; they are only told.
#include <string>
#include <string_view>
#include <vector>

namespace varnox {

enum class Severity { Warning, Error };

struct SourcePosition {
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in bytes
};

struct Diagnostic {
    SourcePosition at;
    Severity severity = Severity::Warning;
    std::string text;
};

// Collects diagnostics. The reader and the loader take a pointer to one; with none given
// they build no texts at all.
class DiagnosticSink {
public:
    void report(Severity severity, SourcePosition at, std::string text);

    const std::vector<Diagnostic>& all() const { return diagnostics_; }
    // By line, then column; reports at one place keep their order.
    std::vector<Diagnostic> sorted() const;
    int count(Severity severity) const;
    bool empty() const { return diagnostics_.empty(); }

    // Where the word of each control stands, by table index (kept by the reader, used by the
    // checks that run once the controls have their sizes).
    std::vector<SourcePosition> controlWords;

private:
    std::vector<Diagnostic> diagnostics_;
};

// "warning" or "error".
const char* SeverityName(Severity severity);

// The position of the byte at `offset` of `text`.
SourcePosition PositionOf(std::string_view text, size_t offset);

// The keyword nearest to `word` (lower case): at most 2 edits away (1 for words of up to 4
// letters), or the shortest keyword that begins with `word` when it has at least 4 letters. Empty when none.
std::string_view NearestKeyword(std::string_view word);

// `word` between backticks, as reports quote words. It is built by appending: GCC 12 at -O3
// warns falsely about an overlapping copy in "`" + std::string.
std::string InBackticks(std::string_view word);

}  // namespace varnox
