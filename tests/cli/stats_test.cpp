/*
 * Checks the `stats` command on the state.mixer fixture. It pins the exact English report, with
 * CRLF line ends and a space before each one, and the Polish report that --lang pl selects. Usage
 * errors must exit 2 and an unreadable mixer must exit 1, each leaving stdout empty.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/Command.h"

namespace varnox::cli {
namespace {

const std::string kMixer = VARNOX_FIXTURES "/midifile/state.mixer";

TEST(StatsCommand, PrintsTheStatisticsInEitherLanguage) {
    // 5 controls with one message each: 5 * (536 + 4800) plus their ids; one definition of
    // each of four kinds. The page pictures are those of a 1920 x 1080 screen.
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"stats", kMixer}, out, err), 0) << err.str();
    // 5 * (536 + 4800) = 26680 bytes before the ids, which rounds to 0.03 MB; the last line is
    // padded with spaces before its CRLF.
    EXPECT_EQ(out.str(), "Current Mixer File: " + kMixer +
                             " \r\n\r\n"
                             "Occupied RAM Memory by Objects: 0.03 MB\r\n\r\n"
                             "Variables: 0 \r\n"
                             "Defined Fader Objects: 1 \r\n"
                             "Defined Knob Objects: 1 \r\n"
                             "Defined Button Objects: 1 \r\n"
                             "Defined XYControl Objects: 1 \r\n"
                             "Defined List Objects: 0 \r\n"
                             "Defined Label Objects: 0 \r\n"
                             "Defined Help Objects: 0 \r\n"
                             "Items: 5 \r\n"
                             "MultiControl Items: 0 \r\n"
                             "Backgrounds Items: 0 \r\n"
                             "Scroll Items: 0 \r\n"
                             "Number of Pages: 1 \r\n\r\n"
                             "Occupied RAM Memory by Graphical Area of Page: 23.82 MB        \r\n");

    std::ostringstream pl, plErr;
    ASSERT_EQ(RunCli({"stats", "--lang", "pl", kMixer}, pl, plErr), 0);
    // rfind from position 0 matches only at the start, so the Polish report must begin with the
    // file line and the object memory line.
    EXPECT_EQ(
        pl.str().rfind("Aktualny Plik Miksera: " + kMixer + " \r\n\r\nZajęta pamięć RAM przez obiekty: 0.03 MB", 0),
        0u);
    EXPECT_NE(pl.str().find("Ilość stron: 1 \r\n\r\n"), std::string::npos);
}

TEST(StatsCommand, ReportsBadArgumentsAndMissingMixers) {
    // Usage errors exit 2 and a missing file exits 1; the message is streamed into the exit-code
    // check so that a failure names its case.
    const struct {
        Args args;
        int code;
        const char* message;
    } cases[] = {
        {{"stats"}, 2, "no mixer given"},
        {{"stats", kMixer, "--lang"}, 2, "--lang needs a value"},
        {{"stats", kMixer, "--lang", "de"}, 2, "--lang must be en or pl"},
        {{"stats", kMixer, "other.mixer"}, 2, "too many arguments"},
        {{"stats", "/no/such.mixer"}, 1, "cannot open /no/such.mixer"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(c.args, out, err), c.code) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // A failed run prints nothing to stdout.
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
}  // namespace varnox::cli
