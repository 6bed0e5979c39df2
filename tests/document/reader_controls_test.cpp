/*
 * Reads scripts through test::Read and checks the records the reader builds: which definition each
 * control word takes, identifiers, placement by autoplace and offset, page numbering, default and
 * fixed positions, default MIDI numbers, tables, sequencer membership, document-wide words and
 * variables. Many cases pin a clamp or saturation, so any change to the reader's limits shows up
 * here.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReadHelper.h"

namespace varnox {
namespace {

using test::Read;

TEST(Controls, WordsMakeControlsOfTheCurrentDefinition) {
    // Each control word takes the definition of the latest matching section head; only the last
    // quoted text becomes the title, and the identifier is stored lower-cased.
    auto doc = Read(
        "fader: #Vol fader 10 20 \"Volume\" \"Level\" comment \"drag me\" step 4 group 1 2 inverse\n"
        "list: selectlist 1 1 list: list\nknob: knob label: label button: button xycontrol: xycontrol\n"
        "#Vol fader");
    ASSERT_EQ(doc->itemCount(), 8);
    const Control& f = doc->items[0];
    EXPECT_EQ(f.fader, &doc->faderDefs[0]);
    EXPECT_EQ(f.id, "#vol");
    EXPECT_EQ(f.x, 10);
    EXPECT_EQ(f.y, 20);
    EXPECT_EQ(f.title, "Level");
    EXPECT_EQ(f.comment, "drag me");
    EXPECT_EQ(f.step, 4);
    EXPECT_EQ(f.radioGroup, 2);
    EXPECT_EQ(f.inverse, 1);
    EXPECT_EQ(f.line, 1);
    EXPECT_EQ(doc->items[1].selectList, 1);
    // selectlist and list both belong to list definitions, and the second `list:` head starts a
    // new record.
    EXPECT_EQ(doc->items[1].list, &doc->listDefs[0]);
    EXPECT_EQ(doc->items[2].list, &doc->listDefs[1]);
    EXPECT_EQ(KindOf(doc->items[3]), ControlKind::Knob);
    EXPECT_EQ(KindOf(doc->items[4]), ControlKind::Label);
    EXPECT_EQ(KindOf(doc->items[5]), ControlKind::Button);
    EXPECT_EQ(KindOf(doc->items[6]), ControlKind::Xy);
    EXPECT_EQ(doc->items[3].id, "");  // a section head clears the identifier
    EXPECT_EQ(doc->items[7].id, "#vol");
    EXPECT_EQ(doc->items[7].line, 4);
    EXPECT_EQ(KindOf(doc->items[7]), ControlKind::None);  // no fader definition is current
}

TEST(Controls, IdentifierStaysForControlsInARow) {
    auto doc = Read("#a fader fader page #b knob");
    EXPECT_EQ(doc->items[0].id, "#a");
    EXPECT_EQ(doc->items[1].id, "#a");
    EXPECT_EQ(doc->items[2].id, "#b");
}

TEST(Placement, AutoplaceOffsetsAndGrid) {
    // autoplace 10 20 30 0 starts at 10,20 and steps 30 across; a fader with numbers adds them to
    // its slot, so the third slot 70,20 plus 5 5 gives 75,25. After autoplaceoff, offset 100 50
    // moves 10 10 to 110,60.
    auto doc = Read(
        "autoplace 10 20 30 0 fader fader fader 5 5 autoplaceoff offset 100 50 fader 10 10 "
        "background: grid 2 0.5");
    EXPECT_EQ(doc->items[0].x, 10);
    EXPECT_EQ(doc->items[1].x, 40);
    EXPECT_EQ(doc->items[2].x, 75);  // 70 plus 5
    EXPECT_EQ(doc->items[2].y, 25);
    EXPECT_EQ(doc->items[0].y, 20);
    EXPECT_EQ(doc->items[3].x, 110);
    EXPECT_EQ(doc->items[3].y, 60);
    EXPECT_EQ(doc->gridScaleX, 2.0f);
    EXPECT_EQ(doc->gridScaleY, 0.5f);
    // grid sets the scale only inside a background: section; elsewhere it stays 1.
    auto outside = Read("grid 3 3");
    EXPECT_EQ(outside->gridScaleX, 1.0f);
}

TEST(Placement, HugeNumbersSaturate) {
    // Sums of offset, autoplace slot and given position stop at the int limits rather than
    // wrapping.
    auto doc = Read(
        "offset 2147483647 -2147483647 autoplace 99999999999 -99999999999 2147483647 -2147483647 "
        "fader 2147483647 -99999999999 fader fader");
    EXPECT_EQ(doc->items[0].x, 2147483647);
    EXPECT_EQ(doc->items[0].y, -2147483647 - 1);
    EXPECT_EQ(doc->items[2].x, 2147483647);
}

TEST(Pages, NumbersNamesAndSizes) {
    struct Case {
        const char* script;
        int page;
    };
    // A bare page moves on one page, the first reaching index 0; a number picks page number minus
    // 1, clamped to 0..19, so `page 3 page` reaches index 3 and 21 bare pages stop at 19.
    const Case cases[] = {
        {"page", 0}, {"page page", 1}, {"page 25", 19}, {"page 0", 0}, {"page -4", 0}, {"page 3 page", 3},
    };
    for (const Case& c : cases) {
        auto doc = Read(std::string(c.script) + " fader");
        EXPECT_EQ(doc->items[0].page, c.page) << c.script;
    }
    std::string many;
    for (int i = 0; i < 21; ++i) many += "page ";
    EXPECT_EQ(Read(many + "fader")->items[0].page, 19);

    // window and workarea size the current page; gotopage 3 marks index 2 as a jump target holding
    // 3, while gotopage 30 is kept on the control though it marks no page.
    auto doc = Read("workarea 1 1 page 2 \"Two\" window 800 600 workarea 1000 900 fader gotopage 3 fader gotopage 30");
    EXPECT_EQ(doc->pages[1].name, "Two");
    EXPECT_EQ(doc->pages[1].windowWidth, 800);
    EXPECT_EQ(doc->pages[1].windowHeight, 600);
    EXPECT_EQ(doc->pages[1].workWidth, 1000);
    EXPECT_EQ(doc->pages[0].workWidth, 0);  // workarea before any page word does nothing
    EXPECT_EQ(doc->pages[2].isJumpTarget, 3);
    EXPECT_EQ(doc->items[1].gotoPage, 30);
}

TEST(Pages, PageClearsDefinitions) {
    auto doc = Read("fader: page fader");
    EXPECT_EQ(KindOf(doc->items[0]), ControlKind::None);
}

TEST(Defaults, PositionsAsFractions) {
    struct Case {
        const char* script;
        int value, defaultValue, defaultValue2, fixedValue, fixedValue2, hasFixed, hasFixed2;
    };
    // A position is a fraction times 100000, clamped to 0..1; a fader's defaultposition also sets
    // its value, while an xycontrol needs xaxis, yaxis or the x and y words to choose its first or
    // second fields.
    const Case cases[] = {
        {"fader: fader defaultposition 0.5", 50000, 50000, 0, 0, 0, 0, 0},
        {"fader: fader defaultposition 1.7", 100000, 100000, 0, 0, 0, 0, 0},
        {"fader: fader defaultposition -1", 0, 0, 0, 0, 0, 0, 0},
        {"fader: fader fixedposition 0.25", 0, 0, 0, 25000, 0, 1, 0},
        {"fader: fader defaultpositionx 0.5", 0, 0, 0, 0, 0, 0, 0},
        {"xycontrol: xycontrol defaultposition 0.5 fixedposition 0.5", 0, 0, 0, 0, 0, 0, 0},
        {"xycontrol: xycontrol xaxis defaultposition 0.3 yaxis defaultposition 0.6", 0, 30000, 60000, 0, 0, 0, 0},
        {"xycontrol: xycontrol yaxis fixedposition 0.1 fixedpositionx 0.2", 0, 0, 0, 20000, 10000, 1, 1},
        {"xycontrol: xycontrol defaultpositionx 0.4 defaultpositiony 0.9", 0, 40000, 90000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto doc = Read(c.script);
        const Control& i = doc->items[0];
        EXPECT_EQ(i.value, c.value) << c.script;
        EXPECT_EQ(i.defaultValue, c.defaultValue) << c.script;
        EXPECT_EQ(i.defaultValue2, c.defaultValue2) << c.script;
        EXPECT_EQ(i.fixedValue, c.fixedValue) << c.script;
        EXPECT_EQ(i.fixedValue2, c.fixedValue2) << c.script;
        EXPECT_EQ(i.hasFixedValue, c.hasFixed) << c.script;
        EXPECT_EQ(i.hasFixedValue2, c.hasFixed2) << c.script;
    }
}

TEST(Defaults, MidiUnitsFollowTheLastMessageWord) {
    struct Case {
        const char* script;
        int midi;
    };
    // The number after default follows the last message word: after ctrl it is decimal unless it
    // ends in h, after sysex it is hex, an i prefix forces decimal, and inside a group it is
    // decimal.
    const Case cases[] = {
        {"fader default 100", 0},  // before any message word a plain number reads 0
        {"fader default i100", 100},
        {"fader sysex F0 default 7F", 127},
        {"fader ctrl B0 default 7F", 7},
        {"fader ctrl B0 default 7Fh", 127},
        {"fader sysex F0 default 7Fh", 127},
        {"fader default 7FH", 127},
        {"fader sysex F0 default ff", 255},
        {"fader ctrl B0 default -5", -5},
        {"multicontrol { fader default 7F", 7},  // in a group the number is decimal
    };
    for (const Case& c : cases) {
        auto doc = Read(c.script);
        EXPECT_EQ(doc->items[0].defaultMidi, c.midi) << c.script;
        EXPECT_EQ(doc->items[0].hasDefaultMidi, 1) << c.script;
    }
    // yaxis sends the default to the second fields, and on a list the number picks the selected
    // entry.
    auto xy = Read("xycontrol: xycontrol yaxis default i5 list: list default i2");
    EXPECT_EQ(xy->items[0].defaultMidi2, 5);
    EXPECT_EQ(xy->items[0].hasDefaultMidi2, 1);
    EXPECT_EQ(xy->items[1].defaultSelected, 2);
}

TEST(ControlKeywords, TablesChannelSelectorAndSequencer) {
    // sequencer 16 0 2 gives length, rate and repeat, the rate 0 rising to 1; sequencers count
    // from 1, sequencertrack advances the track for the next control, and sequenceroff drops
    // membership and commands until the next sequencer.
    auto doc = Read(
        "sequencer 16 0 2 sequencertrack button [chn] table 0 \"Off\" 1 table2 \"x\" "
        "sequencertrack knob button seq_play sequenceroff button seq_stop sequencer fader");
    const Control& b = doc->items[0];
    EXPECT_EQ(b.channelSelector, 1);
    EXPECT_EQ(b.table, std::string("\x03"
                                   "0\x04Off\x05\x03"
                                   "1"));
    EXPECT_EQ(b.table2, std::string("\x04x\x05"));
    EXPECT_EQ(b.seqNumber, 1);
    EXPECT_EQ(b.seqTrack, 1);
    EXPECT_EQ(doc->items[1].seqTrack, 2);
    EXPECT_EQ(doc->items[2].seqCommand, 2);
    EXPECT_EQ(doc->items[3].seqCommand, 0);  // the sequencer is off
    EXPECT_EQ(doc->items[3].seqNumber, 0);
    EXPECT_EQ(doc->items[4].seqNumber, 2);
    EXPECT_EQ(doc->items[4].seqTrack, 2);  // the track number is not reset by sequencer
    EXPECT_EQ(doc->seqs[1].length, 16);
    EXPECT_EQ(doc->seqs[1].rate, 1);  // limited to 1..64
    EXPECT_EQ(doc->seqs[1].repeat, 2);
    EXPECT_EQ(doc->seqs[2].length, 0);  // no numbers: all three stay 0
    EXPECT_EQ(doc->seqs[1].tracks.size(), static_cast<size_t>(kSeqTrackSlots));
}

TEST(ControlKeywords, SequencersBeyondTheTableMakeNoMembership) {
    std::string script;
    // 530 sequencer words run past the sequencer table, so the fader after them joins none and
    // seq_play is dropped.
    for (int i = 0; i < 530; ++i) script += "sequencer ";
    script += "fader seq_play";
    auto doc = Read(script);
    EXPECT_EQ(doc->items[0].seqNumber, 0);
    EXPECT_EQ(doc->items[0].seqCommand, 0);
}

TEST(DocumentWords, TitleBitmapDirAutoloadHelpCommentTime) {
    // bitmapdir and autoload are resolved against the mixer folder, bitmapdir also gaining a
    // closing slash; the plain help path gets the folder too, the two targets containing http are
    // kept as written, and a third quoted text is ignored.
    auto doc = Read(
        "titlebar \"My Synth\" bitmapdir \"pics\" autoload \"start.snap\" commenttime 800 "
        "help \"Manual\" \"docs\\manual.pdf\" \"ignored\" help \"Site\" \"https://example.org/x\" "
        "help \"Old\" \"see http://example.org\"");
    EXPECT_EQ(doc->titleText, "My Synth");
    EXPECT_EQ(doc->bitmapDir, "/mix/pics/");
    EXPECT_EQ(doc->autoloadPath, "/mix/start.snap");
    EXPECT_EQ(doc->commentTime, 800);
    ASSERT_EQ(doc->helpCount(), 3);
    EXPECT_EQ(doc->helps[0].text, "Manual");
    EXPECT_EQ(doc->helps[0].target, "/mix/docs\\manual.pdf");
    EXPECT_EQ(doc->helps[1].target, "https://example.org/x");
    EXPECT_EQ(doc->helps[2].target, "see http://example.org");
    EXPECT_EQ(Read("bitmapdir \"pics\\\\\"")->bitmapDir, "/mix/pics\\\\");
}

TEST(Variables, VarSectionOverwritesControlsDoNot) {
    // In the var: section a repeated name overwrites, so $a ends at 3; after the fader $a=9
    // changes nothing, $c=4:5 reads 4, and $d after the knob: head makes no entry.
    auto doc = Read("var: $a=1 $b=2 $a=3 fader $a=9 $c=4:5 knob: $d=1");
    ASSERT_EQ(doc->varCount(), 3);
    EXPECT_EQ(doc->vars[0].value, 3);
    EXPECT_EQ(doc->vars[2].name, "$c");
    EXPECT_EQ(doc->vars[2].value, 4);
}

}  // namespace
}  // namespace varnox
