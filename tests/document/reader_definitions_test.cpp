/*
 * Checks how the script reader turns section heads such as `fader:` into look definitions and
 * fills their fields from the keywords that follow. Each test reads a script string with Read and
 * inspects the resulting document's definition vectors, placed controls and counts. A later head
 * of the same kind starts a fresh record, and later keywords go to that record. Keywords that
 * belong to another section leave the current definition unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReadHelper.h"

namespace varnox {
namespace {

using test::Read;

TEST(SectionHeads, MakeRecordsWithTheirDefaults) {
    // Nine heads and two define forms appear here, but only seven look vectors are counted,
    // because `background:` and `var:` add no look record. backs stays empty because a background
    // head with no colour or picture adds no entry.
    auto doc = Read("scroll: fader: list: knob: button: label: xycontrol: background: var: define knob define list");
    EXPECT_EQ(doc->scrollDefs.size(), 1u);
    EXPECT_EQ(doc->faderDefs.size(), 1u);
    EXPECT_EQ(doc->listDefs.size(), 1u);
    ASSERT_EQ(doc->knobDefs.size(), 2u);  // define knob is knob:
    EXPECT_EQ(doc->buttonDefs.size(), 1u);
    EXPECT_EQ(doc->labelDefs.size(), 1u);
    EXPECT_EQ(doc->xyDefs.size(), 1u);
    EXPECT_TRUE(doc->backs.empty());
    // Fresh records carry non-zero defaults: one frame, a 360 end angle, one plane column and a
    // unit vertical stretch. A record left zero-initialised would fail these checks.
    EXPECT_EQ(doc->knobDefs[0].frames, 1);
    EXPECT_EQ(doc->knobDefs[0].endAngle, 360);
    EXPECT_EQ(doc->buttonDefs[0].planeCols, 1);
    EXPECT_EQ(doc->faderDefs[0].stretchY, 1.0f);
    EXPECT_EQ(doc->itemCount(), 1);  // define list is not mapped: list stays a control word
}

TEST(SectionHeads, BareWordsAreControlWordsWithoutDefine) {
    // `knob:` opens a definition and the bare `knob 5 5` places a control. `define fader` acts as
    // `fader:`, and the bare `fader 1 1` after it is the second control.
    auto doc = Read("knob: knob 5 5 define fader fader 1 1 define help");
    EXPECT_EQ(doc->faderDefs.size(), 1u);
    ASSERT_EQ(doc->itemCount(), 2);
    EXPECT_EQ(KindOf(doc->items[0]), ControlKind::Knob);
    EXPECT_EQ(KindOf(doc->items[1]), ControlKind::Fader);
    EXPECT_EQ(doc->helpCount(), 1);  // define then help is just help
}

TEST(Geometry, MoveStretchFramesPlaneRowsArea) {
    // `move hor 120` sets orientation 1 and travel 120, while `move vertical` on the second fader
    // gives orientation 0. `move cir 30 330` sets knob moveMode 2 along with both angles.
    auto doc = Read(
        "fader: move hor 120 stretch 2 0.5 vbitmap \"none\" 5 6 barbitmap \"none\" 7 8 "
        "knob: move cir 30 330 elements 64 "
        "button: plane 4 3 onestate hidemouse refreshbackground transparentclick "
        "list: rows 8 xycontrol: area 1 2 3 4 bendermode rows 9 "
        "fader: move vertical");
    const FaderLook& f = doc->faderDefs[0];
    EXPECT_EQ(f.orientation, 1);
    EXPECT_EQ(f.travel, 120);
    EXPECT_EQ(f.stretchX, 2.0f);
    EXPECT_EQ(f.stretchY, 0.5f);
    EXPECT_EQ(f.vbitmapX, 5);
    EXPECT_EQ(f.vbitmapY, 6);
    EXPECT_EQ(f.barX, 7);
    EXPECT_EQ(f.barY, 8);
    const KnobLook& k = doc->knobDefs[0];
    EXPECT_EQ(k.moveMode, 2);
    EXPECT_EQ(k.startAngle, 30);
    EXPECT_EQ(k.endAngle, 330);
    EXPECT_EQ(k.frames, 64);
    const ButtonLook& b = doc->buttonDefs[0];
    EXPECT_EQ(b.plane, 1);
    EXPECT_EQ(b.planeCols, 4);
    EXPECT_EQ(b.planeRows, 3);
    // Each of the four button flags is 1 when set, so a sum of 4 shows that every one was taken.
    EXPECT_EQ(b.oneState + b.hideMouse + b.refreshBackground + b.transparentClick, 4);
    EXPECT_EQ(doc->listDefs[0].rows, 8);
    const XyLook& xy = doc->xyDefs[0];
    // The four area numbers 1, 2, 3 and 4 sum to 10, which checks that all of them landed in the
    // area fields.
    EXPECT_EQ(xy.areaX + xy.areaY + xy.areaWidth + xy.areaHeight, 10);
    EXPECT_EQ(xy.benderMode, 1);
    EXPECT_EQ(doc->faderDefs[1].orientation, 0);
}

TEST(Geometry, KeywordsOutsideTheirSectionDoNothing) {
    auto doc = Read("fader: plane 4 3 area 1 2 3 4 rows 5 fader 10 20");
    // plane, area and rows fall through and their numbers go nowhere.
    EXPECT_EQ(doc->items[0].x, 10);
    EXPECT_EQ(doc->items[0].y, 20);
    auto arg = Read("fader: fader area 1 2");  // area outside xycontrol: the numbers go to the fader
    EXPECT_EQ(arg->items[0].x, 1);
    EXPECT_EQ(arg->items[0].y, 2);
}

TEST(Encoder, OnlyStraightAfterTheKnobHead) {
    // In the knob section, `encoder` after `vbitmap` is ignored, but before it, or after the flag
    // `hidemouse`, it still sets the field.
    auto late = Read("knob: vbitmap \"k.bmp\" encoder");
    EXPECT_EQ(late->knobDefs[0].encoder, 0);
    auto early = Read("knob: encoder vbitmap \"k.bmp\"");
    EXPECT_EQ(early->knobDefs[0].encoder, 1);
    auto afterFlag = Read("knob: hidemouse encoder");
    EXPECT_EQ(afterFlag->knobDefs[0].encoder, 1);
}

TEST(TextStyles, TextAndTwoVtexts) {
    // `font` takes a name and size pair. With two pairs, the last name but the first size remain.
    // The third vtext in the fader does not reach vtext2, so its font, colour and alignment words
    // change nothing there. `fixedwidth 40` also sets hasFixedWidth.
    auto doc = Read(
        "fader: text 1 2 font \"Tahoma\" 8 \"Courier\" 9 bold center red "
        "vtext 3 4 box color 00FF00 vtext 5 6 fixedwidth 40 vtext 7 8 font \"X\" 30 blue right "
        "button: vtext vtext 9 9 "
        "label: text italic underline color FF8000 left vtext 1 1 font \"L\" 12");
    const FaderLook& f = doc->faderDefs[0];
    ASSERT_TRUE(f.text && f.vtext && f.vtext2);
    EXPECT_EQ(f.text->x, 1);
    EXPECT_EQ(f.text->y, 2);
    EXPECT_EQ(f.text->fontName, "Courier");  // the last name and the first size count
    EXPECT_EQ(f.text->fontSize, 8);
    EXPECT_EQ(f.text->bold, 1);
    EXPECT_EQ(f.text->center, 1);
    // `red` yields 0x0000FF because the stored value keeps red in the low byte.
    EXPECT_EQ(f.text->colour, 0x0000FF);
    EXPECT_EQ(f.vtext->x, 3);
    EXPECT_EQ(f.vtext->box, 1);
    EXPECT_EQ(f.vtext->boxColour, 0x00FF00);
    // `color 00FF00` right after `box` sets the box colour and leaves the text colour at 0.
    EXPECT_EQ(f.vtext->colour, 0);
    EXPECT_EQ(f.vtext2->x, 5);
    EXPECT_EQ(f.vtext2->fixedWidth, 40);
    EXPECT_EQ(f.vtext2->hasFixedWidth, 1);
    EXPECT_TRUE(f.vtext2->fontName.empty());  // the third vtext changes nothing
    EXPECT_EQ(f.vtext2->align, 0);
    EXPECT_EQ(f.vtext2->colour, 0);

    const ButtonLook& b = doc->buttonDefs[0];
    ASSERT_TRUE(b.vtext && b.vtext2);
    // A vtext with no numbers still creates the first style, and the second style takes 9 9.
    EXPECT_EQ(b.vtext2->x, 9);

    const LabelLook& l = doc->labelDefs[0];
    ASSERT_TRUE(l.text);
    EXPECT_EQ(l.text->italic, 1);
    EXPECT_EQ(l.text->underline, 1);
    EXPECT_EQ(l.text->colour, 0x0080FF);  // RRGGBB FF8000 is COLORREF 0x0080FF
    // `left` gives align 1, whereas a fresh style keeps align 0.
    EXPECT_EQ(l.text->align, 1);
    EXPECT_EQ(l.text->x, 1);  // vtext in a label keeps the text style current
    EXPECT_EQ(l.text->fontName, "L");
    EXPECT_EQ(l.text->fontSize, 12);
}

TEST(TextStyles, ItalicNeedsTheLabelText) {
    // `italic` comes before the label has a text style to act on, so the style created afterwards
    // keeps italic 0.
    auto doc = Read("label: italic text");
    ASSERT_TRUE(doc->labelDefs[0].text);
    EXPECT_EQ(doc->labelDefs[0].text->italic, 0);
}

TEST(Colours, HexadecimalAfterColorAndNamesAnywhere) {
    struct Case {
        const char* script;
        int colour;
    };
    // Each case is appended to `fader: text`. Hexadecimal after `color` is reversed byte by byte
    // into the stored value, so FF0000 becomes 0x0000FF, and lower-case digits are read too. Of
    // 12345678 only the last six digits count, giving 0x785634. Colour names work with or without
    // `color`.
    const Case cases[] = {
        {"color 00FF00", 0x00FF00}, {"color FF0000", 0x0000FF},   {"color 0000ff", 0xFF0000},   {"dkgray", 0x808080},
        {"gray", 0x808080},         {"color ltorange", 0x00C0FF}, {"color 12345678", 0x785634},
    };
    for (const Case& c : cases) {
        auto doc = Read(std::string("fader: text ") + c.script);
        EXPECT_EQ(doc->faderDefs[0].text->colour, c.colour) << c.script;
    }
}

TEST(Colours, BackgroundTakesHexadecimalColoursOnly) {
    // A colour name is not taken in the background section, so pageColour stays 0x808080 and no
    // back entry is made.
    auto named = Read("background: color red");
    EXPECT_EQ(named->pageColour, 0x808080);
    EXPECT_TRUE(named->backs.empty());
    // `page 3` before the head stores page index 2, one less than written. Colour, bitmap and
    // texture each add one back entry, and `offset 5 5` does not alter the bitmap's 10 20.
    auto hex = Read("page 3 background: color FF0000 bitmap \"b.bmp\" 10 20 offset 5 5 texture \"t.bmp\" 1 1");
    EXPECT_EQ(hex->pageColour, 0x0000FF);
    ASSERT_EQ(hex->backs.size(), 3u);
    EXPECT_EQ(hex->backs[0].colour, 0x0000FF);
    EXPECT_EQ(hex->backs[0].hasColour, 1);
    EXPECT_EQ(hex->backs[0].page, 2);
    EXPECT_EQ(hex->backs[1].x, 10);
    EXPECT_EQ(hex->backs[1].y, 20);
    EXPECT_EQ(hex->backs[2].x, 0);  // texture takes no numbers
}

}  // namespace
}  // namespace varnox
