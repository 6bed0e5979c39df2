#include <gtest/gtest.h>

#include <sstream>

#include "cli/Command.h"

using varnox::cli::runCli;

TEST(Cli, HelpListsCommandsAndExitsZero) {
    std::ostringstream out, err;
    EXPECT_EQ(runCli({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find("usage: varnox-cli"), std::string::npos);
}

TEST(Cli, UnknownCommandIsAUsageError) {
    std::ostringstream out, err;
    EXPECT_EQ(runCli({"frobnicate"}, out, err), 2);
    EXPECT_NE(err.str().find("unknown command 'frobnicate'"), std::string::npos);
    EXPECT_EQ(runCli({}, out, err), 2);
}
