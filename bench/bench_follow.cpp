// Following MIDI IN on a large mixer: what one incoming message costs, from its bytes to the
// controls set.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "document/Document.h"
#include "engine/LoadMixer.h"
#include "engine/MatchMessage.h"

namespace varnox {
namespace {

// 2,000 controls as a synth editor has them, each sending its own parameter: controllers on
// eight channels, Roland parameter changes with a checksum, notes on buttons and nibble-split
// System Exclusive with a step.
std::string FollowMixerScript() {
    std::string s = "titlebar \"Follow\"\n";
    for (int i = 0; i < 2000; ++i) {
        if (i % 100 == 0)
            s += "page " + std::to_string(i / 100 + 1) +
                 " window 800 600\nfader: move ver 100\nknob: elements 32\n"
                 "button:\n";
        const std::string where = " " + std::to_string(10 + i % 10 * 60) + " " + std::to_string(10 + i / 10 % 10 * 50);
        if (i < 1000) {
            s += "fader" + where + " ctrl B" + bench::Hex2(i / 125).substr(1) + " " + std::to_string(i % 125) +
                 " 0:127\n";
        } else if (i < 1500) {
            s += "knob" + where + " sysex F0 41 10 42 12 40 " + bench::Hex2((i - 1000) / 128) + " " +
                 bench::Hex2(i % 128) + " 0:7F F7 rolandcrc4\n";
        } else if (i < 1750) {
            s += "button" + where + " on ctrl 9" + bench::Hex2(i % 16).substr(1) + " " + std::to_string(i % 128) +
                 " 127 off ctrl 8" + bench::Hex2(i % 16).substr(1) + " " + std::to_string(i % 128) + " 0\n";
        } else {
            s += "knob" + where + " sysex F0 43 10 4C 08 " + bench::Hex2(i % 128) + " nibble2 0:FF F7 step 4\n";
        }
    }
    return s;
}

std::vector<std::vector<std::uint8_t>> IncomingMessages() {
    std::vector<std::vector<std::uint8_t>> messages;
    for (int k = 0; k < 64; ++k) {
        const auto value = static_cast<std::uint8_t>(k * 37 % 128);
        switch (k % 5) {
            case 0:
                messages.push_back({static_cast<std::uint8_t>(0xB0 + k % 8), static_cast<std::uint8_t>(k), value});
                break;
            case 1: {
                const std::uint8_t address = static_cast<std::uint8_t>(k);
                const int sum = 0x40 + 0x01 + address + value;
                messages.push_back({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, address, value,
                                    static_cast<std::uint8_t>((128 - sum % 128) % 128), 0xF7});
                break;
            }
            case 2: messages.push_back({0x90, static_cast<std::uint8_t>(k), 0x7F}); break;
            case 3:
                messages.push_back({0xF0, 0x43, 0x10, 0x4C, 0x08, static_cast<std::uint8_t>(k), 0x08, 0x00, 0xF7});
                break;
            default: messages.push_back({0xB9, 0x07, value}); break;  // no control sends it
        }
    }
    return messages;
}

// One incoming message, matched against a 2,000-control mixer, as the window follows MIDI IN.
void BM_FollowIncomingMessage2000(benchmark::State& state) {
    auto doc = std::make_unique<Document>();
    LoadMixer(*doc, bench::WriteScratch("follow.mixer", FollowMixerScript()).string(), LoadOptions{});
    const auto messages = IncomingMessages();
    IncomingMatcher matcher;
    std::size_t set = 0, i = 0;
    for (const auto& message : messages) set += matcher.Match(*doc, message).size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(matcher.Match(*doc, messages[i++ % messages.size()]).size());
    }
    state.counters["controls"] = doc->itemCount();
    state.counters["set_per_64"] = static_cast<double>(set);
}
BENCHMARK(BM_FollowIncomingMessage2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnox

BENCHMARK_MAIN();
