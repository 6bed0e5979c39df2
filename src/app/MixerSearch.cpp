/*
 * Locates mixer files on disk with a small, case-insensitive wildcard matcher over directory
 * listings. FindFirstMatchingFile splits a pattern into folder and name, lists that folder through
 * MatchingFileNames and returns the alphabetically first hit. FindStartupMixer tries def.mixer and
 * then three fallback patterns relative to the program folder, and FindDemoMixers collects every
 * match from two folders. Filesystem errors are taken through error_code, so an unreadable folder
 * yields no names rather than an exception.
 */
#include "app/MixerSearch.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <vector>

namespace varnox {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// '?' matches any one character. On a mismatch after a '*', the star absorbs one more character
// and matching resumes right after it. For example, with "a.mixer" against "*.mixer", '.' fails on
// 'a', so the star takes 'a' and ".mixer" then matches.
bool Matches(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with one backtrack point for the last '*'.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Slashed(path), ec);
}

// The names of the files in `folder` that match `namePattern`, sorted; none when the folder
// cannot be read.
std::vector<std::string> MatchingFileNames(const std::filesystem::path& folder, std::string_view namePattern) {
    std::vector<std::string> names;
    std::error_code ec;
    // Iteration ends at the first error. Entries whose type cannot be read count as not regular
    // and are skipped.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        std::string name = it->path().filename().string();
        if (Matches(name, namePattern)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string FindFirstMatchingFile(const std::string& pattern) {
    std::string slashed = Slashed(pattern);
    std::size_t cut = slashed.find_last_of('/');
    // The folder keeps its trailing separator so that a found name can be appended directly. With
    // no separator, the current folder is searched and the bare name is returned.
    std::string folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
    std::string namePattern = cut == std::string::npos ? slashed : slashed.substr(cut + 1);
    std::string searchIn = folder.empty() ? "." : Slashed(folder);

    const std::vector<std::string> names = MatchingFileNames(searchIn, namePattern);
    if (names.empty()) return pattern;
    return folder + names.front();
}

std::string FindStartupMixer(const std::filesystem::path& programDir) {
    std::string dir = programDir.string();
    if (dir.empty() || (dir.back() != '/' && dir.back() != '\\')) dir += '/';
    std::string mixerPath = dir + "def.mixer";
    // ../share/varnox/mixer: the demos of an installed program (bin/ beside share/).
    for (const char* pattern : {"*.mixer", "../mixer/*.mixer", "../share/varnox/mixer/*.mixer"}) {
        // def.mixer wins. Each later pattern is tried only while no file has been found, and if
        // all of them fail the def.mixer path is returned anyway.
        if (IsFile(mixerPath)) break;
        std::string found = FindFirstMatchingFile(dir + pattern);
        if (IsFile(found)) mixerPath = found;
    }
    return mixerPath;
}

std::vector<std::string> FindDemoMixers(const std::filesystem::path& programDir) {
    std::vector<std::string> demos;
    for (const char* folder : {"../mixer", "../share/varnox/mixer"}) {
        const std::filesystem::path dir = (programDir / folder).lexically_normal();
        for (const std::string& name : MatchingFileNames(dir, "*.mixer")) demos.push_back((dir / name).string());
    }
    return demos;
}

std::string ChooseStartupMixer(const std::string& settingsMixer, const std::string& commandLineMixer) {
    return commandLineMixer.empty() ? settingsMixer : commandLineMixer;
}

}  // namespace varnox
