/*
 * Checks how the reader turns message keywords after a control word into MessageTemplate entries,
 * value slots, nibble splits, checksum and send conditions. Table cases are prefixed with `fader
 * `, and Entries renders the first message of the first control as decimal text for comparison.
 * Other tests check where a message lands: on the control, on its group, or nowhere. The last ones
 * cover the caps on entries and on nibble splits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadHelper.h"

namespace varnox {
namespace {

using test::Read;

// Entries of the first message of the first control, as "lo" or "lo:hi" in hexadecimal-free
// decimal form, to compare against a table.
std::string Entries(const MessageTemplate& message) {
    std::string text;
    for (int i = 0; i < message.entryCount; ++i) {
        if (i) text += ' ';
        text += std::to_string(message.entries[i].lo);
        // isSlot marks a lo:hi range, so only slot entries print a colon and an upper bound. For
        // example `0:127` prints as written, while a fixed `7` prints alone.
        if (message.isSlot[i]) text += ':' + std::to_string(message.entries[i].hi);
    }
    return text;
}

struct EntryCase {
    const char* script;  // after "fader "
    const char* entries;
};

TEST(MessageEntries, ReadByMessageKindAndEntryIndex) {
    // In sysex every entry is read as hexadecimal, so 41 gives 65. In ctrl and note only the first
    // entry is, so `ctrl 64 64` gives 100 then 64. A trailing lower-case h makes an entry
    // hexadecimal anywhere. An `i` or `int` prefix in either case reads decimal. Commas split one
    // token into several entries, and quoted text or unreadable pieces give 0. Only the low 16
    // bits are kept, so hexadecimal 10000 becomes 0.
    const EntryCase cases[] = {
        {"ctrl B0 7 0:127", "176 7 0:127"},
        {"ctrl 64 64", "100 64"},  // the first entry of a channel message is hexadecimal
        {"ctrl B0 7 7Fh", "176 7 127"},
        {"ctrl B0 7 7FH", "176 7 7"},  // only a lower-case h marks hexadecimal
        {"note 90 60 0:127", "144 60 0:127"},
        {"sysex F0 41 10 42 12 40 00 7F 0:7F F7", "240 65 16 66 18 64 0 127 0:127 247"},
        {"sysex F0,43,10,4C,08,00,0B,0:7F,F7", "240 67 16 76 8 0 11 0:127 247"},
        {"sysex F0 43 10 i100 F7", "240 67 16 100 247"},
        {"sysex int100", "100"},
        {"sysex iF", "15"},  // the decimal prefix does not apply to a letter
        {"ctrl i10 INT20 7fh", "10 20 127"},
        {"sysex 00,,7F", "0"},  // an empty piece ends the token
        {"sysex ,7F 01,", "1"},
        {"ctrl B0 7 \"text\"", "176 7 0"},
        {"ctrl B0 -1 -64:63", "176 -1 -64:63"},
        {"sysex 10000 -", "0 0"},  // low 16 bits; a sign without digits is 0
        {"sysex :7F 0:", "0:127 0"},
        {"ctrl B0 x1 .5", "176 0 0"},
        {"meta FF 2F 00", "255 47 0"},
    };
    for (const EntryCase& c : cases) {
        auto doc = Read(std::string("fader ") + c.script);
        // Each case must yield exactly one message, so a word wrongly read as a new message
        // keyword fails here.
        ASSERT_EQ(doc->items[0].messageCount, 1) << c.script;
        EXPECT_EQ(Entries(doc->items[0].messages[0]), c.entries) << c.script;
    }
}

TEST(MessageEntries, ChannelMarksAndVariables) {
    // [CHN] and %chn% mark usesChannel, while mixed-case [Chn] does not. `$vol=5` defines vol with
    // 5 on first sight, and the later `$vol=9` finds vol defined and leaves 5. `$x` adds a second
    // variable. A variable entry itself reads as lo 0.
    auto doc = Read("fader ctrl B0[CHN] 7 0:127 fader ctrl B0%chn% 7 fader ctrl B0[Chn] 7 $vol=5 sysex F0 $vol=9 $x");
    EXPECT_EQ(doc->items[0].messages[0].usesChannel, 1);
    EXPECT_EQ(doc->items[0].messages[0].entries[0].lo, 0xB0);
    EXPECT_EQ(doc->items[1].messages[0].usesChannel, 1);
    EXPECT_EQ(doc->items[2].messages[0].usesChannel, 0);  // only the six exact spellings
    EXPECT_EQ(doc->channelMarkUsed, 1);
    ASSERT_EQ(doc->varCount(), 2);  // a variable entry defines it only when new
    EXPECT_EQ(doc->vars[0].value, 5);
    EXPECT_EQ(doc->vars[1].name, "$x");
    EXPECT_EQ(doc->items[2].messages[1].entries[1].lo, 0);
}

TEST(MessageEntries, StandaloneChannelWordMarksASelectorNotAnEntry) {
    // `$CHN` as its own token sets the control's channelSelector and adds no entry, so the message
    // keeps only B0 and 7. channelMarkUsed stays 0.
    auto doc = Read("knob ctrl B0 $CHN 7");
    EXPECT_EQ(doc->items[0].channelSelector, 1);
    EXPECT_EQ(Entries(doc->items[0].messages[0]), "176 7");
    EXPECT_EQ(doc->channelMarkUsed, 0);
}

TEST(MessageWords, NibbleChecksumTwoByteKorgAndConditions) {
    // Sysex entries are F0, 00, 0:FF and 0:FF, indexed 0 to 3. `nibble2` splits the next entry, 2,
    // into 2 nibbles, and plain `nibble` splits entry 3 into 4. A digit after rolandcrc sets its
    // value, 4 here, and bare rolandcrc gives 7. `on` and `off` give sendWhen 1 and 2. `twobyte`
    // gives the next entry kind 2, and `korg` sets its flag.
    auto doc = Read(
        "button sysex F0 00 nibble2 0:FF nibble 0:FF F7 rolandcrc4 "
        "on ctrl E0 twobyte 0:16383 korg off ctrl B0 1 0:127 rolandcrc");
    const Control& b = doc->items[0];
    ASSERT_EQ(b.messageCount, 3);
    const MessageTemplate& sysex = b.messages[0];
    ASSERT_EQ(sysex.nibbleCount, 2);
    EXPECT_EQ(sysex.nibbles[0].entry, 2);
    EXPECT_EQ(sysex.nibbles[0].count, 2);
    EXPECT_EQ(sysex.nibbles[1].entry, 3);
    EXPECT_EQ(sysex.nibbles[1].count, 4);
    EXPECT_EQ(sysex.rolandCrc, 4);
    EXPECT_EQ(sysex.sendWhen, 0);
    const MessageTemplate& bend = b.messages[1];
    EXPECT_EQ(bend.entryKind[1], 2);
    EXPECT_EQ(bend.entryKind[0], 0);
    EXPECT_EQ(bend.korg, 1);
    EXPECT_EQ(bend.sendWhen, 1);
    EXPECT_EQ(b.messages[2].sendWhen, 2);
    EXPECT_EQ(b.messages[2].rolandCrc, 7);
}

TEST(MessageWords, OnAppliesToLaterTokensOfTheMessage) {
    // The choice made by `on` carries into the control's next message, while a new control word
    // resets it to 0.
    auto doc = Read("button ctrl B0 on 7 0:127 ctrl B0 8");
    EXPECT_EQ(doc->items[0].messages[0].sendWhen, 1);  // stored at each entry token
    EXPECT_EQ(doc->items[0].messages[1].sendWhen, 1);
    auto cleared = Read("button on fader ctrl B0 7");
    EXPECT_EQ(cleared->items[1].messages[0].sendWhen, 0);  // a control word clears the choice
}

TEST(MessageWords, AxisGoesToMessagesOfXyPads) {
    // xaxis and yaxis set axis 1 and 2 on an xy pad's messages. On a fader, yaxis leaves axis 0.
    auto doc =
        Read("xycontrol: xycontrol xaxis ctrl B0 1 0:127 yaxis ctrl B0 2 0:127 fader: fader yaxis ctrl B0 3 0:127");
    EXPECT_EQ(doc->items[0].messages[0].axis, 1);
    EXPECT_EQ(doc->items[0].messages[1].axis, 2);
    EXPECT_EQ(doc->items[1].messages[0].axis, 0);
}

TEST(MessageWords, MessagesNeedAControlOrAGroup) {
    // The leading ctrl has no control and reaches no record. Inside the braces the message goes to
    // the group, whose members are the two faders. The ctrl after `help` reaches neither fader nor
    // group.
    auto doc = Read("ctrl B0 7 0:127 fader: multicontrol { fader ctrl B0 7 0:127 fader } help ctrl B0 1");
    EXPECT_EQ(doc->items[0].messageCount, 0);  // inside a group the message goes to the group
    ASSERT_EQ(doc->groups.size(), 1u);
    EXPECT_EQ(doc->groups[0].messageCount, 1);
    EXPECT_EQ(Entries(doc->groups[0].messages[0]), "176 7 0:127");
    ASSERT_EQ(doc->groups[0].members.size(), 2u);
    EXPECT_EQ(doc->items[1].group, &doc->groups[0]);
    EXPECT_EQ(doc->items[1].messageCount, 0);
}

TEST(MessageLimits, EntriesStopAt512AndNibblesAt10) {
    // F0 plus 599 comma pieces already pass kMaxEntries, and the separate token `02` begins once
    // the message is full. Both entryCount and the entries vector stop at the cap.
    std::string many = "fader sysex F0";
    for (int i = 0; i < 599; ++i) many += ",01";
    many += " 02";  // the message is full at the start of this token
    auto doc = Read(many);
    EXPECT_EQ(doc->items[0].messages[0].entryCount, kMaxEntries);
    EXPECT_EQ(doc->items[0].messages[0].entries.size(), static_cast<size_t>(kMaxEntries));

    std::string nibbles = "fader sysex F0";
    // Eleven nibble2 words each precede one 0:FF entry, so entries total 1 + 11 + 1 = 13. Only
    // kMaxNibbles splits are kept, each pointing at entry i+1, and the last huge nibble adds none.
    // out is bounded by the entries plus the largest nibble expansion.
    for (int i = 0; i < 11; ++i) nibbles += " nibble2 0:FF";
    nibbles += " nibble999999999999 0:FF";
    auto n = Read(nibbles);
    const MessageTemplate& m = n->items[0].messages[0];
    EXPECT_EQ(m.nibbleCount, kMaxNibbles);
    EXPECT_EQ(m.entryCount, 13);
    for (int i = 0; i < m.nibbleCount; ++i) EXPECT_EQ(m.nibbles[i].entry, i + 1);
    EXPECT_LE(static_cast<int>(m.out.size()), 13 + kMaxNibbles * kMaxNibbleCount);
}

TEST(MessageLimits, HugeNibbleCountIsHeldToEightNibbles) {
    // nibble99 asks for 99 nibbles, and the count is held at kMaxNibbleCount.
    auto doc = Read("fader sysex F0 nibble99 0:FF F7");
    EXPECT_EQ(doc->items[0].messages[0].nibbles[0].count, kMaxNibbleCount);
}

}  // namespace
}  // namespace varnox
