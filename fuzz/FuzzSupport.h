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

// LoadMixer reads a file: the script goes to one scratch file per fuzzing process.
inline void LoadScriptBytes(Document& doc, std::string_view script) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("varnox-fuzz-" + std::to_string(::getpid()) + ".mixer");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(script.data(), static_cast<std::streamsize>(script.size()));
    }
    LoadMixer(doc, file.string(), LoadOptions{});
}

// A mixer of the source tree, loaded once into `doc`.
inline void LoadSourceMixer(Document& doc, const char* relativePath) {
    LoadMixer(doc, std::string(VARNOX_SOURCE_DIR) + "/" + relativePath, LoadOptions{});
}

}  // namespace varnox::fuzz
