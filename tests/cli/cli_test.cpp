/*
 * Checks top-level dispatch: --help prints the usage text to out and returns 0, while an unknown
 * command or no arguments at all return the usage exit code 2.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Command.h"

using varnox::cli::RunCli;

TEST(Cli, HelpListsCommandsAndExitsZero) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find("usage: varnox-cli"), std::string::npos);
}

TEST(Cli, UnknownCommandIsAUsageError) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"frobnicate"}, out, err), 2);
    EXPECT_NE(err.str().find("unknown command 'frobnicate'"), std::string::npos);
    EXPECT_EQ(RunCli({}, out, err), 2);
}
