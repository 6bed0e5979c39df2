#pragma once
// Inputs the benchmarks make for themselves: large generated mixers and MidiPort files, written
// to a scratch folder so that they are read exactly as the program reads files.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace varnox::bench {

inline std::filesystem::path ScratchFile(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("varnox-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

inline std::filesystem::path WriteScratch(const std::string& name, std::string_view bytes) {
    const auto path = ScratchFile(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline std::string Hex2(int v) {
    static const char* digits = "0123456789ABCDEF";
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

// A mixer as big as a script may be: 16384 controls over 20 pages, mixed kinds, each with an
// identifier, a title, a comment and one or two messages (channel messages with channel
// marks, Roland parameter changes with a checksum, nibble-split System Exclusive).
inline std::string LargeMixerScript(int controls = 16384) {
    std::string s;
    s.reserve(static_cast<size_t>(controls) * 120);
    s += "titlebar \"Large\"\n";
    const int perPage = (controls + 19) / 20;
    for (int i = 0; i < controls; ++i) {
        if (i % perPage == 0) {
            s += "page " + std::to_string(i / perPage + 1) + " \"Page " + std::to_string(i / perPage + 1) +
                 "\" window 800 600\n";
            s += "fader: move ver 100\nknob: elements 32\nbutton:\nlist:\n";
        }
        const std::string n = std::to_string(i);
        const int x = 10 + (i % 16) * 48, y = 10 + (i / 16 % 12) * 48;
        const std::string where = " " + std::to_string(x) + " " + std::to_string(y);
        switch (i % 4) {
            case 0:
                s += "#f" + n + " fader" + where + " \"Vol " + n + "\" ctrl B" + Hex2(i % 16).substr(1) +
                     "[CHN] 7 0:127 comment \"Volume\"\n";
                break;
            case 1:
                s += "#k" + n + " knob" + where + " \"Cut " + n + "\" sysex F0 41 10 42 12 40 " + Hex2(i % 128) +
                     " 20 0:7F F7 rolandcrc4 default 64\n";
                break;
            case 2: s += "#b" + n + " button" + where + " \"On " + n + "\" on ctrl 90 3C 7F off ctrl 80 3C 00\n"; break;
            default:
                s += "#n" + n + " knob" + where + " \"Par " + n + "\" sysex F0 43 10 4C 08 " + Hex2(i % 128) +
                     " nibble2 0:FF F7 step 4\n";
                break;
        }
    }
    return s;
}

// A format-0 MIDI file of `events` events: notes with running status, controllers, pitch
// bends, a tempo change every 1000 events and a short System Exclusive every 500.
inline std::vector<std::uint8_t> LargeMidiFile(int events) {
    std::vector<std::uint8_t> track;
    track.reserve(static_cast<size_t>(events) * 4);
    auto varLength = [&track](std::uint32_t v) {
        std::uint8_t buf[5];
        int n = 0;
        do {
            buf[n++] = static_cast<std::uint8_t>(v & 0x7F);
            v >>= 7;
        } while (v);
        while (n > 1) track.push_back(static_cast<std::uint8_t>(buf[--n] | 0x80));
        track.push_back(buf[0]);
    };
    std::uint8_t status = 0;
    for (int i = 0; i < events - 1; ++i) {
        varLength(static_cast<std::uint32_t>(i % 7 == 0 ? 60 : 0));
        if (i % 1000 == 0) {
            track.insert(track.end(), {0xFF, 0x51, 0x03, 0x07, 0xA1, static_cast<std::uint8_t>(0x20 + i % 64)});
        } else if (i % 500 == 0) {
            track.insert(track.end(), {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
        } else if (i % 10 < 6) {
            const std::uint8_t s = static_cast<std::uint8_t>(0x90 | (i / 600 % 16));
            if (s != status) track.push_back(status = s);
            track.push_back(static_cast<std::uint8_t>(36 + i % 48));
            track.push_back(static_cast<std::uint8_t>(i % 3 ? 100 : 0));
        } else if (i % 10 < 9) {
            track.push_back(status = static_cast<std::uint8_t>(0xB0 | (i % 16)));
            track.push_back(static_cast<std::uint8_t>(i % 120));
            track.push_back(static_cast<std::uint8_t>(i % 128));
        } else {
            track.push_back(status = static_cast<std::uint8_t>(0xE0 | (i % 16)));
            track.push_back(static_cast<std::uint8_t>(i % 128));
            track.push_back(0x40);
        }
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    const auto length = static_cast<std::uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<std::uint8_t>(length >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace varnox::bench
