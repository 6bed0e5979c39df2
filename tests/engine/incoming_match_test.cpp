// Following incoming messages: the indexed matcher sets exactly the controls, to exactly the
// positions, that trying every control (the MIDI file import's rule) does.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assemble.h"
#include "engine/MatchMessage.h"
#include "midifile/MixerFixture.h"

namespace varnox {
namespace {

using test::Bytes;
using test::LoadScript;

// Every kind of message the controls can send: channel messages, a channel mark, packed
// values, System Exclusive with an address and a checksum, buttons, XY pads, select lists.
constexpr const char* kMixer =
    "fader: fader ctrl B0 7 0:127 fader ctrl B0 8 0:127 step 10 fader ctrl B0[CHN] 10 0:127 inverse\r\n"
    "fader ctrl E0 twobyte 0:16383\r\n"
    "knob: knob ctrl 90 3C 0:127 knob ctrl C0 0:127 knob sysex F0 41 10 42 12 40 00 7F 0:7F F7 rolandcrc4\r\n"
    "knob sysex F0 41 10 42 12 40 00 7E 0:7F F7 rolandcrc4\r\n"
    "knob sysex F0 43 10 5C 10 02 nibble2 0:FF F7 knob sysex F0 42 30 7D 41 10 00 i-99:99 F7 korg\r\n"
    "knob sysex F0 0:127 F7 knob sysex F0 43 10 5C 10 03 nibble4 0:3E7 F7\r\n"
    "button: button ctrl B0 40 on 127 ctrl B0 40 off 0 button ctrl 90 3D 0:127\r\n"
    "button sysex F0 41 10 42 12 40 01 40 01 F7 rolandcrc4\r\n"
    "xycontrol: xycontrol xaxis ctrl B2 1 0:127 yaxis ctrl B2 2 0:127 ctrl B2 3 0:127\r\n"
    "list: list ctrl C3 0:15 selectlist ctrl B0 50 1 ctrl B0 50 2 ctrl B0 50 3\r\n";

struct Positions {
    std::vector<int> value, value2;
    std::vector<std::vector<std::uint8_t>> out;
    std::vector<std::array<int, kChannelCount>> channelValues;
    bool operator==(const Positions&) const = default;
};

Positions PositionsOf(const Document& doc) {
    Positions p;
    for (const Control& item : doc.items) {
        p.value.push_back(item.value);
        p.value2.push_back(item.value2);
        for (const MessageTemplate& message : item.messages)
            p.out.emplace_back(message.out.begin(), message.out.begin() + message.outLength);
        p.channelValues.emplace_back();
        for (int ch = 0; ch < kChannelCount; ++ch) p.channelValues.back()[ch] = item.channelValues[ch];
    }
    return p;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::uint8_t b : bytes) text.append(" ").append(std::to_string(b));
    return text;
}

TEST(IncomingMatcher, SetsWhatTryingEveryControlSets) {
    const std::vector<std::vector<std::uint8_t>> messages = {
        Bytes({0xB0, 0x07, 0x40}),  // a fader
        Bytes({0xB0, 0x08, 0x0A}),  // a fader with a step
        Bytes({0xB0, 0x0A, 0x10}),  // the channel-marked fader on channel 1
        Bytes({0xB3, 0x0A, 0x10}),  // ... not on channel 4
        Bytes({0xE0, 0x00, 0x40}),  // two bytes, low first
        Bytes({0x90, 0x3C, 0x7F}),  // a note
        Bytes({0xC0, 0x05}),        // a program change
        Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}),  // checksum right
        Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7E, 0x10, 0x32, 0xF7}),  // the other address
        Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x40, 0xF7}),  // checksum wrong
        Bytes({0xF0, 0x43, 0x10, 0x5C, 0x10, 0x02, 0x0C, 0x08, 0xF7}),              // nibbles
        Bytes({0xF0, 0x43, 0x10, 0x5C, 0x10, 0x03, 0x00, 0x01, 0x0F, 0x04, 0xF7}),  // four nibbles
        Bytes({0xF0, 0x42, 0x30, 0x7D, 0x41, 0x10, 0x00, 0x00, 0x00, 0xF7}),        // korg pair
        Bytes({0xF0, 0x20, 0xF7}),                                                  // a slot right after F0
        Bytes({0xB0, 0x28, 0x7F}),                                                  // a button's on message
        Bytes({0xB0, 0x28, 0x00}),                                                  // ... and off
        Bytes({0x90, 0x3D, 0x7F}),                                                  // a slot button
        Bytes({0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x01, 0x40, 0x01, 0x7E, 0xF7}),  // a constant button
        Bytes({0xB2, 0x02, 0x20}),                                                  // the Y axis
        Bytes({0xB2, 0x03, 0x00}),                                                  // neither axis
        Bytes({0xC3, 0x07}),                                                        // a list
        Bytes({0xB0, 0x32, 0x01}),                                                  // the selected entry
        Bytes({0xB0, 0x32, 0x02}),                                                  // another entry
        Bytes({0xB0, 0x07}),                                                        // cut short
        Bytes({0xB0, 0x07, 0x40, 0x00}),                                            // too long
        Bytes({0xB1, 0x07, 0x40}),                                                  // another channel
        Bytes({0xF8}),                                                              // clock
    };
    auto tried = LoadScript(kMixer);
    auto indexed = LoadScript(kMixer);
    ASSERT_EQ(tried->items.size(), 18u);
    IncomingMatcher matcher;
    for (int channel : {0, 3}) {
        tried->globalChannel = indexed->globalChannel = channel;
        AssembleAll(*tried);
        AssembleAll(*indexed);
        for (const auto& message : messages) {
            const int set = MatchMessage(*tried, message);
            EXPECT_EQ(static_cast<int>(matcher.Match(*indexed, message).size()), set) << Hex(message);
            EXPECT_EQ(PositionsOf(*indexed), PositionsOf(*tried)) << Hex(message) << " on channel " << channel;
        }
    }
}

TEST(IncomingMatcher, ReportsTheControlsItSetInTableOrder) {
    auto doc = LoadScript(
        "fader: fader ctrl B0 7 0:127 fader ctrl B0 8 0:127 fader ctrl B0 7 0:127 inverse\r\n"
        "knob: knob sysex F0 41 0:127 F7 knob ctrl B0[CHN] 7 0:127\r\n");
    IncomingMatcher matcher;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int channel;
        std::vector<int> set;
    } cases[] = {
        {"two faders and the channel-marked knob", Bytes({0xB0, 0x07, 0x40}), 0, {0, 2, 4}},
        {"the knob follows the channel", Bytes({0xB5, 0x07, 0x40}), 5, {4}},
        {"channel 1 is no longer the knob's", Bytes({0xB0, 0x07, 0x20}), 5, {0, 2}},
        {"system exclusive", Bytes({0xF0, 0x41, 0x7F, 0xF7}), 5, {3}},
        {"nothing", Bytes({0xB0, 0x09, 0x40}), 5, {}},
        {"no bytes", {}, 5, {}},
    };
    for (const Case& c : cases) {
        doc->globalChannel = c.channel;
        EXPECT_EQ(matcher.Match(*doc, c.bytes), c.set) << c.what;
    }
    EXPECT_EQ(doc->items[4].channelValues[5], 50000);
    EXPECT_EQ(doc->items[4].channelValues[0], 50000);
    EXPECT_EQ(doc->items[0].value, 25000);
}

TEST(IncomingMatcher, AReloadedDocumentIsIndexedAfresh) {
    auto doc = LoadScript("fader: fader ctrl B0 7 0:127");
    IncomingMatcher matcher;
    EXPECT_EQ(matcher.Match(*doc, Bytes({0xB0, 0x07, 0x40})), std::vector<int>{0});
    // The same document with as many controls, other messages: the window says so with Forget.
    const auto script = test::ScratchFolder() / "reloaded.mixer";
    std::ofstream(script, std::ios::binary) << "fader: fader ctrl B0 9 0:127";
    LoadMixer(*doc, script.string(), LoadOptions{});
    matcher.Forget();
    EXPECT_TRUE(matcher.Match(*doc, Bytes({0xB0, 0x07, 0x40})).empty());
    EXPECT_EQ(matcher.Match(*doc, Bytes({0xB0, 0x09, 0x40})), std::vector<int>{0});
}

}  // namespace
}  // namespace varnox
