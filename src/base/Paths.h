#pragma once
// Paths named by scripts, settings and snapshots were often written on Windows: '\' and '/'
// are both separators, and the letter case of a file name may not match the disk.
#include <optional>
#include <string>
#include <string_view>

namespace varnox {

// The path with every '\' turned into '/'.
std::string NormalizeSeparators(std::string_view path);

// The folder part of a path (up to and including its last separator of either kind), or
// "" when there is none.
std::string FolderOf(std::string_view path);

// `folder` with a final '/' appended unless it already ends in a separator (or is empty).
std::string WithFinalSeparator(std::string_view folder);

// The path of an existing file or folder named by `path`: as written (separators
// normalised) when that exists, else the path found by matching each element without
// regard to ASCII letter case. Nothing when no such file exists.
std::optional<std::string> FindExistingPath(std::string_view path);

// Whether the user may create files in `folder` ("" is the current folder). A folder that
// does not exist cannot be written.
bool CanWriteFolder(std::string_view folder);

}  // namespace varnox
