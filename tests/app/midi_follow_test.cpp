// Following MIDI IN through the window on fake ports: incoming messages move the controls that
// send them, on every page, into the current channel's memory, and nothing goes back out.
#include <gtest/gtest.h>

#include "app/StartedWindow.h"
#include "app/TempDir.h"

namespace varnox::test {
namespace {

using varnox::testing::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Two pages, with #reverb alone on page 2 so following can be tested off the current page. In this
// text the number after a ctrl status byte is decimal: 10 is 0x0A, 60 is 0x3C and 91 is 0x5B. The
// system-exclusive bytes are hex. [CHN] marks the status byte for the current channel.
constexpr const char* kFollowMixer =
    "page 1 \"Main\" window 400 180\r\n"
    "fader:\r\n"
    "    bitmap \"track.bmp\"\r\n"
    "    vbitmap \"thumb.bmp\" 0 0\r\n"
    "    move ver 110\r\n"
    "#vol fader 20 20 ctrl B0 07 0:127\r\n"
    "#pan fader 60 20 ctrl B0[CHN] 10 0:127\r\n"
    "#note fader 100 20 ctrl 90 60 0:127\r\n"
    "#cutoff fader 140 20 sysex F0 41 10 42 12 40 00 7F 0:7F F7 rolandcrc4\r\n"
    "#bend fader 180 20 ctrl E0 twobyte 0:16383\r\n"
    "#fine fader 220 20 sysex F0 43 10 5C 10 02 nibble2 0:FF F7\r\n"
    "page 2 \"Second\" window 400 180\r\n"
    "fader:\r\n"
    "    bitmap \"track.bmp\"\r\n"
    "    vbitmap \"thumb.bmp\" 0 0\r\n"
    "    move ver 110\r\n"
    "#reverb fader 20 20 ctrl B0 91 0:127\r\n";

class MidiFollowTest : public StartedFormTest {
protected:
    // CopyMixer brings in the fixture bitmaps the pages draw. The settings open input Keys and
    // output Synth A, and turn following on unless a test passes other settings. Sent() discards
    // the start-up output.
    void StartFollowing(const std::string& settings = "FollowMidiIn=1\r\n") {
        CopyMixer();
        dir.Write("follow.mixer", kFollowMixer);
        WriteSettings("Language=0\r\nMidiInPort=Keys\r\nMidiOutPort=Synth A\r\n" + settings);
        Start((dir / "follow.mixer").string());
        ASSERT_TRUE(midiIn->isOpen());
        ASSERT_TRUE(midiOut->isOpen());
        Sent();
    }

    // The messages arrive on the input port's thread; the window takes them at once.
    void Arrive(const std::vector<Bytes>& messages) {
        // The fake backend queues the bytes and MidiInputArrived takes them in one batch, as the
        // window does on a port notification.
        auto& backend = *static_cast<FakeMidiBackend*>(midiIn->backend());
        for (const Bytes& bytes : messages) backend.Deliver(bytes);
        form->MidiInputArrived();
    }

    // Searches controls on all pages by identifier. If none matches, it records a failure and
    // returns the first control, so the caller still gets a valid reference.
    Control& Named(const std::string& id) {
        for (Control& c : form->doc().items)
            if (c.id == id) return c;
        ADD_FAILURE() << id;
        return form->doc().items.front();
    }
};

// Each message must set its control to the value the message sends, store that value in channel
// 1's slot, show the bytes and the identifier in the status bar, and send nothing out.
TEST_F(MidiFollowTest, MatchingMessagesMoveTheirControlsAndNothingIsSentBack) {
    StartFollowing();
    struct Case {
        const char* what;
        Bytes bytes;
        const char* id;
        int value;
        const char* statusBytes;
    } cases[] = {
        {"a controller", {0xB0, 0x07, 0x40}, "#vol", 50000, " B0 07 40"},
        {"a channel-marked controller on channel 1", {0xB0, 0x0A, 0x7F}, "#pan", 99218, " B0 0A 7F"},
        {"a note", {0x90, 0x3C, 0x20}, "#note", 25000, " 90 3C 20"},
        {"system exclusive with a checksum",
         {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x10, 0x31, 0xF7},
         "#cutoff",
         12500,
         " F0 41 10 42 12 40 00 7F 10 31 F7"},
        {"two bytes, low first", {0xE0, 0x00, 0x20}, "#bend", 25000, " E0 00 20"},
        {"nibbles",
         {0xF0, 0x43, 0x10, 0x5C, 0x10, 0x02, 0x08, 0x00, 0xF7},
         "#fine",
         50000,
         " F0 43 10 5C 10 02 08 00 F7"},
        {"a control of another page", {0xB0, 0x5B, 0x60}, "#reverb", 75000, " B0 5B 60"},
    };
    for (const Case& c : cases) {
        Arrive({c.bytes});
        EXPECT_EQ(Named(c.id).value, c.value) << c.what;
        EXPECT_EQ(Named(c.id).channelValues[0], c.value) << c.what;
        EXPECT_EQ(host.status[kPanelBytes], c.statusBytes) << c.what;
        EXPECT_EQ(host.status[kPanelId], std::string("ID: ") + c.id) << c.what;
        EXPECT_TRUE(Sent().empty()) << c.what;
    }
    // Messages no control sends change nothing, and say nothing.
    host.status[kPanelBytes] = "unchanged";
    // A controller on channel 2, a two-byte controller, an unknown system-exclusive message and
    // the single-byte real-time messages F8 and FE each match no control.
    Arrive({{0xB1, 0x07, 0x10}, {0xB0, 0x07}, {0xF0, 0x41, 0x10, 0xF7}, {0xF8}, {0xFE}});
    EXPECT_EQ(Named("#vol").value, 50000);
    EXPECT_EQ(host.status[kPanelBytes], "unchanged");
    EXPECT_TRUE(Sent().empty());
}

// A [CHN] status byte only matches the current channel. After choosing channel 3 (index 2), B0 is
// ignored and B2 is taken. The value goes into slot 2 alone, and switching channels shows each
// slot's own value.
TEST_F(MidiFollowTest, AChannelMarkedControlFollowsTheCurrentChannelIntoItsSlot) {
    StartFollowing();
    form->commands().ChooseChannel(2);
    Sent();
    Arrive({{0xB0, 0x0A, 0x40}});  // channel 1 is not the current one
    EXPECT_EQ(Named("#pan").value, 0);
    Arrive({{0xB2, 0x0A, 0x40}});
    EXPECT_EQ(Named("#pan").value, 50000);
    EXPECT_EQ(Named("#pan").channelValues[2], 50000);
    EXPECT_EQ(Named("#pan").channelValues[0], 0);
    EXPECT_TRUE(Sent().empty());
    // Back on channel 1 the control shows what channel 1 holds, and channel 3 kept its value.
    form->commands().ChooseChannel(0);
    EXPECT_EQ(Named("#pan").value, 0);
    form->commands().ChooseChannel(2);
    EXPECT_EQ(Named("#pan").value, 50000);
}

// A change to a control on another page is stored but not presented. A burst of 1000 messages is
// drawn once; the last value, 999 & 0x7F = 103, gives 103 * 100000 / 128 = 80468.
TEST_F(MidiFollowTest, OnlyControlsOfTheCurrentPageAreDrawnAndABurstIsPresentedOnce) {
    StartFollowing();
    int presents = host.presents;
    Arrive({{0xB0, 0x5B, 0x60}});  // page 2
    EXPECT_EQ(host.presents, presents);
    EXPECT_EQ(Named("#reverb").value, 75000);
    std::vector<Bytes> burst;
    for (int i = 0; i < 1000; ++i) burst.push_back({0xB0, 0x07, static_cast<std::uint8_t>(i & 0x7F)});
    Arrive(burst);
    EXPECT_EQ(host.presents, presents + 1);
    EXPECT_EQ(Named("#vol").value, (999 % 128) * FullScale / 128);  // the last one wins
    // On its own page the same control is drawn.
    form->ShowPage(1);
    presents = host.presents;
    Arrive({{0xB0, 0x5B, 0x20}});
    EXPECT_EQ(host.presents, presents + 1);
    EXPECT_TRUE(Sent().empty());
}

// With no FollowMidiIn setting, messages move nothing. Clicking the Mixer menu item turns
// following on, the check mark shows after the menu reopens, and WindowClosing writes the setting.
// A second click turns following off again.
TEST_F(MidiFollowTest, FollowingIsOffUntilChosenInTheMixerMenuAndIsSaved) {
    StartFollowing("");
    Arrive({{0xB0, 0x07, 0x40}});
    EXPECT_EQ(Named("#vol").value, 0);
    form->commands().MenuOpened("MixerMain");
    EXPECT_FALSE(Item("Menu_FollowMidiIn").checked);
    form->commands().MenuClick(MenuCommand::FollowMidiIn, 0);
    form->commands().MenuOpened("MixerMain");
    EXPECT_TRUE(Item("Menu_FollowMidiIn").checked);
    Arrive({{0xB0, 0x07, 0x40}});
    EXPECT_EQ(Named("#vol").value, 50000);
    form->WindowClosing();
    EXPECT_NE(TempDir::Read(dir / "varnox.ini").find("FollowMidiIn=1\r\n"), std::string::npos);
    // Off again: messages are only listed.
    form->commands().MenuClick(MenuCommand::FollowMidiIn, 0);
    EXPECT_FALSE(Item("Menu_FollowMidiIn").checked);
    Arrive({{0xB0, 0x07, 0x10}});
    EXPECT_EQ(Named("#vol").value, 50000);
}

TEST_F(MidiFollowTest, AReloadedMixerIsFollowedByItsNewMessages) {
    StartFollowing();
    std::string changed = kFollowMixer;
    // Only the first occurrence, the #vol line, is changed. The reloaded mixer then matches
    // controller 8, and controller 7 no longer moves the control.
    changed.replace(changed.find("ctrl B0 07"), 10, "ctrl B0 08");
    dir.Write("follow.mixer", changed);
    form->commands().ReloadMixer();
    Arrive({{0xB0, 0x07, 0x40}});
    EXPECT_EQ(Named("#vol").value, 0);
    Arrive({{0xB0, 0x08, 0x40}});
    EXPECT_EQ(Named("#vol").value, 50000);
}

}  // namespace
}  // namespace varnox::test
