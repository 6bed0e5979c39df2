// Without any MIDI system (no /dev/snd/seq here, no JACK server) the program runs with "None".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "midi/Midi.h"
#include "midi/SystemMidi.h"

namespace varnox {
namespace {

TEST(NoMidiSystem, JackWithoutAServerListsNoneOnly) {
    ::setenv("JACK_DEFAULT_SERVER", "varnox-no-such-server", 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    SystemMidiApi jack{MidiApiChoice::Jack, {}};
    for (PortDirection d : {PortDirection::In, PortDirection::Out}) {
        MidiPort port(d, CreateSystemBackend(d, jack));
        port.ListDevices();
        EXPECT_THAT(port.names, ::testing::ElementsAre("None"));
        port.port = 1;  // the default first output, which does not exist
        EXPECT_EQ(port.OpenPort(), OpenResult::Failed);
        EXPECT_EQ(port.port, 0);
        unsigned char note[3] = {0x90, 1, 2};
        EXPECT_TRUE(port.SendBytes(note, 3, 0).sent());  // nothing to do, nothing reported
    }
}

TEST(NoMidiSystem, AForcedApiIsHonouredAndANonsenseOneIsExplained) {
    ::setenv("VARNOX_MIDI_API", "JACK", 1);
    EXPECT_EQ(DecideSystemMidiApi().api, MidiApiChoice::Jack);
    ::setenv("VARNOX_MIDI_API", "winmm", 1);
    SystemMidiApi bad = DecideSystemMidiApi();
    EXPECT_EQ(bad.api, MidiApiChoice::None);
    EXPECT_THAT(bad.why, ::testing::HasSubstr("alsa or jack"));
    MidiPort none(PortDirection::Out, CreateSystemBackend(PortDirection::Out, bad));
    none.ListDevices();
    EXPECT_THAT(none.names, ::testing::ElementsAre("None"));
    ::unsetenv("VARNOX_MIDI_API");
}

}  // namespace
}  // namespace varnox
