/*
 * Tests ReadSnapshot, which parses snapshot text back into a document, and DumpMessages, which
 * pulls the midi entries out of such text. Mixer builds a fixed two-page document used by most
 * cases. The tests check a full write-and-read round trip and the parsing rules of single entries.
 * They also cover the rescaling of values whose saved range differs from the slot's, and a random
 * run confirming that any input leaves every value in range.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotReader.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

using test::Out;
using test::Template;
using test::TestDocument;

// Two pages, a channel-marked fader, a plain fader, an XY pad, a select list, a plane button
// and a variable.
struct Mixer : TestDocument {
    Control* marked;
    Control* plain;
    Control* pad;
    Control* list;
    Control* plane;
    Control* away;
    Mixer() {
        doc.channelMarkUsed = 1;
        doc.vars.push_back(Variable{"$v", 0});
        MessageTemplate m = Template("B0 07 0:7F");
        m.usesChannel = 1;
        marked = &Fader({m}, "#marked");
        plain = &Fader({Template("B0 08 0:7F")});
        MessageTemplate x = Template("B0 10 0:7F");
        x.axis = 1;
        MessageTemplate y = Template("B0 11 0:7F");
        y.axis = 2;
        pad = &Xy({x, y});
        list = &List({Template("C0 00"), Template("C0 01"), Template("C0 02")}, true);
        plane = &PlaneButton({Template("C0 00"), Template("C0 01"), Template("C0 02"), Template("C0 03"),
                              Template("C0 04"), Template("C0 05")});
        away = &Fader({Template("B0 09 0:7F")}, "#away");
        away->page = 1;
        Finish();
        AssembleAll(doc);
    }
};

TEST(ReadSnapshot, RoundTripRestoresValuesVariablesChannelsAndTheGlobalChannel) {
    Mixer m;
    for (int c = 0; c < 16; ++c) m.marked->channelValues[c] = 1000 * c + 7;
    m.doc.globalChannel = 4;
    // The shown value follows the global channel's stored channel value, so with channel index 4
    // it is 4007.
    m.marked->value = m.marked->channelValues[4];
    m.plain->value = 33333;
    m.pad->value = 100000;
    m.pad->value2 = 1;
    m.list->selected = 2;
    m.plane->cellCol = 1;
    m.plane->cellRow = 1;
    m.plane->value = 100000;
    m.away->value = 60000;
    m.doc.vars[0].value = 42;
    AssembleAll(m.doc);
    const std::string text = WriteSnapshot(m.doc, "", false, true);

    Mixer fresh;
    ReadSnapshot(fresh.doc, text);
    EXPECT_EQ(fresh.doc.globalChannel, 4);
    EXPECT_EQ(fresh.marked->channelValues, m.marked->channelValues);
    EXPECT_EQ(fresh.marked->value, 4007);
    // Channel index 4 makes the status B4, and 4007 × 128 / 100000 gives the data byte 5.
    EXPECT_EQ(Out(fresh.marked->messages[0]), "B4 07 05");
    EXPECT_EQ(fresh.plain->value, 33333);
    EXPECT_EQ(fresh.pad->value, 100000);
    EXPECT_EQ(fresh.pad->value2, 1);
    EXPECT_EQ(fresh.list->selected, 2);
    EXPECT_EQ(Out(fresh.list->messages[2]), "C0 02");
    EXPECT_EQ(fresh.plane->cellCol, 1);
    EXPECT_EQ(fresh.plane->cellRow, 1);
    EXPECT_EQ(fresh.doc.vars[0].value, 42);
    // A control on another page keeps its value.
    EXPECT_EQ(fresh.away->value, 0);
    // Writing the read document gives the same text as writing the source, so nothing is lost
    // either way.
    EXPECT_EQ(WriteSnapshot(fresh.doc, "", true, true), WriteSnapshot(m.doc, "", true, true));

    // On its own page, the same text now restores the control that was skipped before.
    fresh.doc.currentPage = 1;
    ReadSnapshot(fresh.doc, text);
    EXPECT_EQ(fresh.away->value, 60000);
}

TEST(ReadSnapshot, ReadsEntriesByTheirRules) {
    struct Case {
        const char* name;
        const char* text;
        int plainValue;
        int channel;  // expected global channel, 1-based as written
    } cases[] = {
        {"index selects the control", "@1 val=0.5", 50000, 1},
        {"capital keys are read", "@1 VAL=0.25", 25000, 1},
        {"a blank before = is not", "@1 val =0.25", 0, 1},
        {"empty val changes nothing", "@1 val=", 0, 1},
        {"not a number reads 0", "@1 val=0.5 val=x", 0, 1},
        {"clamped above", "@1 val=7", 100000, 1},
        {"clamped below", "@1 val=-0.5", 0, 1},
        {"huge numbers", "@1 val=1e999999", 100000, 1},
        {"index out of range goes nowhere", "@99 val=0.5 @-1 val=0.5", 0, 1},
        {"unknown id goes nowhere", "@1 #nothing val=0.5", 0, 1},
        {"comment hides the rest of the line", "@1 //val=0.5\r\nval=0.25", 25000, 1},
        {"quoted text is one token", "@1 \"val=0.5 \" val=0.125", 12500, 1},
        {"channel 0 gives channel 1", "globalmidichannel=0", 0, 1},
        {"channel 17 gives channel 16", "GlobalMidiChannel=17", 0, 16},
        {"channel not a number", "globalmidichannel=x", 0, 1},
        {"channel huge", "globalmidichannel=-99999999999", 0, 1},
    };
    // Index 1 is the plain fader, and a val of 0.5 becomes 50000. When a key repeats, the later
    // entry wins, so "val=x" after "val=0.5" leaves 0.
    for (const Case& c : cases) {
        Mixer m;
        ReadSnapshot(m.doc, c.text);
        EXPECT_EQ(m.plain->value, c.plainValue) << c.name;
        EXPECT_EQ(m.doc.globalChannel + 1, c.channel) << c.name;
    }
}

TEST(ReadSnapshot, FirstControlOfAnIdentifierTakesTheValues) {
    TestDocument t;
    Control& first = t.Fader({Template("B0 07 0:7F")}, "#same");
    Control& second = t.Fader({Template("B0 08 0:7F")}, "#same");
    // Channel keys count from 1: chn03 fills index 2 and ychn16 fills index 15 of the second axis.
    ReadSnapshot(t.doc, "#same val=1.0 chn03=0.5 ychn16=1");
    EXPECT_EQ(first.value, 100000);
    EXPECT_EQ(first.channelValues[2], 50000);
    EXPECT_EQ(first.channelValues2[15], 100000);
    EXPECT_EQ(second.value, 0);
    EXPECT_EQ(Out(first.messages[0]), "B0 07 7F");
}

TEST(ReadSnapshot, ChannelValuesOfOtherPagesAreReadAndTheirValuesKept) {
    Mixer m;
    m.away->value = 20000;
    m.away->rangeLo = 1;
    // On another page the value is kept, while the channel values are still read.
    ReadSnapshot(m.doc, "#away val=1.0 chn01=0.5 plane=3,3 minmax=0,1,2,3");
    EXPECT_EQ(m.away->value, 20000);
    EXPECT_EQ(m.away->channelValues[0], 50000);
}

TEST(ReadSnapshot, RescalesValuesWhoseRangesChanged) {
    struct Case {
        const char* name;
        const char* slot;
        const char* text;
        int expected;
    } cases[] = {
        // Written on 0..127 (0..128 after the raise) at MidiPort 64; the slot is now 0..63.
        {"range narrowed", "0:3F", "@0 val=0.5 minmax=0,128,0,0", 100000},
        {"range widened", "0:FF", "@0 val=0.5 minmax=0,128,0,0", 25098},
        {"same range", "0:7F", "@0 val=0.5 minmax=0,128,0,0", 50000},
        {"fewer than four numbers", "0:3F", "@0 val=0.5 minmax=0,128,0", 50000},
        // A bipolar slot keeps the MIDI value the position meant.
        {"bipolar range shifted", "-40:40", "@0 val=1.0 minmax=-64,63,0,0", 99219},
    };
    // Val 0.5 on the saved 0..128 range means MIDI 64. On 0..FF that is 64 / 255, giving 25098,
    // and on 0..3F it lies past the top, giving 100000. In the bipolar case, position 1.0 on
    // -64..63 means 63, which on -64..64 sits at 127 / 128, giving 99219.
    for (const Case& c : cases) {
        TestDocument t;
        Control& fader = t.Fader({Template(std::string("B0 07 ") + c.slot)});
        AssembleControl(t.doc, fader);
        ReadSnapshot(t.doc, c.text);
        EXPECT_EQ(fader.value, c.expected) << c.name;
    }
}

TEST(ReadSnapshot, SelectorPlaneShowsTheGlobalChannel) {
    TestDocument t;
    Control& selector = t.PlaneButton({Template("C0 00")});
    selector.channelSelector = 1;
    ReadSnapshot(t.doc, "globalmidichannel=7");
    EXPECT_EQ(selector.cellCol, 2);
    EXPECT_EQ(selector.cellRow, 1);
}

TEST(ReadSnapshot, AnyBytesEndInRange) {
    Mixer m;
    // A fixed seed makes every round's text the same from run to run.
    std::mt19937 random(1234);
    std::string text;
    const std::string pieces[] = {"val=",
                                  "yval=",
                                  "chn01=",
                                  "ychn16=",
                                  "minmax=",
                                  "plane=",
                                  "listindex=",
                                  "globalmidichannel=",
                                  "@",
                                  "#marked",
                                  "$v=",
                                  "//",
                                  "\"",
                                  ",",
                                  "9",
                                  "-",
                                  ".",
                                  "e",
                                  "\r\n",
                                  " ",
                                  "\x80",
                                  "\xff",
                                  std::string(1, '\0')};
    for (int round = 0; round < 200; ++round) {
        text.clear();
        // Sixty random pieces per round, mixing keys, numbers, quotes, comments, high bytes and
        // NUL.
        for (int i = 0; i < 60; ++i) text += pieces[random() % std::size(pieces)];
        ReadSnapshot(m.doc, text);
        for (const Control& item : m.doc.items) {
            ASSERT_GE(item.value, 0);
            ASSERT_LE(item.value, FullScale);
            ASSERT_GE(item.value2, 0);
            ASSERT_LE(item.value2, FullScale);
            for (int v : item.channelValues) ASSERT_TRUE(v >= 0 && v <= FullScale);
        }
        ASSERT_GE(m.doc.globalChannel, 0);
        ASSERT_LE(m.doc.globalChannel, 15);
        ASSERT_TRUE(m.doc.vars[0].value >= 0 && m.doc.vars[0].value <= FullScale);
    }
}

TEST(DumpMessages, SendsTheMidiEntriesInOrder) {
    const std::string text =
        "globalmidiChannel=1\r\n\r\n$volmidi=0.5 \r\n"
        "@0 \tval=0.0\t\tmidi=B0,07,40\r\n\t\t\tmidi=F0,0x41,7f,zz,,F7\r\n\tminmax=0,128,0,0\r\n\r\n"
        "@1 \tval=0.0\t\tgroup=1\r\n\t\t\tgroupdata=C0,01\r\n\t\t\tpole[0][0]=C0,02\r\n\t\t\tmidi= \r\n"
        "@2 \tval=0.0\t\tmidi=1FF,";
    // Only midi entries give messages, in order; group, groupdata and pole entries add none. Hex
    // may carry 0x or lower case, and "zz" and an empty field each give 00. A blank midi entry
    // gives no message, and 1FF comes out as FF.
    const auto messages = DumpMessages(text);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(test::Hex(messages[0].data(), messages[0].size()), "B0 07 40");
    EXPECT_EQ(test::Hex(messages[1].data(), messages[1].size()), "F0 41 7F 00 00 F7");
    EXPECT_EQ(test::Hex(messages[2].data(), messages[2].size()), "FF");
}

}  // namespace
}  // namespace varnox
