#pragma once
// What the fuzz targets share: loading a mixer from script bytes the way the window loads
// a file, without pictures.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "document/Document.h"
#include "engine/LoadMixer.h"

namespace varnox::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// LoadMixer reads a file: the script goes to one scratch file per fuzzing process, alone in
// its folder, so that the picture names a script gives are looked up in an empty folder
// rather than in the crowded temporary folder.
inline void LoadScriptBytes(Document& doc, std::string_view script) {
    static const std::filesystem::path file = [] {
        const auto folder = std::filesystem::temp_directory_path() / ("varnox-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder / "fuzz.mixer";
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(script.data(), static_cast<std::streamsize>(script.size()));
    }
    // With a diagnostic sink, so that the checks run over every input too.
    DiagnosticSink diagnostics;
    LoadOptions options;
    options.diagnostics = &diagnostics;
    LoadMixer(doc, file.string(), options);
}

// A mixer of the source tree, loaded once into `doc`.
inline void LoadSourceMixer(Document& doc, const char* relativePath) {
    LoadMixer(doc, std::string(VARNOX_SOURCE_DIR) + "/" + relativePath, LoadOptions{});
}

}  // namespace varnox::fuzz
