#pragma once
// Reads a whole file into memory: mixers, snapshots, settings, MIDI files and monitor
// imports all come in through here.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varnox {

// The whole file as bytes, or the reason it cannot be read.
struct FileBytes {
    bool ok = false;
    std::string bytes;
    std::string error;
};
FileBytes ReadWholeFile(const std::string& path);

// The bytes of a file read as text, for the readers that take bytes.
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace varnox
