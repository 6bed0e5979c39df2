/*
 * Runs the `ports` command through cli::RunCli against the shared test JACK server and checks what
 * it prints: the inputs, then the outputs, each numbered from a leading None entry. It also checks
 * that any argument is a usage error, and that only the None entries are listed when no server
 * answers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Command.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"

namespace varnox {
namespace {

TEST(CliPorts, ListsBothDirectionsWithNoneFirst) {
    testing::JackServer& jack = testing::JackServer::Instance();
    ASSERT_TRUE(jack.ok()) << jack.error();
    ::setenv("VARNOX_MIDI_API", "jack", 1);
    testing::JackFarIn synth("Blue Synth");
    testing::JackFarOut keys("Keys 2");
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunCli({"ports"}, out, err), cli::kExitOk) << err.str();
    // Keys 2 is a far output, so it is listed among the inputs; Blue Synth, a far input, is listed
    // among the outputs.
    EXPECT_EQ(out.str(), "in 0: None\nin 1: Keys 2:out\nout 0: None\nout 1: Blue Synth:in\n");
    EXPECT_EQ(err.str(), "");
}

TEST(CliPorts, RefusesArguments) {
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCli({"ports", "extra"}, out, err), cli::kExitUsage);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("usage: varnox-cli ports"));
}

TEST(CliPorts, WithoutAnyServerListsNoneOnly) {
    ::setenv("VARNOX_MIDI_API", "jack", 1);
    ::setenv("JACK_DEFAULT_SERVER", "varnox-no-such-server", 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    std::ostringstream out, err;
    EXPECT_EQ(cli::RunCli({"ports"}, out, err), cli::kExitOk);
    EXPECT_EQ(out.str(), "in 0: None\nout 0: None\n");
}

}  // namespace
}  // namespace varnox
