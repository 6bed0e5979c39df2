/*
 * Tests how RandomizePageValues gives random positions to the controls of the current page, fed by
 * a RandomSource. ScriptedRandom replays fixed numbers so that each draw can be traced.
 * SeededRandom is checked only for repeating the same sequence from the same seed. The tests cover
 * radio groups ending with one member on, the controls that are skipped, the kind of value each
 * control type gets per channel, snapping to a step, and channel selectors.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/Assemble.h"
#include "engine/BulkRandom.h"
#include "engine/EngineTestSupport.h"

namespace varnox {
namespace {

using test::Template;
using test::TestDocument;

// Hands out the given numbers in turn, then zeros.
struct ScriptedRandom : RandomSource {
    // Numbers are used front first. Once the list is empty, every draw is 0.
    std::deque<uint32_t> numbers;
    explicit ScriptedRandom(std::initializer_list<uint32_t> list) : numbers(list) {}
    uint32_t Next() override {
        if (numbers.empty()) return 0;
        const uint32_t n = numbers.front();
        numbers.pop_front();
        return n;
    }
};

// Below(n) is Next() mod n, so 17 mod 5 gives 2. The later Below(100000) still returns 17, which
// shows that Below(0) used no number.
TEST(RandomSource, BelowIsTheNextValueModuloN) {
    ScriptedRandom random{17, 17, 17};
    EXPECT_EQ(random.Below(5), 2);
    EXPECT_EQ(random.Below(0), 0);  // takes no number
    EXPECT_EQ(random.Below(-3), 0);
    EXPECT_EQ(random.Below(100000), 17);
    SeededRandom a(42), b(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.Next(), b.Next());
}

// Over 25 seeds, a group that starts with every member on ends with exactly one member on. That
// member is on in all channels, and value2 mirrors value.
TEST(RandomizePageValues, RadioGroupsEndWithExactlyOneMemberOn) {
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        TestDocument t;
        std::vector<Control*> group;
        for (int i = 0; i < 5; ++i) {
            Control& button = t.Button({Template("C0 0:7F")});
            button.radioGroup = 700;
            button.value = 100000;  // several on before
            group.push_back(&button);
        }
        SeededRandom random(seed);
        RandomizePageValues(t.doc, random);
        int on = 0;
        for (Control* button : group) {
            ASSERT_TRUE(button->value == 0 || button->value == 100000);
            if (button->value == 100000) {
                ++on;
                std::array<int, kChannelCount> allOn;
                allOn.fill(100000);
                EXPECT_EQ(button->channelValues, allOn);
            }
            EXPECT_EQ(button->value2, button->value);
        }
        EXPECT_EQ(on, 1) << "seed " << seed;
    }
}

TEST(RandomizePageValues, TheChosenRadioMemberIsTheKthOfThePageInTableOrder) {
    TestDocument t;
    Control& a = t.Button({Template("C0 01")});
    Control& elsewhere = t.Button({Template("C0 02")});
    elsewhere.page = 1;
    Control& b = t.Button({Template("C0 03")});
    Control& c = t.Button({Template("C0 04")});
    for (Control* button : {&a, &elsewhere, &b, &c}) button->radioGroup = 2;
    // Only the three members on page 0 count, so draw 5 mod 3 = 2 picks c.
    ScriptedRandom random{5};  // 5 mod 3 members: the third of this page
    RandomizePageValues(t.doc, random);
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(c.value, 100000);
    EXPECT_EQ(elsewhere.value, 0);
    EXPECT_EQ(elsewhere.channelValues[0], 0);
}

TEST(RandomizePageValues, LeavesNavigationSequencerCommandsOneStateLabelsAndOtherPagesAlone) {
    TestDocument t;
    Control& nav = t.Button({Template("C0 01")});
    nav.gotoPage = 2;
    Control& play = t.Button({Template("FA")});
    play.seqNumber = 1;
    play.seqCommand = 2;
    Control& playInGroup = t.Button({Template("FA")});
    playInGroup.seqNumber = 1;
    playInGroup.seqCommand = 1;
    playInGroup.radioGroup = 9;
    ButtonLook& oneStateDef = t.doc.buttonDefs.emplace_back();
    oneStateDef.oneState = 1;
    Control& oneState = t.Button({Template("C0 02")});
    oneState.button = &oneStateDef;
    Control& other = t.Fader({Template("B0 07 0:7F")});
    other.page = 3;
    Control label;
    label.label = t.label;
    Control& text = t.Add(std::move(label));
    std::vector<Control*> untouched{&nav, &play, &playInGroup, &oneState, &other, &text};
    for (Control* item : untouched) {
        item->value = item->value2 = 12345;
        item->channelValues.fill(12345);
    }
    // The step has a sequencer number but no command, so it is still randomised.
    Control& step = t.Fader({Template("B0 08 0:7F")});  // a sequencer step is an ordinary control
    step.seqNumber = 1;

    SeededRandom random(7);
    RandomizePageValues(t.doc, random);

    for (Control* item : untouched) {
        EXPECT_EQ(item->value, 12345);
        EXPECT_EQ(item->value2, 12345);
        EXPECT_EQ(item->channelValues[5], 12345);
    }
    EXPECT_NE(step.channelValues, (std::array<int, 16>{}));
}

TEST(RandomizePageValues, EachKindGetsItsOwnKindOfValue) {
    TestDocument t;
    t.doc.globalChannel = 2;
    Control& fader = t.Fader({Template("B0 07 0:7F")});
    Control& button = t.Button({Template("90 3C 0:7F")});
    Control& plane = t.PlaneButton({Template("C0 01")});
    Control& list = t.List({Template("B0 10 0:3")});
    Control& xy = t.Xy({Template("B0 01 0:7F")});
    for (Control& item : t.doc.items) AssembleControl(t.doc, item);  // lists need their range

    // Fader: 32 draws; button: 32; plane: column, row; list: 16 + none for an empty Y range.
    ScriptedRandom random{};
    // Draws are taken mod 100000. The fader uses 16 draws for channelValues and 16 for
    // channelValues2, so channel 5 gets 5000 and channelValues2[0] gets draw 16, which is 16000.
    for (int i = 0; i < 32; ++i) random.numbers.push_back(1000u * i + 100000u);  // fader: 1000 i
    for (int i = 0; i < 32; ++i) random.numbers.push_back(i == 2 ? 1 : 0);       // button: on in channel 2
    random.numbers.push_back(6);                                                 // plane column 6 mod 4 = 2
    random.numbers.push_back(4);                                                 // plane row 4 mod 3 = 1
    for (int i = 0; i < 16; ++i) random.numbers.push_back(i % 4);                // list: 0..3 of 0:3
    RandomizePageValues(t.doc, random);

    EXPECT_EQ(fader.channelValues[5], 5000);
    // value is taken from the global channel 2's draw, 2000. On the raised 0:7F slot that gives
    // 2.56, sent as 03.
    EXPECT_EQ(fader.value, 2000);  // the global channel's slot
    EXPECT_EQ(fader.channelValues2[0], 16000);
    EXPECT_EQ(test::Out(fader.messages[0]), "B0 07 03");  // reassembled

    EXPECT_EQ(button.value, 100000);
    EXPECT_EQ(button.channelValues[3], 0);

    EXPECT_EQ(plane.value, 100000);
    EXPECT_EQ(plane.cellCol, 2);
    EXPECT_EQ(plane.cellRow, 1);

    // The list's 0..3 range maps draws onto thirds of 100000: 1 gives 33333, 2 gives 66667, and 3
    // gives 100000.
    EXPECT_EQ(list.channelValues[1], 33333);  // 1 of 0..3
    EXPECT_EQ(list.value, 66667);             // channel 2 drew 2
    EXPECT_EQ(list.channelValues[3], 100000);
    EXPECT_EQ(list.value2, 0);  // no Y range: its slots stay

    EXPECT_GE(xy.value, 0);
    EXPECT_LT(xy.value, 100000);
}

// With step 16, a draw of 55000 on 0:7F gives 70.4. That snaps down to 64, which is 50000. A
// channel selector shows global channel 6 as cell (6 mod 4, 6 / 4) = column 2, row 1.
TEST(RandomizePageValues, QuantisesToTheStepAndShowsTheChannelInChannelSelectors) {
    TestDocument t;
    t.doc.globalChannel = 6;
    Control& stepped = t.Fader({Template("B0 07 0:7F")});
    stepped.step = 16;
    AssembleControl(t.doc, stepped);
    Control& selector = t.PlaneButton({Template("C0 01")});
    selector.channelSelector = 1;

    ScriptedRandom random{};
    for (int i = 0; i < 32; ++i) random.numbers.push_back(55000);
    RandomizePageValues(t.doc, random);

    EXPECT_EQ(stepped.value, 50000);  // 70.4 snaps to 64
    EXPECT_EQ(selector.cellCol, 2);   // channel 6 on a 4-column plane
    EXPECT_EQ(selector.cellRow, 1);
    EXPECT_EQ(selector.value, 100000);
}

}  // namespace
}  // namespace varnox
