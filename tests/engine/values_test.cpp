/*
 * Tests the engine's handling of control values, which are kept on a 0..100000 scale and converted
 * to and from MIDI units of a slot. It covers quantizing and stepping, putting a page to its
 * defaults with ApplyDefaults, and the per-channel value store shared by ChannelChosen and
 * StoreChannelValues. Each test builds controls on a TestDocument, calls one engine function, and
 * checks the control fields or the assembled bytes.
 */
#include <gtest/gtest.h>

#include "engine/Assemble.h"
#include "engine/Channel.h"
#include "engine/Defaults.h"
#include "engine/EngineTestSupport.h"
#include "engine/Stepping.h"

namespace varnox {
namespace {

using test::Out;
using test::RecordingSink;
using test::Template;
using test::TestDocument;

// Each case converts the value to slot units, snaps down to a multiple of the step, and converts
// back. A zero step or an empty range leaves the value unchanged.
TEST(QuantizeToStep, SnapsToMultiplesOfTheStepInMidiUnits) {
    struct Case {
        int lo, hi, step, value, expected;
    } cases[] = {
        {0, 128, 16, 50000, 50000},    // 64 is a multiple of 16
        {0, 128, 16, 55000, 50000},    // 70.4 -> 70 -> 4.375 -> 4 -> 64
        {0, 128, 0, 55000, 55000},     // no step
        {5, 5, 16, 55000, 55000},      // empty range
        {-64, 64, 32, 80000, 75000},   // around zero: (30000 * 128 / 1e5 = 38.4) -> 38 -> 1 -> 32
        {0, 128, 100, 100000, 78125},  // 128 / 100 -> 1 -> 100 -> 78125
    };
    for (const auto& c : cases) {
        Control item;
        item.rangeLo = c.lo;
        item.rangeHi = c.hi;
        item.step = c.step;
        item.value = c.value;
        QuantizeToStep(item);
        EXPECT_EQ(item.value, c.expected) << c.lo << ".." << c.hi << " step " << c.step << " at " << c.value;
    }
}

// On 0..128 one unit is 781.25. Going from 64 to 65 gives 65·100000/128 = 50781.25, kept as 50781,
// and 63 gives 49218.75, kept as 49219. Past either end the value clamps to 0 or 100000. A list
// stops at 127, which is 99219.
TEST(StepValueBy, MovesByMidiUnitsAndClamps) {
    struct Case {
        bool list;
        int lo, hi, value, delta, expected;
    } cases[] = {
        {false, 0, 128, 50000, 1, 50781},  // 64 -> 65
        {false, 0, 128, 50000, -1, 49219}, {false, 0, 128, 100, -5, 0},
        {false, 0, 128, 99000, 5, 100000}, {true, 0, 128, 99000, 1, 99219},  // a list never selects the hidden 128
        {true, 0, 128, 50000, 1, 50781},   {false, 3, 3, 50000, 1, 50000},   // no range: nothing
    };
    TestDocument t;
    for (const auto& c : cases) {
        Control item;
        if (c.list) item.list = t.list;
        item.rangeLo = c.lo;
        item.rangeHi = c.hi;
        item.value = c.value;
        item.value2 = c.value;
        item.rangeLo2 = c.lo;
        item.rangeHi2 = c.hi;
        // Both axes are stepped with identical fields, so value and value2 must come out the same.
        StepValueBy(item, c.delta);
        StepValue2By(item, c.delta);
        EXPECT_EQ(item.value, c.expected) << c.value << " + " << c.delta;
        EXPECT_EQ(item.value2, c.expected) << c.value << " + " << c.delta;
    }
}

// Variables go back to 0. Each control on page 0 takes its defaultValue, or its fixedValue when
// hasFixedValue is set, and is assembled: 50000 on 0:7F gives 40 and 100000 gives 7F. The page-1
// control keeps its value and gets no bytes, and the plane button's cellCol returns to 0.
TEST(ApplyDefaults, PutsThePageToItsDefaultsAndAssembles) {
    TestDocument t;
    t.doc.vars.push_back(Variable{"$a", 7});
    Control& plain = t.Fader({Template("B0 07 0:7F")});
    plain.defaultValue = 50000;
    plain.value = 3;
    Control& fixed = t.Fader({Template("B0 08 0:7F")});
    fixed.defaultValue = 50000;
    fixed.hasFixedValue = 1;
    fixed.fixedValue = 100000;
    Control& other = t.Fader({Template("B0 09 0:7F")});
    other.page = 1;
    other.value = 1234;
    Control& plane = t.PlaneButton({Template("C0 01")});
    plane.cellCol = 2;
    ApplyDefaults(t.doc, 0);
    EXPECT_EQ(t.doc.vars[0].value, 0);
    EXPECT_EQ(Out(plain.messages[0]), "B0 07 40");
    EXPECT_EQ(Out(fixed.messages[0]), "B0 08 7F");
    EXPECT_EQ(other.value, 1234);
    EXPECT_EQ(other.messages[0].outLength, 0);
    EXPECT_EQ(plane.cellCol, 0);
}

// The MIDI default is read against the control's last slot, with 0:7F counted as 0..128, so 64
// gives 50000. Inverse and swapped bounds each mirror the result (32 gives 75000), and together
// they cancel. A default outside the slot clamps to 0 or 100000.
TEST(ApplyDefaults, ConvertsDefaultsGivenInMidiUnits) {
    struct Case {
        const char* name;
        const char* text;
        int midi;
        bool inverse;
        int expected;
    } cases[] = {
        {"0:127 raised to 128", "B0 07 0:7F", 64, false, 50000},
        {"inverse", "B0 07 0:7F", 32, true, 75000},
        {"swapped bounds", "B0 07 7F:0", 32, false, 75000},
        {"swapped and inverse", "B0 07 7F:0", 32, true, 25000},
        {"raise at the first entry too", "0:7F", 64, false, 50000},
        {"below the slot clamps", "B0 07 10:7F", 0, false, 0},
        {"above the slot clamps", "B0 07 0:3F", 200, false, 100000},
        {"the last slot decides", "B0 0:FF 0:7F", 32, false, 25000},
    };
    for (const auto& c : cases) {
        TestDocument t;
        Control& fader = t.Fader({Template(c.text)});
        fader.hasDefaultMidi = 1;
        fader.defaultMidi = c.midi;
        fader.inverse = c.inverse;
        ApplyDefaults(t.doc, 0);
        EXPECT_EQ(fader.value, c.expected) << c.name;
    }
}

// Each axis reads its own slot. 64 on x's 0:7F (taken as 0..128) gives 50000, while y's 0:F is not
// widened, so 3/15 gives 20000. Assembling turns them back into 40 and 03.
TEST(ApplyDefaults, XyPadConvertsEachAxisDefaultWithThatAxisSlot) {
    TestDocument t;
    MessageTemplate x = Template("B2 01 0:7F");
    x.axis = 1;
    MessageTemplate y = Template("B2 02 0:F");
    y.axis = 2;
    Control& pad = t.Xy({x, y});
    pad.hasDefaultMidi = pad.hasDefaultMidi2 = 1;
    pad.defaultMidi = 64;  // of 0..127
    pad.defaultMidi2 = 3;  // of 0..15
    ApplyDefaults(t.doc, 0);
    EXPECT_EQ(pad.value, 50000);
    EXPECT_EQ(pad.value2, 20000);
    EXPECT_EQ(Out(pad.messages[0]), "B2 01 40");
    EXPECT_EQ(Out(pad.messages[1]), "B2 02 03");
}

// Given a control, ApplyDefaults sets only that control. Because its message uses the channel, the
// default fills all 16 channel slots. Called without a control, the list selects entry 1 and
// assembles that entry.
TEST(ApplyDefaults, SelectListsChannelSlotsAndOnlyOneControl) {
    TestDocument t;
    Control& list = t.List({Template("C0 01"), Template("C0 02")}, true);
    list.defaultSelected = 1;
    MessageTemplate marked = Template("B0 07 0:7F");
    marked.usesChannel = 1;
    Control& fader = t.Fader({marked});
    fader.defaultValue = 25000;
    Control& untouched = t.Fader({Template("B0 08 0:7F")});
    untouched.defaultValue = 100000;
    ApplyDefaults(t.doc, 0, &fader);
    EXPECT_EQ(list.selected, 0);
    EXPECT_EQ(untouched.value, 0);
    for (int channel = 0; channel < 16; ++channel) EXPECT_EQ(fader.channelValues[channel], 25000);
    ApplyDefaults(t.doc, 0);
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(test::Out(list.messages[1]), "C0 02");
    EXPECT_EQ(untouched.value, 100000);
}

// a takes the first slot, 0:7F taken as 0..128. b takes the second slot, 0:3F, which is not
// widened: 32·100000/63 = 50793.65, kept as 50794. Both write 32 (20) into the shared group
// message.
TEST(ApplyDefaults, GroupMembersConvertWithTheirSlotsBounds) {
    TestDocument t;
    MessageTemplate message = Template("F0 0:7F 0:3F F7");
    message.usesChannel = 1;
    ControlGroup& group = t.Group({message});
    Control& a = t.Fader();
    Control& b = t.Fader();
    a.group = b.group = &group;
    t.Finish();
    a.hasDefaultMidi = b.hasDefaultMidi = 1;
    a.defaultMidi = b.defaultMidi = 32;
    ApplyDefaults(t.doc, 0);
    EXPECT_EQ(a.value, 25000);  // 32 of 0..128
    EXPECT_EQ(b.value, 50794);  // 32 of 0..63
    EXPECT_EQ(a.channelValues[9], 25000);
    EXPECT_EQ(b.channelValues[9], 50794);
    EXPECT_EQ(Out(group.messages[0]), "F0 20 20 F7");
}

// With channel marks in use, choosing channel 3 loads each marked control's stored channel-3
// value, including the one on page 2. Only the current page's marked fader is resent, as B3. The
// unmarked fader is neither loaded nor sent. The selector cell follows the channel: 3 gives column
// 3 row 0, and 6 gives column 2 row 1.
TEST(ChannelChosen, BringsBackTheValuesOfTheChannelAndResendsThePage) {
    TestDocument t;
    t.doc.channelMarkUsed = 1;
    MessageTemplate marked = Template("B0 07 0:7F");
    marked.usesChannel = 1;
    Control& fader = t.Fader({marked});
    Control& elsewhere = t.Fader({marked});
    elsewhere.page = 2;
    Control& plain = t.Fader({Template("B0 08 0:7F")});
    plain.value = 100000;
    Control& selector = t.PlaneButton();
    selector.channelSelector = 1;
    fader.channelValues[3] = 50000;
    elsewhere.channelValues[3] = 100000;
    RecordingSink sink;
    ChannelChosen(t.doc, 3, &sink);
    EXPECT_EQ(t.doc.globalChannel, 3);
    EXPECT_EQ(fader.value, 50000);
    EXPECT_EQ(elsewhere.value, 100000);
    EXPECT_EQ(plain.value, 100000);
    EXPECT_EQ(selector.cellCol, 3);
    EXPECT_EQ(selector.cellRow, 0);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B3 07 40"}));

    ChannelChosen(t.doc, 6, &sink);
    EXPECT_EQ(selector.cellCol, 2);
    EXPECT_EQ(selector.cellRow, 1);
}

// channelMarkUsed is left unset, so the stored channel-3 value is ignored and nothing is sent.
TEST(ChannelChosen, WithoutChannelMarksOnlyTheChannelChanges) {
    TestDocument t;
    Control& fader = t.Fader({Template("B0 07 0:7F")});
    fader.value = 70000;
    fader.channelValues[3] = 10;
    RecordingSink sink;
    ChannelChosen(t.doc, 3, &sink);
    EXPECT_EQ(t.doc.globalChannel, 3);
    EXPECT_EQ(fader.value, 70000);
    EXPECT_TRUE(sink.sent.empty());
}

// Only the current channel's slot is written, for both axes; channel 0 keeps 0.
TEST(StoreChannelValues, RemembersTheValueForTheCurrentChannel) {
    TestDocument t;
    t.doc.globalChannel = 9;
    Control& pad = t.Xy();
    pad.value = 11;
    pad.value2 = 22;
    StoreChannelValues(t.doc, pad);
    EXPECT_EQ(pad.channelValues[9], 11);
    EXPECT_EQ(pad.channelValues2[9], 22);
    EXPECT_EQ(pad.channelValues[0], 0);
}

}  // namespace
}  // namespace varnox
