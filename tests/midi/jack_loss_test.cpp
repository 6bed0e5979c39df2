// A JACK server killed while ports are open: nothing hangs or crashes, sends fail with the
// reason, the loss is reported once, and the port opens again when the server is back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;
const SystemMidiApi kJack{MidiApiChoice::Jack, {}};

// Checks the port as the window's 2 s timer does, until `wanted` is reported or 10 s passed.
bool CheckUntil(MidiPort& port, PortChange wanted) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (port.CheckPort() == wanted) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(JackServerLoss, SendsFailWithoutHangingAndThePortReopensWhenTheServerIsBack) {
    testing::JackServer& jack = testing::JackServer::Instance();
    ASSERT_TRUE(jack.ok()) << jack.error();
    auto far = std::make_unique<testing::JackFarIn>("Loss Synth");
    MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, kJack));
    out.ListDevices();
    ASSERT_TRUE(out.SelectByName(far->portName()));
    ASSERT_EQ(out.OpenPort(), OpenResult::Ok);
    const std::uint8_t probe = 0xFE;
    ASSERT_TRUE(testing::AwaitConnection([&] { out.SendBytes(&probe, 1, 0); }, [&] { return far->Count(); }));

    jack.Kill();
    ASSERT_TRUE(CheckUntil(out, PortChange::Vanished));
    EXPECT_EQ(out.CheckPort(), PortChange::None);  // said once
    // Far more than the 16 KiB RtMidi's JACK output holds: a send into the dead server must
    // fail at once rather than wait for room that never comes.
    const Bytes note{0x90, 60, 100};
    int failed = 0;
    for (int i = 0; i < 10000; ++i)
        if (out.SendBytes(note.data(), 3, 0).result == SendResult::Failed) ++failed;
    EXPECT_EQ(failed, 10000);
    EXPECT_THAT(out.SendBytes(note.data(), 3, 0).error, ::testing::HasSubstr("the MIDI server went away"));
    (void)far.release();  // a client of a killed server must not be closed (see JackFarEnd.h)

    ASSERT_TRUE(jack.Restart()) << jack.error();
    far = std::make_unique<testing::JackFarIn>("Loss Synth");
    ASSERT_TRUE(CheckUntil(out, PortChange::Opened));
    EXPECT_TRUE(testing::AwaitConnection([&] { out.SendBytes(&probe, 1, 0); }, [&] { return far->Count(); }));
    far->Clear();
    ASSERT_TRUE(out.SendBytes(note.data(), 3, 0).sent());
    EXPECT_THAT(far->WaitFor(1), ::testing::ElementsAre(note));
}

TEST(JackServerLoss, TheVirtualPortIsMadeAgainAfterARestart) {
    testing::JackServer& jack = testing::JackServer::Instance();
    ASSERT_TRUE(jack.ok()) << jack.error();
    MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, kJack));
    out.offerVirtual = true;
    out.ListDevices();
    ASSERT_TRUE(out.SelectByName(kVirtualPortName));
    ASSERT_EQ(out.OpenPort(), OpenResult::Ok);
    MidiPort in(PortDirection::In, CreateSystemBackend(PortDirection::In, kJack));
    in.ListDevices();
    EXPECT_THAT(in.names, ::testing::Contains(::testing::HasSubstr("Varnox")));

    jack.Kill();
    ASSERT_TRUE(CheckUntil(out, PortChange::Vanished));
    ASSERT_TRUE(jack.Restart()) << jack.error();
    ASSERT_TRUE(CheckUntil(out, PortChange::Opened));
    in.ListDevices();
    EXPECT_THAT(in.names, ::testing::Contains(::testing::HasSubstr("Varnox")));
}

}  // namespace
}  // namespace varnox
