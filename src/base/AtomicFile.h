#pragma once
// Every file the program writes goes through here: the bytes go to a temporary file in the
// same folder, which is flushed and renamed over the target, so a failure part-way never
// leaves a half-written file or loses the previous one.
#include <filesystem>
#include <string>
#include <string_view>

namespace varnox {

struct WriteResult {
    bool ok = false;
    std::string error;  // a readable reason when !ok
};

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Test seam: when set, the writer fails after writing this many bytes of the temporary file.
void SetAtomicWriteFailureAfter(long long bytes);  // negative = never fail

}  // namespace varnox
