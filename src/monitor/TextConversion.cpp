/*
 * Converts between one whole text and the pad's lines. ImportText splits the text into lines,
 * expands tabs, and appends and compiles each line. WholeText joins the non-empty lines with CR
 * LF.
 */
#include "monitor/TextConversion.h"

#include <utility>

#include "monitor/CompileLine.h"
#include "monitor/LineKind.h"

namespace varnox {

namespace {
constexpr std::size_t kTabWidth = 8;

void AppendCompiled(LineStore& pad, std::string& current) {
    PadLine& line = pad.AddLine(std::move(current), kKindNone);
    CompileLine(line, nullptr);
    current.clear();
}
}  // namespace

void ImportText(LineStore& pad, std::string_view text) {
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            AppendCompiled(pad, current);
        } else if (c == '\n') {
            AppendCompiled(pad, current);
        } else if (c == '\t') {
            // Pads to the next multiple of 8: a line of 3 characters gets 5 spaces, and one of 8
            // characters gets 8.
            current.append(kTabWidth - current.size() % kTabWidth, ' ');
        } else {
            current += c;
        }
    }
    // A text that ends with a break leaves current empty, so no extra empty line is added. An
    // empty line between breaks is still appended.
    if (!current.empty()) AppendCompiled(pad, current);
}

std::string WholeText(const LineStore& pad) {
    std::size_t size = 0;
    // The size is summed first so the text is built in one allocation. Empty lines add nothing, so
    // they are not restored by a later import.
    for (const PadLine& line : pad.lines) size += line.chars.empty() ? 0 : line.chars.size() + 2;
    std::string text;
    text.reserve(size);
    for (const PadLine& line : pad.lines) {
        if (line.chars.empty()) continue;
        text += line.chars;
        text += "\r\n";
    }
    return text;
}

}  // namespace varnox
