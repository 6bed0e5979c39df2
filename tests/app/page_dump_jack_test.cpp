// A page dump from the window logic through the real port layer to a JACK client: what the
// synth receives is exactly what the dump sends, in order, and spaced by the event delay.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/FakeHost.h"
#include "app/TempDir.h"
#include "app/WindowLogic.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "snapshot/Dump.h"
#include "view/ViewTestSupport.h"

namespace varnox {
namespace {

using Bytes = std::vector<uint8_t>;

// Records what a dump hands to the port, without sending it anywhere.
class RecordingSink : public MidiSink {
public:
    void SendBytes(const uint8_t* bytes, size_t length, int) override { sent.emplace_back(bytes, bytes + length); }
    std::vector<Bytes> sent;
};

TEST(PageDumpThroughJack, TheSynthReceivesEveryMessageOfThePageInOrder) {
    test::EnsureGuiApp();
    testing::JackServer& jack = testing::JackServer::Instance();
    ASSERT_TRUE(jack.ok()) << jack.error();
    testing::JackFarIn synth("GM Synth");
    testing::TempDir dir;
    dir.Write("varnox.ini",
              "Language=0\r\nEventDelay=2\r\nMidiInPort=None\r\nMidiOutPort=" + synth.portName() + "\r\n");

    const SystemMidiApi api{MidiApiChoice::Jack, {}};
    MidiPort in(PortDirection::In, CreateSystemBackend(PortDirection::In, api));
    MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, api));
    test::FakeHost host;
    WindowLogic form(host, 1280, 800);
    form.SetPorts(in, out);
    WindowLogic::StartupOptions options;
    options.programDir = dir.path();
    options.settingsDir = dir.path();
    options.executableName = "varnox";
    options.commandLineMixer = (std::filesystem::path(VARNOX_SOURCE_DIR) / "mixer" / "gm-mixer.mixer").string();
    form.Start(options);
    ASSERT_TRUE(out.isOpen()) << "the output did not open " << synth.portName();

    const uint8_t probe = 0xFE;
    ASSERT_TRUE(testing::AwaitConnection([&] { out.SendBytes(&probe, 1, 0); }, [&] { return synth.Count(); }));
    synth.Clear();

    RecordingSink expected;
    bool busy = false;
    DumpOutlets recordOnly;
    recordOnly.out = &expected;
    ASSERT_TRUE(DumpPage(form.doc(), busy, recordOnly));
    ASSERT_GT(expected.sent.size(), 16u);
    EXPECT_EQ(expected.sent.front(), (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));  // General MIDI on first

    form.commands().SendPageDump();
    const std::vector<Bytes> received = synth.WaitFor(expected.sent.size(), 10000);
    EXPECT_EQ(received, expected.sent);
    const std::vector<double> times = synth.Times();
    ASSERT_EQ(times.size(), expected.sent.size());
    // Two milliseconds after each message; arrival is quantised to JACK periods of about 5 ms.
    EXPECT_GE(times.back() - times.front(), (expected.sent.size() - 1) * 0.002 - 0.012);
}

}  // namespace
}  // namespace varnox
