#pragma once
// Reads a whole file into memory: mixers, snapshots, settings, MIDI files and monitor
// imports all come in through here.
#include <string>

namespace varnox {

// The whole file as bytes, or the reason it cannot be read.
struct FileBytes {
    bool ok = false;
    std::string bytes;
    std::string error;
};
FileBytes ReadWholeFile(const std::string& path);

}  // namespace varnox
