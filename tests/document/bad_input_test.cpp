// Any bytes are a script: the reader must finish on anything, in bounded time and memory.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ReadHelper.h"

namespace varnox {
namespace {

using test::Read;

// Each script is cut off mid-word or strings words in impossible orders; the only demands are that
// reading returns and the control table stays within kMaxItems.
TEST(BadInput, TruncatedAndOddScriptsRead) {
    // The cases cover unclosed quotes and block comments, dangling separators, integers and reals
    // far beyond int and double, unbalanced braces and bytes above 7F, a lone NUL among them.
    const std::string cases[] = {
        "",
        std::string(1, '\0'),
        std::string("fader \"abc"),
        "fader: /* never closed",
        "\"",
        "ctrl",
        "fader ctrl B0,",
        "fader ctrl :",
        "fader sysex ::::,,,:",
        "fader ctrl -",
        "fader ctrl $",
        "fader default",
        "fader default \"",
        "fader rolandcrc99999999999999999999 nibble99999999999999999999",
        "fader sysex F0 rolandcrc99999999999999999999",
        "multicontrol } } { { multicontrol multicontrol fader }",
        "define define define fader",
        "stretch 1e999 1e-999 grid nan inf background: grid 1e400 -1e400",
        "fader defaultposition 1e300 fixedposition -1e300 defaultposition nan",
        "page 99999999999 window -1 -1 gotopage -2147483648 gotopage 21 gotopage 0",
        "#",
        std::string("fader \xff\xfe ctrl B0 \x80 7"),
    };
    for (const std::string& script : cases) {
        auto doc = Read(script);
        EXPECT_LE(doc->itemCount(), kMaxItems) << script;
    }
    // A real too big for float is not dropped: 1e400 as a grid scale stays above 1e38 and -1e400
    // stays below -1e38, so the sign survives.
    auto huge = Read("background: grid 1e400 -1e400");
    EXPECT_GT(huge->gridScaleX, 1e38f);
    EXPECT_LT(huge->gridScaleY, -1e38f);
}

TEST(BadInput, RandomBytesAndRandomWords) {
    // The fixed seed makes every round repeat exactly, so a failing round can be replayed.
    std::mt19937 random(1234);
    const char* words[] = {
        "fader:",     "knob:",      "button:",     "fader", "knob",      "button",       "xycontrol", "list",
        "selectlist", "sysex",      "ctrl",        "note",  "F0",        "0:127",        "nibble2",   "twobyte",
        "korg",       "rolandcrc4", "\"t\"",       "#id",   "page",      "multicontrol", "{",         "}",
        "default",    "7Fh",        "on",          "off",   "xaxis",     "yaxis",        "text",      "vtext",
        "font",       "color",      "FF0000",      "red",   "bold",      "$v=3",         "var:",      "sequencer",
        "seq_play",   "table",      "3",           "-1",    ".5",        "[chn]",        "B0[CHN]",   "define",
        "scroll:",    "bitmap",     "background:", "grid",  "autoplace", "offset",       "gotopage"};
    for (int round = 0; round < 30; ++round) {
        std::string bytes(4000, '\0');
        // Masking with 0xFF yields every byte value from 0 to 255, NUL included; this text is read
        // only to see that reading ends.
        for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
        Read(bytes);
        std::string script;
        for (int i = 0; i < 3000; ++i) {
            script += words[random() % std::size(words)];
            // About one word in seven is followed by a comma instead of a space, so separators
            // fall between any two words.
            script += (random() % 7 == 0) ? "," : " ";
        }
        auto doc = Read(script);
        // Whatever the word soup built, each message keeps its entry count within kMaxEntries and
        // its output buffer exactly MaxAssembledLength bytes long.
        for (const Control& item : doc->items) {
            for (const MessageTemplate& m : item.messages) {
                EXPECT_LE(m.entryCount, kMaxEntries);
                EXPECT_EQ(static_cast<int>(m.out.size()), MaxAssembledLength(m));
            }
        }
    }
}

TEST(BadInput, LargeGeneratedScriptReadsEveryControl) {
    // The fader: section with a bitmap gives every generated fader a definition to belong to.
    std::string script = "fader: bitmap \"f.bmp\"\n";
    for (int i = 0; i < kMaxItems; ++i) {
        script += "#f" + std::to_string(i) + " fader " + std::to_string(i % 100) +
                  " 10 \"F\" sysex F0 41 10 42 12 40 00 7F 0:7F F7 rolandcrc4 F7\n";
    }
    auto doc = Read(script);
    ASSERT_EQ(doc->itemCount(), kMaxItems);
    // The last line's twelve sysex words still give 11 entries, so a control table that has just
    // filled does not shorten its final message.
    EXPECT_EQ(doc->items.back().messages[0].entryCount, 11);
}

}  // namespace
}  // namespace varnox
