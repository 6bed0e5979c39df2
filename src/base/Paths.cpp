/*
 * Finds paths written with either separator and any ASCII letter case on the disk, and provides
 * small helpers for folder strings. FindExistingPath normalises the separators, then rebuilds the
 * path one element at a time. Each element is kept as written if it exists; otherwise the folder
 * built so far is searched through MatchInFolder for a match that ignores case.
 */
#include "base/Paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace varnox {
namespace fs = std::filesystem;

namespace {

// Only ASCII letters fold; all other bytes, UTF-8 included, must match exactly.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // An error while checking counts as not existing.
    return fs::exists(fs::path(path), ec);
}

// The entry of `folder` named `name` in any letter case; an exact match wins.
std::optional<std::string> MatchInFolder(const std::string& folder, std::string_view name) {
    std::error_code ec;
    // An empty folder means the current folder, which is where the first element of a relative
    // path is looked up.
    const fs::path base = folder.empty() ? fs::path(".") : fs::path(folder);
    fs::directory_iterator it(base, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> found;
    for (const fs::directory_entry& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (candidate == name) return candidate;
        // The first case-insensitive candidate in listing order is kept, but an exact match found
        // later still wins.
        if (!found && EqualsIgnoringCase(candidate, name)) found = candidate;
    }
    return found;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
    std::string result(path);
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    return result;
}

std::string FolderOf(std::string_view path) {
    const size_t last = path.find_last_of("/\\");
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string WithFinalSeparator(std::string_view folder) {
    std::string result(folder);
    if (!result.empty() && result.back() != '/' && result.back() != '\\') result += '/';
    return result;
}

std::optional<std::string> FindExistingPath(std::string_view path) {
    const std::string normal = NormalizeSeparators(path);
    if (normal.empty()) return std::nullopt;
    if (Exists(normal)) return normal;

    // Walk the elements, keeping what exists and matching the rest without case.
    std::string built = normal.front() == '/' ? "/" : "";
    size_t pos = built.size();
    // The <= lets the last element, after the final '/', be handled. For example, "a/B/c" yields
    // a, B and c, and pos ends at 6.
    while (pos <= normal.size()) {
        size_t end = normal.find('/', pos);
        if (end == std::string::npos) end = normal.size();
        const std::string_view element = std::string_view(normal).substr(pos, end - pos);
        // Empty elements from doubled or trailing slashes are skipped.
        if (!element.empty()) {
            std::string next = built + std::string(element);
            // "." and ".." are taken as written, because a directory listing never returns them to
            // match against.
            if (element == "." || element == ".." || Exists(next)) {
                built = next;
            } else {
                const std::optional<std::string> match = MatchInFolder(built, element);
                if (!match) return std::nullopt;
                built += *match;
            }
            if (end < normal.size()) built += '/';
        }
        pos = end + 1;
    }
    // The built path is checked once more, since "." and ".." elements were accepted without a
    // test.
    if (!Exists(built)) return std::nullopt;
    return built;
}

bool CanWriteFolder(std::string_view folder) {
    const std::string path = folder.empty() ? std::string(".") : std::string(folder);
    // A missing folder fails the access check as well.
    return ::access(path.c_str(), W_OK) == 0;
}

}  // namespace varnox
