/*
 * Checks the snapshot text that WriteSnapshot builds from a test document, and FormatValue, which
 * prints values as fractions of a full scale of 100000. Each test builds controls with
 * TestDocument and assembles their messages with AssembleControl or AssembleAll, since the midi
 * bytes written come from the assembled messages. It then compares the exact text, whose lines end
 * in CR LF and whose blocks end with an empty line. The cases cover the header, name and variable
 * lines, per-channel lines, XY, list, plane and radio blocks, shared groups and the controls left
 * out.
 */
#include <gtest/gtest.h>

#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox {
namespace {

using test::Template;
using test::TestDocument;

// Zero and full scale print with one decimal and every other value with five digits after "0.", so
// 7 gives 0.00007 and 50000 gives 0.50000.
TEST(FormatValue, WritesFractionsOfFullScale) {
    const std::pair<int, const char*> cases[] = {
        {0, "0.0"}, {100000, "1.0"}, {1, "0.00001"}, {7, "0.00007"}, {50000, "0.50000"}, {99999, "0.99999"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatValue(value), text);
}

TEST(WriteSnapshot, WritesAFaderBlock) {
    TestDocument t;
    Control& fader = t.Fader({Template("B0 07 0:7F")}, "#vol");
    fader.value = 50000;
    // The id given to Fader becomes the "#vol" heading, and 50000 on a 0:7F range assembles to the
    // byte 40, half of 128.
    AssembleControl(t.doc, fader);
    // The header writes the stored channel plus one, so the default reads 1, and an empty name
    // writes no name line.
    EXPECT_EQ(WriteSnapshot(t.doc, "", false, true),
              "globalmidiChannel=1\r\n\r\n"
              "#vol \tval=0.50000\t\tmidi=B0,07,40\r\n\tminmax=0,128,0,0\r\n\r\n");
}

TEST(WriteSnapshot, WritesNameVariablesAndIndexesOfControlsWithoutId) {
    TestDocument t;
    // Stored channel 15 is written as 16.
    t.doc.globalChannel = 15;
    // Each variable prints as name=value followed by a space, so 100000 gives 1.0 and 1 gives
    // 0.00001.
    t.doc.vars.push_back(Variable{"$a", 100000});
    t.doc.vars.push_back(Variable{"$B", 1});
    // This fader is never assembled, so its block has no midi line and a minmax of zeros, unlike
    // the assembled ones.
    t.Fader({Template("B0 07 0:7F")}, "#x");
    // A control without id is headed by @ and its index in the document's items, here 1, and each
    // of its two messages gets its own midi line.
    Control& second = t.Fader({Template("B0 08 0:7F"), Template("B0 09 0:7F")});
    second.value = 100000;
    AssembleControl(t.doc, second);
    EXPECT_EQ(WriteSnapshot(t.doc, "My sound", false, true),
              "globalmidiChannel=16\r\n\r\n"
              "name=\"My sound\"\r\n\r\n"
              "$a=1.0 \r\n"
              "$B=0.00001 \r\n"
              "#x \tval=0.0\t\t\r\n\tminmax=0,0,0,0\r\n\r\n"
              "@1 \tval=1.0\t\tmidi=B0,08,7F\r\n\t\t\tmidi=B0,09,7F\r\n\tminmax=0,128,0,0\r\n\r\n");
}

TEST(WriteSnapshot, ChannelDependentControlWritesEachChannel) {
    TestDocument t;
    // With the document marking channel use and the template using the channel, the control writes
    // one chn line per MIDI channel, each with its own stored value and its message assembled on
    // that channel.
    t.doc.channelMarkUsed = 1;
    t.doc.globalChannel = 2;
    MessageTemplate marked = Template("B0 07 0:7F");
    marked.usesChannel = 1;
    Control& fader = t.Fader({marked}, "#ch");
    // Channel c holds c × 6250, so channel 2 holds 12500, written 0.12500, and channel 15 holds
    // 93750, whose 0:7F byte is 93750 × 128 / 100000 = 120, hex 78.
    for (int c = 0; c < 16; ++c) fader.channelValues[c] = c * 6250;
    fader.value = fader.channelValues[2];
    AssembleControl(t.doc, fader);
    const std::string text = WriteSnapshot(t.doc, "", false, true);
    std::string expected = "globalmidiChannel=3\r\n\r\n#ch \tval=0.12500\t\t\r\n\tminmax=0,128,0,0";
    const char* bytes[16] = {"00", "08", "10", "18", "20", "28", "30", "38",
                             "40", "48", "50", "58", "60", "68", "70", "78"};
    for (int c = 0; c < 16; ++c) {
        char line[64];
        // Channel numbers print from 01, and the status byte's low nibble is the channel index, so
        // the statuses run from B0 to BF.
        std::snprintf(line, sizeof line, "\r\n\tchn%02i=%s \tmidi=B%X,07,%s", c + 1, FormatValue(c * 6250).c_str(), c,
                      bytes[c]);
        expected += line;
    }
    expected += "\r\n\r\n";
    EXPECT_EQ(text, expected);
    // The control is left as it was, assembled for its own value and channel.
    EXPECT_EQ(t.doc.globalChannel, 2);
    EXPECT_EQ(fader.value, 12500);
    // 12500 scaled to 0..128 is 16, so the message assembled for channel 2 ends in 10 on status
    // B2.
    EXPECT_EQ(test::Out(fader.messages[0]), "B2 07 10");
}

TEST(WriteSnapshot, XyPadListAndPlaneButtonBlocks) {
    TestDocument t;
    MessageTemplate x = Template("B0 10 0:7F");
    // Axis 1 templates follow value and axis 2 templates follow value2, so the pad writes a Yval
    // line and a minmax holding both ranges.
    x.axis = 1;
    MessageTemplate y = Template("B0 11 0:7F");
    y.axis = 2;
    Control& pad = t.Xy({x, y});
    pad.value = 100000;
    pad.value2 = 50000;
    Control& list = t.List({Template("C0 00"), Template("C0 01")}, true);
    // Only the selected entry's message is written as midi, with listIndex giving its position,
    // while val stays 0.0.
    list.selected = 1;
    std::vector<MessageTemplate> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Template("C1 " + std::to_string(i)));
    Control& plane = t.PlaneButton(cells);
    plane.value = 100000;
    plane.cellCol = 0;
    // The five cells are written as pole[column][row] in order, four in row 0 and the fifth at
    // [0][1], and the midi line repeats the cell chosen by cellCol 0 and cellRow 1.
    plane.cellRow = 1;
    // With the variables cleared, no variable lines appear between the header and the first block.
    t.doc.vars.clear();
    t.Finish();
    AssembleAll(t.doc);
    EXPECT_EQ(WriteSnapshot(t.doc, "", false, true),
              "globalmidiChannel=1\r\n\r\n"
              "@0 \tval=1.0\t\t\r\n\tYval=0.50000 \tmidi=B0,10,7F\r\n\t\t\tmidi=B0,11,40"
              "\r\n\tminmax=0,128,0,128\r\n\r\n"
              "@1 \tval=0.0\t\t\r\n\t\t\tmidi=C0,01\r\n\tminmax=0,0,0,0\r\n\tlistIndex=1\r\n\r\n"
              "@2 \tval=1.0\t\tplane=0,1"
              "\r\n\t\t\tpole[0][0]=C1,00\r\n\t\t\tpole[1][0]=C1,01\r\n\t\t\tpole[2][0]=C1,02"
              "\r\n\t\t\tpole[3][0]=C1,03\r\n\t\t\tpole[0][1]=C1,04"
              "\r\n\t\t\tmidi=C1,04\r\n\tminmax=0,0,0,0\r\n\r\n");
}

TEST(WriteSnapshot, RadioGroupMembersThatAreOffWriteGroupData) {
    TestDocument t;
    for (int i = 0; i < 3; ++i) {
        Control& button = t.Button({Template("C0 " + std::to_string(i))});
        button.radioGroup = 4;
        // Only member 1 is on, so members 0 and 2 write their bytes as groupdata instead of midi,
        // and every block carries group=4.
        button.value = i == 1 ? 100000 : 0;
        AssembleControl(t.doc, button);
    }
    EXPECT_EQ(WriteSnapshot(t.doc, "", false, false),
              "globalmidiChannel=1\r\n\r\n"
              "@0 \tval=0.0\t\tgroup=4\r\n\t\t\tgroupdata=C0,00\r\n\tminmax=0,0,0,0\r\n\r\n"
              "@1 \tval=1.0\t\tgroup=4\r\n\t\t\tmidi=C0,01\r\n\tminmax=0,0,0,0\r\n\r\n"
              "@2 \tval=0.0\t\tgroup=4\r\n\t\t\tgroupdata=C0,02\r\n\tminmax=0,0,0,0\r\n\r\n");
}

TEST(WriteSnapshot, MulticontrolGroupIsWrittenOnceUnderItsFirstMember) {
    TestDocument t;
    ControlGroup& group = t.Group({Template("B0 07 0:7F"), Template("B0 08 0:7F")});
    Control& a = t.Fader();
    Control& b = t.Fader();
    // Both faders share one group that holds the two templates, so the first member's block, @0,
    // writes both messages and @1 writes none.
    a.group = b.group = &group;
    t.Finish();
    a.value = 100000;
    // Only a is assembled, at full scale, so the first template gives 7F and the second gives 00.
    AssembleControl(t.doc, a);
    const std::string expected =
        "globalmidiChannel=1\r\n\r\n"
        "@0 \tval=1.0\t\tmidi=B0,07,7F\r\n\t\t\tmidi=B0,08,00\r\n\tminmax=0,128,0,0\r\n\r\n"
        "@1 \tval=0.0\t\t\r\n\tminmax=0,128,0,0\r\n\r\n";
    EXPECT_EQ(WriteSnapshot(t.doc, "", false, true), expected);
    // Every write starts with the marks of all groups cleared.
    EXPECT_EQ(WriteSnapshot(t.doc, "", false, true), expected);
}

TEST(WriteSnapshot, SkipsLabelsSequencerControlsOneStateBytesAndOtherPages) {
    TestDocument t;
    Control label;
    label.label = t.label;
    t.Add(std::move(label));
    Control& stop = t.Button({Template("FC")});
    stop.seqNumber = 1;
    stop.seqCommand = 1;
    Control& track = t.Button({Template("90 3C 7F")});
    track.seqNumber = 1;
    Control& tempo = t.Fader({Template("B0 07 0:7F")});
    tempo.seqNumber = 1;
    tempo.seqCommand = 4;
    ButtonLook& oneState = t.doc.buttonDefs.emplace_back();
    oneState.oneState = 1;
    Control& once = t.Button({Template("FA")});
    once.button = &oneState;
    Control& away = t.Fader({Template("B0 09 0:7F")});
    away.page = 3;
    t.Finish();
    AssembleAll(t.doc);
    const std::string all = WriteSnapshot(t.doc, "", false, true);
    // In this text the label at @0 and the control with seqCommand 1 at @1 are left out, while @2
    // to @5 are all written.
    EXPECT_EQ(all.find("@0 "), std::string::npos);
    EXPECT_EQ(all.find("@1 "), std::string::npos);
    EXPECT_NE(all.find("@2 \tval=0.0\t\tmidi=90,3C,7F"), std::string::npos);
    EXPECT_NE(all.find("@3 "), std::string::npos);
    // The one-state button writes no midi line for its FA byte.
    EXPECT_NE(all.find("@4 \tval=0.0\t\t\r\n\tminmax"), std::string::npos);
    EXPECT_NE(all.find("@5 "), std::string::npos);

    const std::string dump = WriteSnapshot(t.doc, "", true, false);
    // With the third argument true and the fourth false, only @4 remains: the track button, the
    // tempo fader and the fader on page 3 are dropped as well.
    EXPECT_EQ(dump, "globalmidiChannel=1\r\n\r\n@4 \tval=0.0\t\t\r\n\tminmax=0,0,0,0\r\n\r\n");
}

}  // namespace
}  // namespace varnox
