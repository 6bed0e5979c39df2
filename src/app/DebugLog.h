#pragma once
// The debug log debug.txt: when Debug is on, texts are appended exactly as given (callers
// begin their entries with CR LF). Best effort: a log that cannot be written is skipped.
#include <filesystem>
#include <string_view>

namespace varnox {

inline constexpr const char* kDebugLogFileName = "debug.txt";

void WriteDebugLog(const std::filesystem::path& debugLogPath, bool debugOn, std::string_view text);

}  // namespace varnox
