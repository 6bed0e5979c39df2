/*
 * Tests the `send` command by comparing what a test JACK input port receives with the bytes `dump`
 * prints for the same mixer and options. Dumped turns dump's lines of hex bytes back into
 * messages. The SendCommand fixture needs the shared JackServer running and points VARNOX_MIDI_API
 * and JACK_DEFAULT_SERVER at it before each test. Other cases cover the pause after each message,
 * the exit when the server is killed mid-send, a sysex without its closing F7, an unknown port
 * name and bad arguments.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "cli/CliRun.h"
#include "cli/Command.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"

namespace varnox::cli {
namespace {

using Messages = std::vector<std::vector<std::uint8_t>>;

const std::string kMixer = VARNOX_FIXTURES "/snapshot/every-kind.mixer";

// What `varnox-cli dump` prints for the same arguments, read back into bytes.
Messages Dumped(const Args& dumpArgs) {
    const CliRun run = RunCli(dumpArgs);
    EXPECT_EQ(run.code, kExitOk) << run.err;
    Messages messages;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream bytes(line);
        // Each line becomes one message, so an empty line would still add an empty message.
        auto& message = messages.emplace_back();
        // Each whitespace-separated token is read as base 16, so the line "B0 07 40" gives {0xB0,
        // 0x07, 0x40}.
        for (std::string hex; bytes >> hex;) message.push_back(static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16)));
    }
    return messages;
}

class SendCommand : public ::testing::Test {
protected:
    void SetUp() override {
        testing::JackServer& jack = testing::JackServer::Instance();
        ASSERT_TRUE(jack.ok()) << jack.error();
        ::setenv("VARNOX_MIDI_API", "jack", 1);
        ::setenv("JACK_DEFAULT_SERVER", jack.name().c_str(), 1);  // another test may have pointed it elsewhere
    }
};

TEST_F(SendCommand, TotalAndPageDumpArriveAsDumpPrintsThem) {
    struct Case {
        Args state;
    };
    const Case cases[] = {
        {{}},
        {{"--page-only", "--page", "2", "--channel", "5"}},
        {{"--set", "#vol=1", "--page-only"}},
    };
    int client = 0;
    for (const Case& c : cases) {
        // Each case gets its own far input with a new name, numbered from 1, and the port is
        // closed again at the end of the iteration.
        testing::JackFarIn far("Synth " + std::to_string(++client));
        Args dump{"dump", kMixer};
        dump.insert(dump.end(), c.state.begin(), c.state.end());
        const Messages expected = Dumped(dump);
        ASSERT_FALSE(expected.empty());

        Args send{"send", kMixer, "--out", far.portName(), "--delay", "0"};
        send.insert(send.end(), c.state.begin(), c.state.end());
        const CliRun run = RunCli(send);
        ASSERT_EQ(run.code, kExitOk) << run.err;
        // Vector equality compares both the bytes and the order in which the far end received
        // them.
        EXPECT_EQ(far.WaitFor(expected.size()), expected);
    }
}

TEST_F(SendCommand, EventDelayFollowsEveryMessage) {
    testing::JackFarIn far("Slow Synth");
    const Messages expected = Dumped({"dump", kMixer, "--page-only"});
    ASSERT_GE(expected.size(), 3u);
    const CliRun run = RunCli({"send", kMixer, "--out", far.portName(), "--page-only", "--delay", "20"});
    ASSERT_EQ(run.code, kExitOk) << run.err;
    ASSERT_EQ(far.WaitFor(expected.size()), expected);
    // Arrival is rounded to the server's 256-frame period (about 5 ms); the pauses add up
    // to at least 20 ms between first and last message per gap.
    const std::vector<double> times = far.Times();
    const double span = times.back() - times.front();
    // With 3 messages there are 2 gaps, so the span must be at least 0.040 - 0.011 = 0.029 s; the
    // 0.011 s slack covers the period rounding at both ends.
    EXPECT_GE(span, 0.020 * static_cast<double>(expected.size() - 1) - 0.011) << span;
}

TEST_F(SendCommand, AKilledServerEndsTheSendWithExitOneAndHowFarItGot) {
    // Left undestroyed once its server is killed (see JackFarEnd.h).
    auto* far = new testing::JackFarIn("Doomed Synth");
    const Messages expected = Dumped({"dump", kMixer});
    ASSERT_GE(expected.size(), 4u);
    // Runs beside the blocking send: it waits, with 20000 as its limit, until two messages have
    // arrived and then kills the server. With 200 ms after each message, the send is still running
    // when the server goes.
    std::thread killer([&] {
        // Killed once the first messages are through.
        far->WaitFor(2, 20000);
        testing::JackServer::Instance().Kill();
    });
    const CliRun run = RunCli({"send", kMixer, "--out", far->portName(), "--delay", "200"});
    killer.join();
    EXPECT_EQ(run.code, kExitFailure);
    // How many messages get through depends on timing, so the pattern accepts any count before the
    // total taken from dump.
    EXPECT_THAT(run.err, ::testing::MatchesRegex("varnox-cli send: the MIDI server went away after [0-9]+ of " +
                                                 std::to_string(expected.size()) + " messages\n"));
    // The server is shared through Instance, and every SendCommand SetUp asserts that it is ok, so
    // it must run again for the tests that follow.
    ASSERT_TRUE(testing::JackServer::Instance().Restart());
}

TEST_F(SendCommand, ACutSysexIsRefusedTheRestGoesAndTheExitSaysSo) {
    testing::JackFarIn far("Careful Synth");
    const CliRun run =
        RunCli({"send", VARNOX_FIXTURES "/midi/cut-sysex.mixer", "--out", far.portName(), "--delay", "0"});
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_THAT(run.err, ::testing::HasSubstr("message 1 of 2 (512 bytes) not sent"));
    EXPECT_THAT(run.err, ::testing::HasSubstr("no closing F7"));
    // Only the other message, a control change, reaches the port.
    EXPECT_EQ(far.WaitFor(1), (Messages{{0xB0, 0x08, 0x00}}));
}

TEST_F(SendCommand, UnknownPortListsTheKnownOnes) {
    testing::JackFarIn far("Known Synth");
    const CliRun run = RunCli({"send", kMixer, "--out", "Known Synth"});  // not the exact name
    EXPECT_EQ(run.code, kExitFailure);
    EXPECT_NE(run.err.find("no output port named 'Known Synth'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("  " + far.portName() + "\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("  None\n"), std::string::npos) << run.err;
    // A short wait that returns nothing shows that no message reached the existing port.
    EXPECT_TRUE(far.WaitFor(1, 200).empty());
}

TEST_F(SendCommand, BadArguments) {
    struct Case {
        Args args;
        int code;
        const char* errorText;
    };
    // Usage mistakes exit with kExitUsage; a mixer file that cannot be opened exits with
    // kExitFailure instead.
    const Case cases[] = {
        {{"send", "--out", "x"}, kExitUsage, "no mixer given"},
        {{"send", kMixer}, kExitUsage, "no output port given"},
        {{"send", kMixer, "--out"}, kExitUsage, "--out needs a value"},
        {{"send", kMixer, "--out", "x", "--delay", "-1"}, kExitUsage, "--delay takes milliseconds"},
        {{"send", kMixer, "--out", "x", "--delay", "5ms"}, kExitUsage, "--delay takes milliseconds"},
        {{"send", kMixer, "extra", "--out", "x"}, kExitUsage, "too many arguments"},
        {{"send", VARNOX_FIXTURES "/missing.mixer", "--out", "x"}, kExitFailure, "cannot open"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.errorText), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace varnox::cli
