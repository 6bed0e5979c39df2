/*
 * Exercises document-wide operations: the keep-or-overwrite rule and value reading of
 * DefineVariable, the reset done by ClearDocument, the fixed capacities of the variable, control,
 * scroll, help, definition, background and group tables, and the length of an assembled message. A
 * recurring check is that a refused entry leaves the last accepted record untouched by the words
 * after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReadHelper.h"
#include "document/Document.h"

namespace varnox {
namespace {

using test::Read;

TEST(DefineVariable, KeepsOrOverwritesAndReadsTheValue) {
    Document doc;
    // With false a repeated name keeps its first value; only true, as in the next call, replaces
    // it.
    DefineVariable(doc, "$a=5", false);
    DefineVariable(doc, "$a=7", false);
    EXPECT_EQ(doc.vars[0].value, 5);
    DefineVariable(doc, "$a=7", true);
    EXPECT_EQ(doc.vars[0].value, 7);

    DefineVariable(doc, "$A=-3", false);  // names are case-sensitive
    // Values are read as decimals up to the first misfit: `x1` and `.9` give 0, a name with no `=`
    // gives 0 and `12:40` gives 12; the empty string adds nothing, so the count is 6.
    DefineVariable(doc, "$b=x1", false);  // a letter gives 0
    DefineVariable(doc, "$c", false);
    DefineVariable(doc, "$d=.9", false);
    DefineVariable(doc, "$e=12:40", false);
    DefineVariable(doc, "", false);
    ASSERT_EQ(doc.varCount(), 6);
    const std::pair<const char*, int> expected[] = {{"$a", 7}, {"$A", -3}, {"$b", 0}, {"$c", 0}, {"$d", 0}, {"$e", 12}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(doc.vars[i].name, expected[i].first);
        EXPECT_EQ(doc.vars[i].value, expected[i].second) << expected[i].first;
    }
}

TEST(DefineVariable, TableStopsAt2048) {
    Document doc;
    // The five names past kMaxVars are refused, leaving the count at the limit.
    for (int i = 0; i < kMaxVars + 5; ++i) DefineVariable(doc, "$v" + std::to_string(i) + "=1", false);
    EXPECT_EQ(doc.varCount(), kMaxVars);
}

TEST(ClearDocument, EmptiesTablesAndResetsDocumentValues) {
    // The script touches nearly every table and document value; afterwards each must be empty or
    // back at its starting value, such as page colour 808080 and grid scale 1.
    auto doc = Read(
        "titlebar \"T\" var: $x=1 scroll: fader: text font \"Arial\" 9 page 2 \"P\" "
        "#a fader 1 2 ctrl B0[CHN] 7 0:127 help \"h\" \"http://x\" "
        "multicontrol { ctrl B0 1 0:127 } background: color 102030 grid 2 2 sequencer 8 2");
    ASSERT_GT(doc->itemCount(), 0);
    ClearDocument(*doc);
    EXPECT_EQ(doc->itemCount(), 0);
    EXPECT_TRUE(doc->faderDefs.empty() && doc->scrollDefs.empty() && doc->groups.empty() && doc->backs.empty());
    EXPECT_EQ(doc->helpCount(), 0);
    EXPECT_EQ(doc->varCount(), 0);
    EXPECT_TRUE(doc->pages[1].name.empty());
    EXPECT_EQ(doc->seqs[1].length, 0);
    EXPECT_TRUE(doc->titleText.empty());
    EXPECT_EQ(doc->pageColour, 0x808080);
    EXPECT_EQ(doc->gridScaleX, 1.0f);
    EXPECT_EQ(doc->channelMarkUsed, 0);
}

TEST(Limits, ControlTableHolds16384) {
    std::string script = "fader:";
    for (int i = 0; i < kMaxItems + 1; ++i) script += " fader";
    script += " \"last\"";
    auto doc = Read(script);
    EXPECT_EQ(doc->itemCount(), kMaxItems);
    EXPECT_TRUE(doc->items.back().title.empty());  // the 16385th made no control to title
}

TEST(Limits, TwentyFirstScrollSectionMakesNoRecord) {
    std::string script;
    // Each of the 21 scroll sections gives its bitmap a number; the 21st is refused, and record 20
    // keeps its own 20 rather than taking 21.
    for (int i = 0; i < 21; ++i) script += "scroll: bitmap \"x\" " + std::to_string(i + 1) + " ";
    auto doc = Read(script);
    ASSERT_EQ(doc->scrollDefs.size(), 20u);
    EXPECT_EQ(doc->scrollDefs[19].startLen, 20);
}

TEST(Limits, HelpAndDefinitionTablesRefuseQuietly) {
    std::string script;
    for (int i = 0; i < kMaxHelps + 3; ++i) script += "help \"h" + std::to_string(i) + "\" ";
    for (int i = 0; i < kMaxXyDefs + 3; ++i) script += "xycontrol: ";
    script += "stretch 3 3";  // the refused head leaves nothing to stretch
    auto doc = Read(script);
    EXPECT_EQ(doc->helpCount(), kMaxHelps);
    // Help texts from h0 onward fill the table, so the last one kept is h127 and the three after
    // it are dropped.
    EXPECT_EQ(doc->helps.back().text, "h127");
    EXPECT_EQ(static_cast<int>(doc->xyDefs.size()), kMaxXyDefs);
    EXPECT_EQ(doc->xyDefs.back().stretchX, 1.0f);
}

TEST(Limits, FullBackgroundAndGroupTablesLeaveNoCurrentRecord) {
    // A refused element must not let the words after it change the last one accepted.
    std::string backs = "background:";
    // After kMaxBacks elements at 1 2, a further bitmap and its texture are refused, and the last
    // accepted element must not move to 70 80.
    for (int i = 0; i < kMaxBacks; ++i) backs += " bitmap 1 2";
    backs += " bitmap 70 80 texture 90 90";
    auto b = Read(backs);
    ASSERT_EQ(static_cast<int>(b->backs.size()), kMaxBacks);
    EXPECT_EQ(b->backs.back().x, 1);
    EXPECT_EQ(b->backs.back().y, 2);

    std::string groups;
    for (int i = 0; i < kMaxGroups; ++i) groups += "multicontrol { ";
    // One multicontrol past kMaxGroups is refused, so the fader inside has no group and takes the
    // ctrl message itself, while the last accepted group gets none.
    groups += "multicontrol { fader ctrl B0 7 0:127";
    auto g = Read(groups);
    ASSERT_EQ(static_cast<int>(g->groups.size()), kMaxGroups);
    EXPECT_EQ(g->items[0].group, nullptr);
    EXPECT_EQ(g->items[0].messageCount, 1);  // with no group the message is the control's
    EXPECT_EQ(g->groups.back().messageCount, 0);
}

TEST(Assembly, BufferHoldsTheLongestAssembly) {
    auto doc = Read("fader ctrl B0 7 0:127 fader: fader ctrl twobyte nibble4 0:127 F7 rolandcrc4 korg");
    ASSERT_EQ(doc->itemCount(), 2);
    // No definition was current for the first fader; it still carries its message.
    const MessageTemplate& plain = doc->items[0].messages[0];
    EXPECT_EQ(plain.out.size(), 3u);
    const MessageTemplate& packed = doc->items[1].messages[0];
    // 2 entries + korg 2 + twobyte 1 + nibble 3 + checksum 1
    EXPECT_EQ(static_cast<int>(packed.out.size()), 9);
    // MaxAssembledLength must agree with the length the output buffer was actually given.
    EXPECT_EQ(MaxAssembledLength(packed), 9);
}

}  // namespace
}  // namespace varnox
