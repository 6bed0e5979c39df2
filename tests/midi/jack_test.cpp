// The port layer against a real JACK server, with RtMidi ports as the far end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "midi/InputListing.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"

namespace varnox {
namespace {

using Bytes = std::vector<std::uint8_t>;
const SystemMidiApi kJack{MidiApiChoice::Jack, {}};

class JackPorts : public ::testing::Test {
protected:
    void SetUp() override {
        testing::JackServer& jack = testing::JackServer::Instance();
        ASSERT_TRUE(jack.ok()) << jack.error();
    }

    // Opens the output on the far end's port and waits until the connection carries data.
    std::unique_ptr<MidiPort> OpenOut(testing::JackFarIn& far) {
        auto out = std::make_unique<MidiPort>(PortDirection::Out, CreateSystemBackend(PortDirection::Out, kJack));
        out->ListDevices();
        EXPECT_TRUE(out->SelectByName(far.portName())) << ::testing::PrintToString(out->names);
        EXPECT_EQ(out->OpenPort(), OpenResult::Ok);
        const std::uint8_t probe = 0xFE;
        EXPECT_TRUE(testing::AwaitConnection([&] { out->SendBytes(&probe, 1, 0); }, [&] { return far.Count(); }));
        far.Clear();
        return out;
    }

    // Opens the input on the far end's port and waits until the connection carries data.
    std::unique_ptr<MidiPort> OpenIn(testing::JackFarOut& far) {
        auto in = std::make_unique<MidiPort>(PortDirection::In, CreateSystemBackend(PortDirection::In, kJack));
        in->ListDevices();
        EXPECT_TRUE(in->SelectByName(far.portName())) << ::testing::PrintToString(in->names);
        EXPECT_EQ(in->OpenPort(), OpenResult::Ok);
        std::size_t probes = 0;
        EXPECT_TRUE(
            testing::AwaitConnection([&] { far.Send({0xFE}); }, [&] { return probes += in->TakeInput().size(); }));
        return in;
    }

    // Collects incoming messages until `count` arrived or nothing came for a while.
    static std::vector<MidiMessage> Receive(MidiPort& in, std::size_t count) {
        std::vector<MidiMessage> got;
        while (got.size() < count && in.WaitForInput(5000))
            for (MidiMessage& m : in.TakeInput()) got.push_back(std::move(m));
        return got;
    }

    static Bytes Sysex(std::size_t size) {
        Bytes b(size);
        b.front() = 0xF0;
        for (std::size_t i = 1; i + 1 < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 % 128);
        b.back() = 0xF7;
        return b;
    }
};

TEST_F(JackPorts, ListsTheServersPortsAfterNone) {
    testing::JackFarIn far("Far Synth \"A\" Ä");
    MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, kJack));
    out.ListDevices();
    EXPECT_EQ(out.apiName(), "JACK");
    EXPECT_EQ(out.names.front(), "None");
    EXPECT_THAT(out.names, ::testing::Contains(far.portName()));
}

TEST_F(JackPorts, ShortAndLongMessagesArriveByteExactInOrder) {
    testing::JackFarIn far;
    auto out = OpenOut(far);
    const std::vector<Bytes> sent{
        {0x90, 0x3C, 0x64}, {0xC1, 0x05}, {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7},
        {0xB0, 0x07, 0x7F}, {0xF8},       Sysex(1024),
    };
    for (const Bytes& b : sent) ASSERT_TRUE(out->SendBytes(b.data(), static_cast<int>(b.size()), 0).sent());
    EXPECT_EQ(far.WaitFor(sent.size()), sent);
}

TEST_F(JackPorts, EightKilobyteSysexArrivesWholeInBothDirections) {
    testing::JackFarIn farIn;
    testing::JackFarOut farOut;
    auto out = OpenOut(farIn);
    auto in = OpenIn(farOut);
    Bytes big = Sysex(8192);

    ASSERT_TRUE(out->SendBytes(big.data(), static_cast<int>(big.size()), 0).sent());
    auto arrived = farIn.WaitFor(1);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0], big);

    farOut.Send(big);
    auto got = Receive(*in, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, big);
}

TEST_F(JackPorts, BackToBackSysexIsPacedByTheSystemNotLost) {
    testing::JackFarIn far;
    auto out = OpenOut(far);
    std::vector<Bytes> sent;
    for (int i = 0; i < 12; ++i) {
        sent.push_back(Sysex(6000));
        sent.back()[1] = static_cast<std::uint8_t>(i);
        ASSERT_TRUE(out->SendBytes(sent.back().data(), 6000, 0).sent()) << i;
    }
    EXPECT_EQ(far.WaitFor(sent.size()), sent);
}

TEST_F(JackPorts, SendsFromTwoThreadsArriveWholeAndEachInItsOwnOrder) {
    testing::JackFarIn far;
    auto out = OpenOut(far);
    constexpr int kEach = 100;
    // The sequencers' timing thread sends notes while the window sends SysEx.
    std::thread steps([&] {
        for (int i = 0; i < kEach; ++i) {
            const std::uint8_t note[3] = {0x90, static_cast<std::uint8_t>(i), 0x40};
            EXPECT_TRUE(out->Transmit(note, 3).outcome.sent()) << i;
        }
    });
    for (int i = 0; i < kEach; ++i) {
        Bytes sysex = Sysex(32);
        sysex[1] = static_cast<std::uint8_t>(i);
        EXPECT_TRUE(out->SendBytes(sysex.data(), static_cast<int>(sysex.size()), 0).sent()) << i;
    }
    steps.join();
    std::vector<Bytes> notes, sysexes;
    for (Bytes& m : far.WaitFor(2 * kEach)) (m.front() == 0xF0 ? sysexes : notes).push_back(std::move(m));
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(kEach));
    ASSERT_EQ(sysexes.size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(notes[i], (Bytes{0x90, static_cast<std::uint8_t>(i), 0x40})) << i;
        Bytes sysex = Sysex(32);
        sysex[1] = static_cast<std::uint8_t>(i);
        EXPECT_EQ(sysexes[i], sysex) << i;
    }
}

TEST_F(JackPorts, TooLargeForJackIsRefusedWithAReason) {
    testing::JackFarIn far;
    auto out = OpenOut(far);
    std::size_t limit = out->backend()->MaxMessageSize();
    Bytes largest = Sysex(limit);
    ASSERT_TRUE(out->SendBytes(largest.data(), static_cast<int>(limit), 0).sent());
    EXPECT_EQ(far.WaitFor(1), std::vector<Bytes>{largest});

    Bytes tooBig = Sysex(limit + 1);
    SendOutcome outcome = out->SendBytes(tooBig.data(), static_cast<int>(tooBig.size()), 0);
    EXPECT_EQ(outcome.result, SendResult::TooLarge);
    EXPECT_THAT(outcome.error, ::testing::HasSubstr("JACK"));
}

TEST_F(JackPorts, DumpMessagesKeepTheirOrderAndEventDelay) {
    testing::JackFarIn far;
    auto out = OpenOut(far);
    std::vector<Bytes> dump;
    for (int i = 0; i < 10; ++i) dump.push_back({0xB0, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3)});
    const int eventDelay = 30;  // longer than a JACK period, so each message gets its own
    for (const Bytes& b : dump) out->SendBytes(b.data(), 3, eventDelay);
    EXPECT_EQ(far.WaitFor(dump.size()), dump);
    std::vector<double> times = far.Times();
    ASSERT_EQ(times.size(), dump.size());
    // Arrival is quantised to JACK periods (256 frames at 48 kHz, about 5.3 ms).
    double spread = times.back() - times.front();
    EXPECT_GE(spread, 9 * eventDelay * 0.001 - 0.012);
}

TEST_F(JackPorts, InputTakesEverythingTheListingMustSee) {
    testing::JackFarOut far;
    auto in = OpenIn(far);
    const std::vector<Bytes> sent{{0x90, 0x40, 0x7F}, {0xFE}, {0xF8}, {0xF0, 0x01, 0x02, 0xF7}, {0xC0, 0x01}};
    for (const Bytes& b : sent) far.Send(b);
    std::vector<MidiMessage> got = Receive(*in, sent.size());
    ASSERT_EQ(got.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(got[i].bytes, sent[i]);
    // Active sensing arrives but neither lights the input nor is listed; the clock lights only.
    EXPECT_FALSE(ClassifyInput(got[1].bytes).lightsActivity);
    EXPECT_FALSE(ClassifyInput(got[1].bytes).listed);
    EXPECT_TRUE(ClassifyInput(got[2].bytes).lightsActivity);
    EXPECT_FALSE(ClassifyInput(got[2].bytes).listed);
}

TEST_F(JackPorts, AFarEndThatVanishesWhileOpenDoesNotHurt) {
    auto far = std::make_unique<testing::JackFarIn>("Vanishing");
    std::string name = far->portName();
    auto out = OpenOut(*far);
    auto farSource = std::make_unique<testing::JackFarOut>("Vanishing Source");
    auto in = OpenIn(*farSource);
    far.reset();
    farSource.reset();
    Bytes note{0x90, 1, 2};
    Bytes sysex = Sysex(100);
    EXPECT_TRUE(out->SendBytes(note.data(), 3, 0).sent());
    EXPECT_TRUE(out->SendBytes(sysex.data(), 100, 0).sent());
    out->ClosePort();
    in->ClosePort();
    // Reopening by the stored name now fails as "Undefined error" and falls back to None.
    EXPECT_TRUE(out->SelectByName(name));
    EXPECT_EQ(out->OpenPort(), OpenResult::Failed);
    EXPECT_EQ(out->port, 0);
}

TEST_F(JackPorts, TheInputClosesReopensAndGoesWhileAFarEndStreams) {
    // As a user switches the input, reopens it and quits while a synth streams: closes keep
    // meeting deliveries on JACK's process thread, and each must wait for them.
    testing::JackFarOut far("Stream");
    std::atomic<bool> streaming{true};
    std::thread sender([&] {
        for (unsigned i = 0; streaming; ++i) {
            far.Send({0xB0, 0x01, static_cast<std::uint8_t>(i & 0x7F)});
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // a busy synth, not a flood
        }
    });
    const auto takeWhole = [](MidiPort& in) {
        for (const MidiMessage& m : in.TakeInput()) ASSERT_EQ(m.bytes.size(), 3u) << m.bytes.size();
    };
    for (int round = 0; round < 8; ++round) {
        auto in = std::make_unique<MidiPort>(PortDirection::In, CreateSystemBackend(PortDirection::In, kJack));
        in->ListDevices();
        ASSERT_TRUE(in->SelectByName(far.portName()));
        for (int open = 0; open < 3; ++open) {
            ASSERT_EQ(in->OpenPort(), OpenResult::Ok) << round << " " << open;
            ASSERT_TRUE(in->WaitForInput(5000)) << round << " " << open;
            if (open < 2) in->ClosePort();  // the last stays open: the port goes with it
            takeWhole(*in);
        }
        in.reset();
    }
    streaming = false;
    sender.join();
}

TEST_F(JackPorts, ANumberedFloodUnderLoadIsListedOnceEachAndInOrder) {
    // 20,000 numbered controller messages a second for 4 s, while three busy programs keep
    // both cores full and the reader takes its input in batches, as a busy window does.
    constexpr int kCount = 80000;
    constexpr int kPerMillisecond = 20;
    std::vector<pid_t> children;
    for (int i = 0; i < 3; ++i) {
        const pid_t busy = ::fork();
        ASSERT_GE(busy, 0);
        if (busy == 0) {
            // Only spins: nothing that a copy of a threaded program could deadlock on.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            std::atomic<unsigned> spin{0};
            for (;;) spin.fetch_add(1, std::memory_order_relaxed);
        }
        children.push_back(busy);
    }
    testing::JackFarOut far("Flood");
    auto in = OpenIn(far);
    std::thread sender([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCount; ++i) {
            far.Send({0xB0, static_cast<std::uint8_t>(i >> 7 & 0x7F), static_cast<std::uint8_t>(i & 0x7F)});
            if (i % kPerMillisecond == kPerMillisecond - 1)
                std::this_thread::sleep_until(start + std::chrono::milliseconds(i / kPerMillisecond + 1));
        }
    });
    std::vector<MidiMessage> got;
    while (got.size() < kCount && in->WaitForInput(5000)) {
        for (MidiMessage& m : in->TakeInput()) got.push_back(std::move(m));
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    sender.join();
    for (pid_t child : children) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

    // Nothing was dropped on the way to the reader, and nothing came twice or out of order.
    // (A JACK server without real-time priority may skip whole periods of a client that the
    // busy programs kept from running in time; what it delivers still comes in order.)
    EXPECT_EQ(in->DroppedInput(), 0u);
    ASSERT_GT(got.size(), static_cast<std::size_t>(kCount / 2));
    long long previous = -1;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Bytes& b = got[i].bytes;
        ASSERT_EQ(b.size(), 3u) << "message " << i;
        ASSERT_EQ(b[0], 0xB0) << "message " << i;
        // The counter wraps at 16384; a gap is far shorter than that.
        const long long low = b[1] << 7 | b[2];
        long long number = previous - previous % 16384 + low;
        if (number <= previous) number += 16384;
        ASSERT_LT(number - previous, 8000) << "message " << i << " repeats or reorders: " << low;
        previous = number;
    }
}

}  // namespace
}  // namespace varnox
