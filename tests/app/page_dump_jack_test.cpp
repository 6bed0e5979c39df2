// A page dump from the window logic through the real port layer to a JACK client: what the
// synth receives is exactly what the dump sends, in order, and spaced by the event delay.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/FakeHost.h"
#include "app/TempDir.h"
#include "app/WindowLogic.h"
#include "app/StartupInFolder.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"
#include "view/ViewTestSupport.h"

namespace varnox {
namespace {

using Bytes = std::vector<uint8_t>;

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
    form.Start(test::StartupInFolder(dir.path(), std::filesystem::path(VARNOX_SOURCE_DIR) / "mixer" / "gm-mixer.mixer"));
    ASSERT_TRUE(out.isOpen()) << "the output did not open " << synth.portName();

    const uint8_t probe = 0xFE;
    ASSERT_TRUE(testing::AwaitConnection([&] { out.SendBytes(&probe, 1, 0); }, [&] { return synth.Count(); }));
    synth.Clear();

    const std::vector<Bytes> expected = DumpMessages(WriteSnapshot(form.doc(), {}, true, false));
    ASSERT_GT(expected.size(), 16u);
    EXPECT_EQ(expected.front(), (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));  // General MIDI on first

    form.commands().SendPageDump();
    // The window's timer, on the fake host, follows the real clock while the dump runs.
    const auto started = std::chrono::steady_clock::now();
    const int64_t hostStart = host.now;
    while (host.TimerRunning(kTimerDumpStep)) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        host.Advance(hostStart + elapsed.count() - host.now, [&](int timer) { form.WindowTimer(timer); });
        std::this_thread::yield();
    }
    const std::vector<Bytes> received = synth.WaitFor(expected.size(), 10000);
    EXPECT_EQ(received, expected);
    const std::vector<double> times = synth.Times();
    ASSERT_EQ(times.size(), expected.size());
    // Two milliseconds after each message; arrival is quantised to JACK periods of about 5 ms.
    EXPECT_GE(times.back() - times.front(), (expected.size() - 1) * 0.002 - 0.012);
}

}  // namespace
}  // namespace varnox
