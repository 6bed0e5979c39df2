/*
 * Tests two document-wide actions. ZeroAll clears the values, channel values, drawn values,
 * encoder positions, plane cells and variables of every page, then leaves messages rebuilt from
 * the zeroed positions. ChannelMenuItems builds the channel menu entries from channelMarkUsed and
 * the global channel.
 */
#include <gtest/gtest.h>

#include "engine/Assemble.h"
#include "engine/BulkChannelMenu.h"
#include "engine/BulkZero.h"
#include "engine/EngineTestSupport.h"

namespace varnox {
namespace {

using test::Template;
using test::TestDocument;

// The fader sits on page 4, which shows that other pages are cleared too. Each control is
// assembled at 70000 first, so a stale output would show up.
TEST(ZeroAll, PutsEveryControlAndVariableOfEveryPageToZeroWithoutSending) {
    TestDocument t;
    DefineVariable(t.doc, "$a=5", false);
    Control& fader = t.Fader({Template("B0 07 0:7F")});
    fader.page = 4;
    Control& plane = t.PlaneButton({Template("C0 01")});
    Control& fixed = t.Fader({Template("B0 08 0:7F")});
    fixed.hasFixedValue = 1;
    fixed.fixedValue = 100000;
    for (Control& item : t.doc.items) {
        item.value = item.value2 = item.lastDrawnValue = item.lastDrawnValue2 = 70000;
        item.channelValues.fill(70000);
        item.channelValues2.fill(70000);
        item.encoderPos = 3;
        AssembleControl(t.doc, item);
    }
    plane.cellCol = 3;
    plane.cellRow = 2;

    ZeroAll(t.doc);

    EXPECT_EQ(t.doc.vars[0].value, 0);
    for (Control* item : {&fader, &plane}) {
        EXPECT_EQ(item->value, 0);
        EXPECT_EQ(item->value2, 0);
        EXPECT_EQ(item->lastDrawnValue, 0);
        EXPECT_EQ(item->lastDrawnValue2, 0);
        EXPECT_EQ(item->channelValues, (std::array<int, 16>{}));
        EXPECT_EQ(item->channelValues2, (std::array<int, 16>{}));
        EXPECT_EQ(item->encoderPos, 0);
    }
    EXPECT_EQ(plane.cellCol, 0);
    EXPECT_EQ(plane.cellRow, 0);
    EXPECT_EQ(test::Out(fader.messages[0]), "B0 07 00");
    // A control with a fixed position is rebuilt from that position, not from zero.
    EXPECT_EQ(test::Out(fixed.messages[0]), "B0 08 7F");  // the fixed position still wins
}

// Without channelMarkUsed, every entry is disabled, unchecked and plain. With it, every entry is
// enabled, and only the global channel's entry is checked and bold.
TEST(ChannelMenuItems, EnablesAndMarksTheGlobalChannelOnlyWithChannelMarks) {
    TestDocument t;
    t.doc.globalChannel = 3;
    for (const ChannelMenuItem& item : ChannelMenuItems(t.doc)) {
        EXPECT_FALSE(item.enabled);
        EXPECT_FALSE(item.checked);
        EXPECT_FALSE(item.bold);
    }
    t.doc.channelMarkUsed = 1;
    const auto items = ChannelMenuItems(t.doc);
    for (int i = 0; i < kChannelCount; ++i) {
        EXPECT_TRUE(items[i].enabled);
        EXPECT_EQ(items[i].checked, i == 3);
        EXPECT_EQ(items[i].bold, i == 3);
    }
}

}  // namespace
}  // namespace varnox
