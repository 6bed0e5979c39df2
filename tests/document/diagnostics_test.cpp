/*
 * Feeds scripts to the reader with a DiagnosticSink in the context and compares every diagnostic,
 * formatted as line, column, severity and text, with the exact expected wording. Further tests
 * check that a full message table is reported once, that attaching a sink changes nothing that is
 * read, and which keyword NearestKeyword suggests for a misspelling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadHelper.h"
#include "document/Diagnostics.h"

namespace varnox {
namespace {

// Every diagnostic of a script as "LINE:COL severity: text", sorted.
std::vector<std::string> Diagnose(std::string_view script) {
    DiagnosticSink sink;
    // The mixer folder names a path that does not exist, so every picture lookup fails and the
    // report shows that path; the third field hands the reader the sink.
    ScriptContext context{"/no/such/folder/", {}, &sink};
    test::Read(script, context);
    std::vector<std::string> lines;
    // Sorting makes the expected text independent of the order in which the reader reports.
    for (const Diagnostic& d : sink.sorted()) {
        lines.push_back(std::to_string(d.at.line) + ":" + std::to_string(d.at.column) + " " + SeverityName(d.severity) +
                        ": " + d.text);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    // Each line ends in a newline, so no diagnostics join to an empty string and each expected
    // case needs one newline appended.
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

struct DiagnosticCase {
    const char* script;
    const char* expected;  // the one diagnostic the script gets, "LINE:COL severity: text"
};

TEST(Diagnostics, EachMistakeIsToldAtItsWord) {
    // In the third case the unknown word and `0.5` both become message bytes, so B0, 7, 0:127, the
    // byte from defaultpos and the 0 read from 0.5 are the 5 bytes reported for ctrl.
    const DiagnosticCase cases[] = {
        // unknown words, with the nearest keyword
        {"fader:\n#vol fadr 10 10", "2:6 warning: unknown word `fadr` is ignored; did you mean `fader`?"},
        {"fader: fader 1 1\n  xyzzy", "2:3 warning: unknown word `xyzzy` is ignored"},
        {"fader: fader ctrl B0 7 0:127\n  defaultpos 0.5",
         "1:14 error: `ctrl` message B0 sends 5 bytes; a control change takes 3\n"
         "2:3 error: unknown word `defaultpos` became the message byte FA; did you mean `defaultposition`?\n"
         "2:14 error: `0.5` was read as 0; `.5` is ignored"},
        {"fader: fader sysex F0 41 10 42 12 40 00 7F 0:7F F7 rolandcrc4 defualt",
         "1:63 error: unknown word `defualt` became the message byte EF; did you mean `default`?\n"
         "1:63 error: `defualt` comes after the F7 that ends the SysEx: 2 more bytes are sent outside it"},
        // bad messages
        {"fader: fader ctrl B0 7 0:1277",
         "1:24 error: slot `0:1277` runs beyond 0..127, what one 7-bit byte carries: values outside are sent "
         "clipped or wrapped"},
        {"fader: fader ctrl 07 0:127",
         "1:19 error: `ctrl` message starts with `07` (07), not a status byte (80 to FF)"},
        {"fader: fader ctrl B0 7", "1:14 error: `ctrl` message B0 sends 2 bytes; a control change takes 3"},
        {"fader: fader ctrl C0 5 0:127", "1:14 error: `ctrl` message C0 sends 3 bytes; a program change takes 2"},
        {"fader: fader sysex F0 41 8F F7", "1:26 error: data byte `8F` is above 7F: a synth takes it as a status byte"},
        {"fader: fader sysex F0 41 0:7F", "1:14 error: `sysex` message starts a SysEx with F0 but has no closing F7"},
        {"fader: fader sysex F0 41 0:7F F7 40",
         "1:34 error: `40` comes after the F7 that ends the SysEx: 1 more bytes are sent outside it"},
        {"fader: fader ctrl B0 7[CHN] 0:127",
         "1:22 warning: the channel mark on `7[CHN]` marks a byte that is not the status byte; the channel goes "
         "into the status byte"},
        {"fader: fader ctrl B0 7 7FH",
         "1:24 error: `7FH` was read as 7; `FH` is ignored (only a lower-case h marks "
         "hexadecimal)"},
        {"ctrl B0 7 0:127", "1:1 error: `ctrl` has no control to belong to: this message and its bytes are dropped"},
        // controls without a look
        {"knob:\nlabel:\nknob 10 10",
         "3:1 error: `knob` has no look and cannot be seen or clicked: `label:` on line 2 cleared the knob "
         "definition (every section head and `page` clears them all)"},
        {"#a fader 1 1",
         "1:4 error: `fader` #a has no look and cannot be seen or clicked: no `fader:` section comes "
         "before it"},
        // pictures
        {"fader: bitmap \"track.bmp\"",
         "1:15 error: picture \"track.bmp\" is not found: looked for /no/such/folder/track.bmp"},
        {"knob: bitmap \"k.bmp\"",
         "1:14 warning: `bitmap` \"k.bmp\" has no definition here that takes it: the picture is not used"},
        // changed input
        {"page 25 \"P\"", "1:6 warning: there is no page 25 (pages are 1 to 20): the words after it go to page 20"},
        {"fader: fader defaultposition 1.7", "1:30 warning: `1.7` is beyond 0..1: the position becomes 1"},
        {"fader: fader \"title\n ctrl B0 7 0:127",
         "1:14 error: the quoted text is not closed: it runs to the end of the file and takes every word after it"},
        {"fader: fader \"Volume ctrl B0 7 0:127\nfader \"Pan\" ctrl B0 10 0:127",
         "1:14 error: the quoted text runs to the quote on line 2, column 7, which stands against the next word: a "
         "closing quote is probably missing here\n"
         "2:8 warning: unknown word `Pan\"` is ignored"},
        {"fader: fader 1 1 /* open\nctrl",
         "1:18 error: the block comment is not closed: everything after `/*` is a "
         "comment"},
        {"fader: multicontrol { fader ctrl B0 7 0:127",
         "1:8 warning: `multicontrol` is not closed with `}`: every control after it joins its group"},
        {"sequencer 300 2", "1:11 warning: a sequencer length is 1 to 256: 300 becomes 256"},
        {"fader: fader sysex F0 nibble12 0:FF F7",
         "1:23 warning: `nibble12` asks for 12 nibbles: a value is split "
         "into at most 8"},
        {"fader: fader gotopage 30", "1:23 warning: `gotopage 30` names no page (pages are 1 to 20)"},
    };
    // Each script must give exactly its expected lines and nothing more; streaming the script
    // names the failing case.
    for (const DiagnosticCase& c : cases)
        EXPECT_EQ(Joined(Diagnose(c.script)), std::string(c.expected) + "\n") << c.script;
}

TEST(Diagnostics, CorrectScriptsGetNone) {
    // These use forms a script may legally contain, among them a lower-case h slot written high to
    // low (`7fh:0`), a channel mark on the status byte, group braces, a meta message and both
    // comment styles.
    const char* scripts[] = {
        "fader: move ver 100\n#vol fader 10 10 ctrl B0[CHN] 7 0:127 defaultposition 0.5 default 64",
        ("button: plane 4 2\nbutton 0 0 sysex F0 41 10 42 12 40 00 7F 0:7F F7 rolandcrc4 on ctrl 90 60 127 off ctrl 80 "
         "60 0"),
        "knob: encoder knob 40 40 ctrl E0 twobyte 0:16383 sysex F0 43 10 nibble2 0:FF F7 korg",
        "xycontrol: area 0 0 100 100 xycontrol xaxis ctrl B0 1 0:127 yaxis ctrl B0 2 0:127",
        "list: selectlist ctrl C0 0 ctrl C0 1 table \"a\" \"b\"",
        "fader: color FF8000 text 1 2 font \"Sans\" 8 bold red center fader ctrl B0 7 7fh:0",
        "var: $a=1 $b=2 page 2 \"Two\" window 300 200 fader: multicontrol { fader fader sysex F0 0:7F 0:7F F7 }",
        "fader: fader meta FF 51 03 07 A1 20",
        "/* a comment */ fader: // a line comment\n fader",
    };
    for (const char* script : scripts) EXPECT_EQ(Joined(Diagnose(script)), "") << script;
}

TEST(Diagnostics, FullTablesAreToldOnce) {
    std::string script = "fader: fader sysex F0";
    // F0 and the first 511 zeros fill the 512 entries; the remaining 9 zeros and the closing F7
    // are refused.
    for (int i = 0; i < 520; ++i) script += " 00";
    script += " F7";
    const std::vector<std::string> lines = Diagnose(script);
    // Exactly two lines show that the overflow is reported once, not once for each of the ten
    // refused words.
    ASSERT_EQ(lines.size(), 2u) << Joined(lines);
    EXPECT_NE(lines[0].find("no closing F7"), std::string::npos);  // the cut took it
    EXPECT_NE(lines[1].find("error: the message is full (512 entries): `00` and everything after it"),
              std::string::npos);
}

// The script packs a misspelling, a slot beyond 127, a cleared definition, a byte after F7, a page
// beyond 20 and an open quote; reading it with and without a sink must build the same controls, so
// reporting can never change what is read.
TEST(Diagnostics, ReadingIsTheSameWithAndWithoutASink) {
    const std::string script =
        "fader: #vol fadr 10 10 ctrl B0 7 0:1277 defaultpos 0.5\nknob: label: knob 5 5 sysex F0 41 8F F7 40 "
        "page 25 \"x\" \"unclosed";
    DiagnosticSink sink;
    auto quiet = test::Read(script);
    auto told = test::Read(script, ScriptContext{"/mix/", {}, &sink});
    EXPECT_FALSE(sink.empty());
    ASSERT_EQ(quiet->items.size(), told->items.size());
    for (size_t i = 0; i < quiet->items.size(); ++i) {
        const Control& a = quiet->items[i];
        const Control& b = told->items[i];
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.title, b.title);
        ASSERT_EQ(a.messageCount, b.messageCount);
        for (int m = 0; m < a.messageCount; ++m) {
            EXPECT_EQ(a.messages[m].entryCount, b.messages[m].entryCount);
            for (int e = 0; e < a.messages[m].entryCount; ++e) {
                EXPECT_EQ(a.messages[m].entries[e].lo, b.messages[m].entries[e].lo);
                EXPECT_EQ(a.messages[m].entries[e].hi, b.messages[m].entries[e].hi);
            }
        }
    }
    // page 25 falls to the last page, index 19, and its name must match with and without the sink.
    EXPECT_EQ(quiet->pages[19].name, told->pages[19].name);
}

TEST(Diagnostics, NearestKeyword) {
    // A word gets a suggestion only when it is not itself a keyword and lies close enough to one;
    // far-off and short words get an empty string.
    EXPECT_EQ(NearestKeyword("fadr"), "fader");
    EXPECT_EQ(NearestKeyword("defualt"), "default");
    EXPECT_EQ(NearestKeyword("defaultpos"), "defaultposition");
    EXPECT_EQ(NearestKeyword("vbitmp"), "vbitmap");
    EXPECT_EQ(NearestKeyword("fader"), "");  // a keyword is not a mistake
    EXPECT_EQ(NearestKeyword("zzzzzzzz"), "");
    EXPECT_EQ(NearestKeyword("x1"), "");  // short words stay one edit from a keyword
}

}  // namespace
}  // namespace varnox
