/*
 * Tests how AssembleControl turns a control's position into the output bytes of its message
 * templates, and how the RoundValue helper rounds. Each test builds a TestDocument, adds a control
 * with templates parsed by Template, sets the position and flags, assembles, then compares the
 * bytes shown by Out or the range and slot values recorded on the control. The cases cover value
 * slots with the range raised by one, the packed encodings (korg, two-byte, nibbles), the Roland
 * checksum, the global channel, button conditions, select lists, fixed positions, XY axes and
 * groups whose members share one set of messages.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/RoundValue.h"
#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"

namespace varnox {
namespace {

using test::Out;
using test::Template;
using test::TestDocument;

// Halves round away from zero, so -2.5 gives -3. Results saturate at ±2147483647, so
// -2147483648.0f also gives -2147483647, and NaN gives 0.
TEST(RoundValue, RoundsHalfAwayFromZeroAndSaturates) {
    struct Case {
        float x;
        int expected;
    } cases[] = {
        {0.0f, 0},
        {0.49f, 0},
        {-0.49f, 0},
        {0.5f, 1},
        {-0.5f, -1},
        {1.5f, 2},
        {-1.5f, -2},
        {2.4999f, 2},
        {63.5f, 64},
        {126.999f, 127},
        {-2.5f, -3},
        {1e10f, 2147483647},
        {2147483648.0f, 2147483647},
        {-2147483648.0f, -2147483647},
        {-1e10f, -2147483647},
        {std::numeric_limits<float>::infinity(), 2147483647},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundValue(c.x), c.expected) << c.x;
}

// One value-slot case: the template text, the position (0..100000), the inverse flag, and the
// expected bytes as spaced hex.
struct SlotCase {
    const char* name;
    const char* text;
    int value;
    bool inverse;
    const char* expected;
};

// One fader, one message: the value slot with every plain mapping rule.
TEST(AssembleControl, MapsThePositionIntoTheSlot) {
    // Worked example: 0:7F after the raise spans 128, so 50000 gives 64 (0x40) and 100000 gives
    // 128, clamped to 7F. 99218 gives 126.999, which rounds to 7F. With no raise, 50000 on 0:7F
    // gives 63.5, which rounds to 64. Inverse 25000 maps like 75000, which gives 96 (0x60).
    const SlotCase cases[] = {
        {"half of 0:127 after the raise", "B0 07 0:7F", 50000, false, "B0 07 40"},
        {"top bin clamps 128 to 127", "B0 07 0:7F", 100000, false, "B0 07 7F"},
        {"bottom", "B0 07 0:7F", 0, false, "B0 07 00"},
        {"just under the top bin", "B0 07 0:7F", 99218, false, "B0 07 7F"},
        {"first entry gets no raise", "0:7F", 50000, false, "40"},
        {"first entry top", "0:7F", 100000, false, "7F"},
        {"swapped bounds run reversed", "B0 07 7F:0", 100000, false, "B0 07 00"},
        {"swapped bounds at zero", "B0 07 7F:0", 0, false, "B0 07 7F"},
        {"swapped and inverse run forward", "B0 07 7F:0", 100000, true, "B0 07 7F"},
        {"inverse", "B0 07 0:7F", 25000, true, "B0 07 60"},
        {"bipolar slot clamps -1 to 0", "B0 07 -40:3F", 50000, false, "B0 07 00"},
        {"degenerate slot sends its bound", "B0 07 5:5", 70000, false, "B0 07 05"},
        {"output above 127 is clamped", "B0 0:FF", 100000, false, "B0 7F"},
        {"constants keep their low byte", "F0 1F7 F7", 0, false, "F0 F7 F7"},
    };
    for (const SlotCase& c : cases) {
        TestDocument t;
        Control& fader = t.Fader({Template(c.text)});
        fader.value = c.value;
        fader.inverse = c.inverse;
        AssembleControl(t.doc, fader);
        EXPECT_EQ(Out(fader.messages[0]), c.expected) << c.name;
    }
}

// The two messages hold three slots in all. The last two slot outputs are the second message's
// 0:3F and 0:7F slots.
TEST(AssembleControl, RecordsRangesAndTheLastTwoSlotOutputs) {
    TestDocument t;
    Control& fader = t.Fader({Template("B0 07 0:7F"), Template("B0 0:3F 0:7F")});
    fader.value = 100000;
    AssembleControl(t.doc, fader);
    EXPECT_EQ(fader.rangeLo, 0);
    EXPECT_EQ(fader.rangeHi, 128);
    // The raised slot's 128 is recorded as 127; the earlier 0:3F slot gave 63.
    EXPECT_EQ(fader.lastSlotValue, 127);
    // rangeLo and rangeHi come from the last slot assembled, with its top raised to 128.
    EXPECT_EQ(fader.prevSlotValue, 63);
}

// twoByteEntry marks that entry index with kind 2. nibbleEntry and nibbleCount are passed to
// AddNibble. Resize is called after these changes, since they can lengthen the output.
TEST(AssembleControl, PacksSlotsWithKorgTwoByteAndNibbles) {
    struct Case {
        const char* name;
        const char* text;
        int value;
        bool korg;
        int twoByteEntry;  // -1: none
        int nibbleEntry, nibbleCount;
        const char* expected;
    } cases[] = {
        {"korg splits a negative output as 14 bits", "B0 -40:3F", 50000, true, -1, -1, 0, "B0 7F 7F"},
        {"korg on a positive output", "F0 0:3FFF F7", 100000, true, -1, -1, 0, "F0 7F 7F F7"},
        {"twobyte top", "E0 0:3FFF", 100000, false, 1, -1, 0, "E0 7F 7F"},
        {"twobyte middle", "E0 0:3FFF", 50000, false, 1, -1, 0, "E0 00 40"},
        {"twobyte clamps only at 16383", "E0 0:7FFF", 100000, false, 1, -1, 0, "E0 7F 7F"},
        {"nibble 4 of 0x1A3", "F0 0:1A3 F7", 100000, false, -1, 1, 4, "F0 00 01 0A 03 F7"},
        {"nibble 2 of a constant", "F0 5A F7", 0, false, -1, 1, 2, "F0 05 0A F7"},
        {"korg then nibble from the last written byte", "F0 0:3FFF F7", 100000, true, -1, 1, 2, "F0 7F 0F 0F F7"},
        // The top bin of a 0..127 slot is 127 in every encoding, as it is in the plain byte.
        {"korg at the top of 0:127", "B0 0:7F", 100000, true, -1, -1, 0, "B0 7F 00"},
        {"twobyte at the top of 0:127", "B0 0:7F", 99700, false, 1, -1, 0, "B0 7F 00"},
        {"nibble at the top of 0:127", "F0 00 0:7F F7", 100000, false, -1, 2, 2, "F0 00 07 0F F7"},
        {"twobyte just below the top bin", "B0 0:7F", 99218, false, 1, -1, 0, "B0 7F 00"},
    };
    // Worked examples: twobyte 8192 (0x2000) is sent low seven bits first as 00 40. Nibble 4 of
    // 0x1A3 is 00 01 0A 03, high nibble first. The korg-then-nibble case turns the last written
    // byte 7F into 0F 0F. A korg -1 sent as 14 bits is 0x3FFF, which gives 7F 7F.
    for (const auto& c : cases) {
        TestDocument t;
        MessageTemplate message = Template(c.text);
        message.korg = c.korg;
        if (c.twoByteEntry >= 0) message.entryKind[c.twoByteEntry] = 2;
        if (c.nibbleEntry >= 0) test::AddNibble(message, c.nibbleEntry, c.nibbleCount);
        test::Resize(message);
        Control& fader = t.Fader({message});
        fader.value = c.value;
        AssembleControl(t.doc, fader);
        EXPECT_EQ(Out(fader.messages[0]), c.expected) << c.name;
    }
}

// The checksum is 128 minus the sum mod 128 of the rolandCrc bytes before the last byte, and it is
// inserted before that last byte. First message: 40+00+7F+00 = 0xBF, and 0xBF mod 128 = 63, so
// 128-63 gives 0x41. With the slot at 40 the sum is 0xFF, which gives 01.
TEST(AssembleControl, PutsTheRolandChecksumBeforeTheLastByte) {
    TestDocument t;
    MessageTemplate message = Template("F0 41 10 42 12 40 00 7F 00 F7");
    message.rolandCrc = 4;
    test::Resize(message);
    MessageTemplate withSlot = Template("F0 41 10 42 12 40 00 7F 0:7F F7");
    withSlot.rolandCrc = 4;
    test::Resize(withSlot);
    MessageTemplate longSum = Template("41 F7");
    longSum.rolandCrc = 20;  // more bytes than exist: only those present are summed
    test::Resize(longSum);
    Control& fader = t.Fader({message, withSlot, longSum});
    fader.value = 50000;
    AssembleControl(t.doc, fader);
    EXPECT_EQ(Out(fader.messages[0]), "F0 41 10 42 12 40 00 7F 00 41 F7");
    EXPECT_EQ(Out(fader.messages[1]), "F0 41 10 42 12 40 00 7F 40 01 F7");
    // Only 0x41 is summed, so 128-65 gives 0x3F.
    EXPECT_EQ(Out(fader.messages[2]), "41 3F F7");
}

// The channel goes into the low nibble of the status byte only when both the template is marked
// and the document has channelMarkUsed. B3 is rewritten as B5 as well, and an F0 message is left
// as it is.
TEST(AssembleControl, PutsTheGlobalChannelIntoMarkedChannelMessages) {
    struct Case {
        const char* text;
        bool marked;
        bool markUsed;
        const char* expected;
    } cases[] = {
        {"B0 07 0:7F", true, true, "B5 07 40"},       {"B3 07 0:7F", true, true, "B5 07 40"},
        {"B0 07 0:7F", false, true, "B0 07 40"},      {"B0 07 0:7F", true, false, "B0 07 40"},
        {"F0 07 0:7F F7", true, true, "F0 07 40 F7"},
    };
    for (const auto& c : cases) {
        TestDocument t;
        t.doc.globalChannel = 5;
        t.doc.channelMarkUsed = c.markUsed;
        MessageTemplate message = Template(c.text);
        message.usesChannel = c.marked;
        Control& fader = t.Fader({message});
        fader.value = 50000;
        AssembleControl(t.doc, fader);
        EXPECT_EQ(Out(fader.messages[0]), c.expected) << c.text;
    }
}

// sendWhen 1 sends only at the on position (100000) and 2 only at the off position (0). A
// suppressed message has outLength 0.
TEST(AssembleControl, ButtonConditionsSuppressTheirMessages) {
    TestDocument t;
    MessageTemplate always = Template("90 3C 0:7F");
    MessageTemplate on = Template("B0 01 7F");
    on.sendWhen = 1;
    MessageTemplate off = Template("B0 02 7F");
    off.sendWhen = 2;
    Control& button = t.Button({always, on, off});
    button.value = 0;
    AssembleControl(t.doc, button);
    EXPECT_EQ(Out(button.messages[0]), "90 3C 00");
    EXPECT_EQ(button.messages[1].outLength, 0);
    EXPECT_EQ(Out(button.messages[2]), "B0 02 7F");
    button.value = 100000;
    AssembleControl(t.doc, button);
    EXPECT_EQ(Out(button.messages[1]), "B0 01 7F");
    EXPECT_EQ(button.messages[2].outLength, 0);

    // Conditions belong to buttons only.
    Control& fader = t.Fader({on});
    // A fader ignores sendWhen, so the on-only template is sent at position 0.
    fader.value = 0;
    AssembleControl(t.doc, fader);
    EXPECT_EQ(Out(fader.messages[0]), "B0 01 7F");
}

// Only the selected index is built. The other messages keep outLength 0.
TEST(AssembleControl, SelectListBuildsOnlyItsSelectedMessage) {
    TestDocument t;
    Control& list = t.List({Template("C0 01"), Template("C0 02"), Template("C0 03")}, true);
    list.selected = 1;
    AssembleControl(t.doc, list);
    EXPECT_EQ(list.messages[0].outLength, 0);
    EXPECT_EQ(Out(list.messages[1]), "C0 02");
    EXPECT_EQ(list.messages[2].outLength, 0);
}

// The fixed position overwrites value before assembly. 25000 on the raised 0:7F slot gives 32
// (0x20).
TEST(AssembleControl, FixedPositionWins) {
    TestDocument t;
    Control& fader = t.Fader({Template("B0 07 0:7F")});
    fader.hasFixedValue = 1;
    fader.fixedValue = 25000;
    fader.value = 90000;
    AssembleControl(t.doc, fader);
    EXPECT_EQ(fader.value, 25000);
    EXPECT_EQ(Out(fader.messages[0]), "B0 07 20");
}

// Axis 1 follows value and axis 2 follows value2. Y on 0:3F at 50000 gives 32 (0x20). A slot with
// no axis sends its lower bound.
TEST(AssembleControl, XyPadSlotsFollowTheirAxis) {
    TestDocument t;
    MessageTemplate x = Template("B0 10 0:7F");
    x.axis = 1;
    MessageTemplate y = Template("B0 11 0:3F");
    y.axis = 2;
    MessageTemplate none = Template("B0 12 10:7F");
    Control& pad = t.Xy({x, y, none});
    pad.value = 100000;
    pad.value2 = 50000;
    AssembleControl(t.doc, pad);
    EXPECT_EQ(Out(pad.messages[0]), "B0 10 7F");
    EXPECT_EQ(Out(pad.messages[1]), "B0 11 20");
    EXPECT_EQ(Out(pad.messages[2]), "B0 12 10");  // no axis: the lower bound
    // The Y range is recorded as written, 0x3F, while the X range shows the raised top of 128.
    EXPECT_EQ(pad.rangeLo2, 0);
    EXPECT_EQ(pad.rangeHi2, 0x3F);
    EXPECT_EQ(pad.rangeLo, 0x10);  // the last slot assembled
    EXPECT_EQ(pad.rangeHi, 128);
}

// With no messages nothing is assembled: the fixed position is not applied and the recorded range
// stays at 77.
TEST(AssembleControl, ControlWithoutMessagesIsLeftAlone) {
    TestDocument t;
    Control& fader = t.Fader();
    fader.hasFixedValue = 1;
    fader.fixedValue = 100;
    fader.rangeHi = 77;
    AssembleControl(t.doc, fader);
    EXPECT_EQ(fader.value, 0);
    EXPECT_EQ(fader.rangeHi, 77);
}

// Slots are filled in table order across both messages: a, then b, then c, then nothing.
// Assembling any one member builds the whole group's messages.
TEST(AssembleGroup, SlotsTakeTheMembersInTableOrderAcrossMessages) {
    TestDocument t;
    ControlGroup& group = t.Group({Template("F0 0:7F 0:7F F7"), Template("B0 07 0:7F 0:7F")});
    Control& a = t.Fader();
    Control& b = t.Fader();
    Control& c = t.Fader();
    for (Control* member : {&a, &b, &c}) member->group = &group;
    t.Finish();
    a.value = 100000;
    b.value = 50000;
    c.value = 0;
    c.inverse = 1;
    AssembleControl(t.doc, b);
    EXPECT_EQ(Out(group.messages[0]), "F0 7F 40 F7");
    // The third member takes the first slot of the second message; the fourth slot has no
    // member left and sends its lower bound.
    EXPECT_EQ(Out(group.messages[1]), "B0 07 7F 00");
    EXPECT_EQ(a.lastSlotValue, 127);
    EXPECT_EQ(b.lastSlotValue, 64);
    // A member's previous slot value is the slot before its own in the group, here a's 127.
    EXPECT_EQ(b.prevSlotValue, 127);
    EXPECT_EQ(c.rangeHi, 128);
}

// The korg flag is not applied inside a group, so a at 50000 gets the plain clamped 00. Member b's
// fixed position 100000 sends 7F and is written back to b's value.
TEST(AssembleGroup, NoKorgInsideGroupsAndFixedMembersWin) {
    TestDocument t;
    MessageTemplate message = Template("B0 -40:3F 0:7F");
    message.korg = 1;
    test::Resize(message);
    ControlGroup& group = t.Group({message});
    Control& a = t.Fader();
    Control& b = t.Fader();
    a.group = b.group = &group;
    t.Finish();
    a.value = 50000;
    b.hasFixedValue = 1;
    b.fixedValue = 100000;
    AssembleControl(t.doc, a);
    EXPECT_EQ(Out(group.messages[0]), "B0 00 7F");
    EXPECT_EQ(b.value, 100000);
}

// Channel 2 turns 90 into 92. The on-only condition still suppresses the group message when the
// button is off.
TEST(AssembleGroup, ChannelAndButtonConditionInsideGroups) {
    TestDocument t;
    t.doc.channelMarkUsed = 1;
    t.doc.globalChannel = 2;
    MessageTemplate message = Template("90 3C 0:7F");
    message.usesChannel = 1;
    message.sendWhen = 1;
    ControlGroup& group = t.Group({message});
    Control& button = t.Button();
    button.group = &group;
    t.Finish();
    button.value = 100000;
    AssembleControl(t.doc, button);
    EXPECT_EQ(Out(group.messages[0]), "92 3C 7F");
    button.value = 0;
    AssembleControl(t.doc, button);
    EXPECT_EQ(group.messages[0].outLength, 0);
}

// The template asks for korg and two-byte output into a hand-sized two-byte buffer. outLength
// stays at the buffer's size rather than going past it.
TEST(AssembleControl, EncodingsBeyondTheBufferAreDroppedNotWritten) {
    TestDocument t;
    MessageTemplate message = Template("F0 0:3FFF F7");
    message.korg = 1;
    message.entryKind[1] = 2;
    message.out.assign(2, 0);  // a buffer sized too small by hand
    Control& fader = t.Fader({message});
    fader.value = 100000;
    AssembleControl(t.doc, fader);
    EXPECT_EQ(fader.messages[0].outLength, 2);
}

}  // namespace
}  // namespace varnox
