// Press, drag and release on every control kind, and the bytes each sends.
#include <cmath>

#include "app/WindowLogicFixture.h"

namespace varnox::test {
namespace {

using WindowMouse = WindowLogicTest;

TEST_F(WindowMouse, FaderFollowsTheMouseOnItsTravelAndSendsOnlyChanges) {
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")});
    Ready();
    // Pressing at the thumb origin puts the fader at its maximum at once and sends 7F.
    Press(25, 20);  // at the thumb origin: the top of the travel
    EXPECT_EQ(f.value, 100000);
    EXPECT_EQ(Sent(), Strings{"B0 07 7F"});
    // 50 pixels below the origin gives half the range, so the travel here spans 100 pixels: 50000
    // goes out as 40 hex.
    Move(25, 70);
    EXPECT_EQ(f.value, 50000);
    EXPECT_EQ(Sent(), Strings{"B0 07 40"});
    // Only vertical position counts, so a one-pixel sideways move sends nothing.
    Move(26, 70);  // same position: nothing new goes out
    EXPECT_TRUE(Sent().empty());
    Move(25, 5);  // above the origin it stays at the top
    EXPECT_EQ(f.value, 100000);
    Move(25, 500);
    EXPECT_EQ(f.value, 0);
    // Both limits went out once each: 7F at the top and 00 at the bottom.
    EXPECT_EQ(Sent(), (Strings{"B0 07 7F", "B0 07 00"}));
    Release(25, 500);
    EXPECT_TRUE(Sent().empty());
    // Release ends the drag without sending anything.
    EXPECT_EQ(f.dragging, 0);
    Move(25, 60);  // not dragged any more
    EXPECT_TRUE(Sent().empty());
    // The value is also kept for channel 0, the channel the template uses.
    EXPECT_EQ(f.channelValues[0], 0);
}

TEST_F(WindowMouse, CtrlClickPutsAFaderToItsDefaultWithoutDragging) {
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")});
    f.defaultValue = 50000;
    Ready();
    // Ctrl with the press goes straight to the default (50000, sent as 40) and starts no drag.
    Press(25, 100, kCtrl);
    EXPECT_EQ(f.value, 50000);
    EXPECT_EQ(f.dragging, 0);
    EXPECT_EQ(Sent(), Strings{"B0 07 40"});
    // Because no drag began, later moves send nothing.
    Move(25, 30);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowMouse, FaderWithoutTravelIgnoresTheMouse) {
    // The last argument 0 gives the fader no travel, so presses and moves can't change its value.
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")}, 0);
    f.h = 20;
    f.value = 30000;
    Ready();
    Press(25, 25);
    Move(25, 28);
    Release(25, 28);
    EXPECT_EQ(f.value, 30000);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowMouse, BenderFaderSpringsBackToItsDefaultAtRelease) {
    Control& f = Fader(20, 20, {Template("E0 00 0:7F")});
    f.fader->benderMode = 1;
    f.defaultValue = 50000;
    f.value = 50000;
    Ready();
    Press(25, 20);
    Release(25, 20);
    // A bender sends the pressed position (7F) and springs back to its default at release, sending
    // 40.
    EXPECT_EQ(Sent(), (Strings{"E0 00 7F", "E0 00 40"}));
}

TEST_F(WindowMouse, VerticalAndHorizontalKnobsCoverTheRangeIn200Pixels) {
    Control& k = Knob(100, 100, {Template("B0 10 0:7F")});
    k.value = 25000;
    Ready();
    Press(120, 120);
    // 25000 goes out as 20 hex even before any movement.
    EXPECT_EQ(Sent(), Strings{"B0 10 20"});  // the press sends the value as it is
    Move(120, 20);
    // 100 pixels up adds half the range, 25000 to 75000 (60 hex), so 200 pixels cover it all.
    EXPECT_EQ(k.value, 75000);
    Move(120, -180);
    // Another 200 pixels would pass the top; the value stops at 100000 and sends 7F.
    EXPECT_EQ(k.value, 100000);
    EXPECT_EQ(Sent(), (Strings{"B0 10 60", "B0 10 7F"}));
    Release(120, -180);

    // moveMode 1 makes the knob follow horizontal distance instead.
    k.knob->moveMode = 1;
    k.value = 0;
    Press(120, 120);
    Move(170, 300);  // only the horizontal distance counts
    // 50 pixels to the right add a quarter of the range: 0 to 25000.
    EXPECT_EQ(k.value, 25000);
}

TEST_F(WindowMouse, CircularKnobTurnsWithTheDirectionOfTheDrag) {
    Control& k = Knob(100, 100, {Template("B0 10 0:7F")}, 2);
    Ready();
    Press(120, 120);
    Sent();
    // A one-pixel move stays in the dead zone: the value doesn't change and the circular drag
    // hasn't engaged.
    Move(120, 119);  // one pixel: still inside the dead zone (the first movement resends)
    EXPECT_EQ(k.value, 0);
    EXPECT_EQ(form->page().circularEngaged(), 0);
    Sent();
    Move(120, 110);  // straight up: half a turn
    // Moving straight up from the press gives half a turn: 50000, sent as 40.
    EXPECT_EQ(k.value, 50000);
    EXPECT_EQ(Sent(), Strings{"B0 10 40"});
    Move(130, 120);  // level with the press point: DragAngle gives 0, inside the range limits
    EXPECT_EQ(k.value, 50000);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowMouse, EncoderStepsOncePerMovementThatCrossesFrames) {
    // An encoder knob with centre (200, 200); in this test each frame spans 10 degrees.
    Control& k = Knob(100, 100, {Template("B0 11 0:7F")}, 2, 36, 200);
    k.knob->encoder = 1;
    Ready();
    // The mark of frame 0 points up from the centre (200, 200).
    Press(200, 120);
    ASSERT_EQ(k.dragging, 1);
    Sent();
    // Five movements, each 10 degrees further clockwise.
    const double pi = 3.14159265358979;
    // Places the mouse 80 pixels from the centre at the given angle, clockwise from straight up; y
    // takes minus cosine because screen y grows downward.
    auto at = [&](int degrees) {
        const double a = degrees * pi / 180;
        Move(200 + static_cast<int>(std::lround(80 * std::sin(a))),
             200 - static_cast<int>(std::lround(80 * std::cos(a))));
    };
    for (int step = 1; step <= 5; ++step) at(step * 10);
    // Five moves of 10 degrees each cross one frame each, so five steps go out, 01 to 05.
    EXPECT_EQ(Sent(), (Strings{"B0 11 01", "B0 11 02", "B0 11 03", "B0 11 04", "B0 11 05"}));
    Release(0, 0);

    // The same 50 degrees in one movement is one step.
    k.value = 0;
    // Resets the encoder to frame 0 with its mark up, so the next press again lands on the mark.
    k.encoderPos = k.encoderPrevPos = 0;
    k.knobAngle = 0;
    Press(200, 120);
    Sent();
    at(50);
    // One move of 50 degrees still counts as a single step up.
    EXPECT_EQ(Sent(), Strings{"B0 11 01"});
    at(40);  // back by one frame: one step down
    // Going back from 50 to 40 degrees is one frame against the turn, so one step down to 00.
    EXPECT_EQ(Sent(), Strings{"B0 11 00"});
}

TEST_F(WindowMouse, EncoderIsTakenOnlyAtItsMark) {
    Control& k = Knob(100, 100, {Template("B0 11 0:7F")}, 2, 36, 200);
    k.knob->encoder = 1;
    Ready();
    Press(200, 280);  // pointing down, the mark is up
    // A press below the centre misses the mark, so no drag starts and nothing is sent.
    EXPECT_EQ(k.dragging, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowMouse, ToggleButtonSwitchesOnAndOff) {
    Control& b = Button(50, 50, {Template("90 3C 0:7F")});
    Ready();
    Press(55, 55);
    Release(55, 55);
    Press(55, 55);
    Release(55, 55);
    // Each full click flips a toggle button: on sends 7F, the next sends 00.
    EXPECT_EQ(Sent(), (Strings{"90 3C 7F", "90 3C 00"}));
    EXPECT_EQ(b.value, 0);
}

TEST_F(WindowMouse, OneStateButtonIsOnWhileHeld) {
    Control& b = Button(50, 50, {Template("90 3C 0:7F")});
    b.button->oneState = 1;
    Ready();
    Press(55, 55);
    // A one-state button is on only while held: 7F at the press, 00 at the release.
    EXPECT_EQ(Sent(), Strings{"90 3C 7F"});
    Release(55, 55);
    EXPECT_EQ(Sent(), Strings{"90 3C 00"});
    EXPECT_EQ(b.value, 0);
}

TEST_F(WindowMouse, OneStateButtonWithAConstantMessageSendsItOnlyAtThePress) {
    Button(50, 50, {Template("FA")}).button->oneState = 1;
    Ready();
    Press(55, 55);
    Release(55, 55);
    // A message without a value range goes out only at the press; the release adds nothing.
    EXPECT_EQ(Sent(), Strings{"FA"});
}

TEST_F(WindowMouse, PlaneButtonSelectsCellsAndSendsTheCellsMessage) {
    Control& b = Button(100, 100,
                        {Template("C0 00"), Template("C0 01"), Template("C0 02"), Template("C0 03"), Template("C0 04"),
                         Template("C0 05")},
                        3, 2);
    Ready();
    // A plane of 3 columns and 2 rows: cell (2, 1) picks message 1 × 3 + 2, the sixth, C0 05.
    Press(145, 125);  // cell (2, 1)
    EXPECT_EQ(b.cellCol, 2);
    EXPECT_EQ(b.cellRow, 1);
    EXPECT_EQ(b.value, 100000);
    // Pressing the selected cell again switches it off but still sends that cell's message.
    Press(145, 125);  // the same cell again: off
    EXPECT_EQ(b.value, 0);
    Press(105, 105);  // another cell: on again
    EXPECT_EQ(b.value, 100000);
    // Cell (0, 0) selects the first message, C0 00, and turns the button on again.
    EXPECT_EQ(Sent(), (Strings{"C0 05", "C0 05", "C0 00"}));
}

TEST_F(WindowMouse, ChannelSelectorPlaneSetsTheGlobalChannel) {
    Control& sel = Button(100, 100, {}, 4, 4);
    sel.channelSelector = 1;
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")});
    f.messages[0].usesChannel = 1;
    f.channelValues[5] = 100000;
    doc().channelMarkUsed = 1;
    Ready();
    // On a 4 × 4 selector, cell (1, 1) gives channel 1 × 4 + 1 = 5.
    Press(125, 125);  // cell (1, 1): channel 5
    EXPECT_EQ(doc().globalChannel, 5);
    // The channel-using fader takes the value stored for channel 5.
    EXPECT_EQ(f.value, 100000);
    EXPECT_EQ(host.status[kPanelBytes], " [CHN] = 5");
}

TEST_F(WindowMouse, RadioGroupSwitchesTheOthersOffWithoutSendingThem) {
    Control& a = Button(10, 10, {Template("90 01 0:7F")});
    Control& b = Button(40, 10, {Template("90 02 0:7F")});
    a.radioGroup = b.radioGroup = 1;
    a.value = 100000;
    Ready();
    Press(45, 15);
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 100000);
    // Pressing b turns a off in the group, but only b's message goes out.
    EXPECT_EQ(Sent(), Strings{"90 02 7F"});
    Press(45, 15);  // pressing the one that is on keeps it on
    EXPECT_EQ(b.value, 100000);
}

TEST_F(WindowMouse, MagentaPixelsOfAButtonLetThePressThrough) {
    Control& below = Button(50, 50, {Template("90 01 0:7F")});
    Control& above = Button(50, 50, {Template("90 02 0:7F")});
    // Marks pixel (2, 2) of the top button magenta, which is (52, 52) on the page.
    above.button->bitmap->at(2, 2) = kMagenta;
    Ready();
    Press(52, 52);
    // The press passes through the magenta pixel to the button below.
    EXPECT_EQ(below.value, 100000);
    EXPECT_EQ(above.value, 0);
    Press(53, 53);
    // One pixel further the top button takes the press itself.
    EXPECT_EQ(above.value, 100000);
    above.button->transparentClick = 1;
    Press(52, 52);
    // transparentClick makes the magenta pixel take the press too, so the top button toggles off
    // and sends 00.
    EXPECT_EQ(above.value, 0);
    EXPECT_EQ(Sent(), (Strings{"90 01 7F", "90 02 7F", "90 02 00"}));
}

TEST_F(WindowMouse, NavigationButtonSwitchesPageAtTheRelease) {
    doc().pages[2].name = "Three";
    doc().pages[2].isJumpTarget = 3;
    Control& nav = Button(10, 10, {});
    // Goes to the page whose isJumpTarget is 3, here index 2.
    nav.gotoPage = 3;
    Ready();
    Press(15, 15);
    // Nothing changes at the press; the page only switches at the release.
    EXPECT_EQ(doc().currentPage, 0);
    Release(15, 15);
    EXPECT_EQ(doc().currentPage, 2);
    EXPECT_EQ(host.title, "Varnox 1.18 - Three");
}

TEST_F(WindowMouse, XyPadSendsBothAxesAndFollowsTheDrag) {
    MessageTemplate x = Template("B0 10 0:7F"), y = Template("B0 11 0:7F");
    y.axis = 2;
    x.axis = 1;
    Control& p = Xy(100, 100, {x, y});
    p.value2 = 30000;  // the hit area of a pad at the bottom is one pixel taller
    Ready();
    Press(160, 160);  // the middle of the area at (110, 110)
    // The press in the middle of a 100-pixel area sets both axes to 50000 (40 hex).
    EXPECT_EQ(p.value, 50000);
    EXPECT_EQ(p.value2, 50000);
    EXPECT_EQ(Sent(), (Strings{"B0 10 40", "B0 11 40"}));
    Move(210, 110);  // top right
    EXPECT_EQ(p.value, 100000);
    // Top right is the maximum on both axes, since y counts up toward the top.
    EXPECT_EQ(p.value2, 100000);
    EXPECT_EQ(Sent(), (Strings{"B0 10 7F", "B0 11 7F"}));
    Move(400, 0);  // outside the area: limited
    // Both axes are already limited at their maximum, so nothing new goes out.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowMouse, XyPadWithHiddenCursorKeepsTheMouseNearThePad) {
    Control& p = Xy(100, 100, {Template("B0 10 0:7F")});
    p.xy->hideMouse = 1;
    Ready();
    Press(150, 150);
    // hideMouse hides the cursor during the drag and shows it again at the release.
    EXPECT_EQ(host.cursor, CursorShape::Hidden);
    Move(300, 50);
    ASSERT_FALSE(host.mouseMovedTo.empty());
    // A move far from the pad pulls the mouse back to (215, 105), close to the pad's corner.
    EXPECT_EQ(host.mouseMovedTo.back(), (std::pair<int, int>{215, 105}));
    Release(215, 105);
    EXPECT_EQ(host.cursor, CursorShape::Default);
}

TEST_F(WindowMouse, XyPadWithoutAreaNeverDividesByZero) {
    Control& p = Xy(100, 100, {Template("B0 10 0:7F")}, 0);
    p.value = 1234;
    Ready();
    p.hitRect = Rect{110, 110, 111, 111};  // a pixel wide hit area, an empty pad area
    Press(110, 110);
    Move(150, 150);
    Release(150, 150);
    EXPECT_EQ(p.value, 0);  // the press took the single pixel's position
    EXPECT_EQ(Sent(), Strings{"B0 10 00"});
}

TEST_F(WindowMouse, ListOpensItsMenuWithTheCurrentEntryCheckedInColumns) {
    Control& l = List(10, 10, {Template("C0 0:7F")}, false, 16);
    l.value = 50000;
    Ready();
    host.popupChoice = -1;
    Press(15, 15);
    // 128 entries plus a 129th that is hidden.
    ASSERT_EQ(host.popupItems.size(), 129u);
    EXPECT_FALSE(host.popupItems[128].visible);
    // 50000 selects entry 64, which is both checked and bold.
    EXPECT_TRUE(host.popupItems[64].checked);
    EXPECT_TRUE(host.popupItems[64].bold);
    EXPECT_FALSE(host.popupItems[63].checked);
    int columns = 1;
    for (int i = 0; i < 128; ++i) columns += host.popupItems[i].newColumn ? 1 : 0;
    // Sixteen entries per column give 128 / 16 = 8 columns.
    EXPECT_EQ(columns, 8);
    EXPECT_EQ(host.popupX, 10);
    EXPECT_EQ(host.popupY, 26);
    // Closed without a choice: nothing sent, the list is closed again.
    EXPECT_EQ(l.listOpen, 0);
    EXPECT_EQ(l.dragging, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowMouse, ChoosingAListEntrySendsIt) {
    Control& l = List(10, 10, {Template("C0 0:7F")});
    // A table entry for number 5 with its own text.
    l.table = std::string(1, kTableNumber) + "5" + kTableTextStart + "Bass & Pad" + kTableTextEnd;
    Ready();
    host.popupChoice = 5;
    Press(15, 15);
    // The ampersand is doubled, so the menu shows it as a plain character.
    EXPECT_EQ(host.popupItems[5].caption, "Bass && Pad");
    EXPECT_EQ(Sent(), Strings{"C0 05"});
    EXPECT_EQ(l.listOpen, 0);
    // Choosing entry 5 sends C0 05 and closes the list again.
    EXPECT_EQ(host.status[kPanelBytes], " C0 05");
}

TEST_F(WindowMouse, SelectListChoosesAMessage) {
    Control& l = List(10, 10, {Template("C0 01"), Template("C0 02"), Template("C0 03")}, true);
    l.selected = 1;
    Ready();
    host.popupChoice = 2;
    Press(15, 15);
    ASSERT_EQ(host.popupItems.size(), 3u);
    // A select list shows its three messages, with the current one checked.
    EXPECT_TRUE(host.popupItems[1].checked);
    EXPECT_EQ(l.selected, 2);
    EXPECT_EQ(Sent(), Strings{"C0 03"});
}

TEST_F(WindowMouse, TheTopmostControlTakesThePress) {
    Control& below = Button(50, 50, {Template("90 01 0:7F")});
    Control& above = Button(50, 50, {Template("90 02 0:7F")});
    Control& other = Button(50, 50, {Template("90 03 0:7F")}, 1, 1);
    // A control on another page takes no presses here, even where it lies on top.
    other.page = 1;  // not on this page
    Ready();
    Press(55, 55);
    EXPECT_EQ(below.value, 0);
    // Of the two buttons on this page, the one created later lies above and takes the press.
    EXPECT_EQ(above.value, 100000);
    EXPECT_EQ(other.value, 0);
}

}  // namespace
}  // namespace varnox::test
