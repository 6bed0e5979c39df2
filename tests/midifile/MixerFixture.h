/*
 * Helpers for the MIDI file tests: LoadScript writes script text to a per-process temporary folder
 * and loads it through LoadMixer into a fresh Document, Bytes narrows an int list to bytes, and
 * ReadFixture reads a file under the midifile fixtures whole.
 */
#pragma once
// Mixers for the MIDI file tests, loaded from script text exactly as the program loads a file.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/LoadMixer.h"

namespace varnox::test {

inline std::filesystem::path ScratchFolder() {
    const auto folder = std::filesystem::temp_directory_path() / ("varnox-midifile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::unique_ptr<Document> LoadScript(std::string_view script) {
    const auto path = ScratchFolder() / "test.mixer";
    // Binary mode keeps the script's \r\n line ends as written, and every call overwrites the same
    // file before it is loaded.
    std::ofstream(path, std::ios::binary) << script;
    auto doc = std::make_unique<Document>();
    LoadMixer(*doc, path.string(), LoadOptions{});
    return doc;
}

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

inline std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(VARNOX_FIXTURES) + "/midifile/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace varnox::test
