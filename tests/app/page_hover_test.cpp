// What the window shows about the control under the mouse: status panels, hover looks, the
// navigation cursor and the hint box with its timing.
#include "app/WindowLogicFixture.h"

namespace varnox::test {
namespace {

class WindowHover : public WindowLogicTest {
protected:
    // Stores the point on the fake host as well as sending the move, so anything that reads the
    // host's mouse position sees the same point as the event.
    void MouseAt(int x, int y) {
        host.mouseX = x;
        host.mouseY = y;
        Move(x, y);
    }
};

TEST_F(WindowHover, StatusPanelsDescribeTheControlUnderTheMouse) {
    Control& f = Fader(20, 20, {Template("B0 07 0:7F"), Template("F0 41 0:7F F7")});
    // A value of 50000 reads as "0.50000", so full scale is 100000; each 0:7F template maps it to
    // 40, which is why both messages show 40.
    f.value = 50000;
    Control& named = Fader(100, 20, {Template("B0 08 0:7F")});
    named.id = "#cutoff";
    MessageTemplate x = Template("B0 10 0:7F"), y = Template("B0 11 0:7F");
    // Axis 1 takes the first value and axis 2 the second, so 25000 and 100000 show as "0.2500 :
    // 1.0000".
    x.axis = 1;
    y.axis = 2;
    Control& pad = Xy(200, 20, {x, y});
    pad.value = 25000;
    pad.value2 = 100000;
    Control& plane =
        Button(20, 200, {Template("C0 00"), Template("C0 01"), Template("C0 02"), Template("C0 03")}, 4, 1);
    plane.cellCol = 2;
    plane.value = 100000;
    Ready();

    MouseAt(25, 60);
    EXPECT_EQ(host.status[kPanelPosition], "0.50000");
    EXPECT_EQ(host.status[kPanelBytes], " B0 07 40    F0 41 40 F7");
    // A control without an id is named by its index, "@0" for the first one created.
    EXPECT_EQ(host.status[kPanelId], "ID: @0");
    EXPECT_EQ(host.status[kPanelMouse], "x=25 y=60");
    MouseAt(105, 60);
    EXPECT_EQ(host.status[kPanelId], "ID: #cutoff");
    MouseAt(250, 60);
    EXPECT_EQ(host.status[kPanelPosition], "0.2500 : 1.0000");
    MouseAt(25, 205);
    EXPECT_EQ(host.status[kPanelPosition], "1.00000 : 2,0");
    EXPECT_EQ(host.status[kPanelBytes], " C0 02");
    // Position and bytes clear over empty space, but the mouse panel still follows the pointer.
    MouseAt(500, 350);  // over nothing
    EXPECT_EQ(host.status[kPanelPosition], "");
    EXPECT_EQ(host.status[kPanelBytes], "");
    EXPECT_EQ(host.status[kPanelMouse], "x=500 y=350");
}

TEST_F(WindowHover, GroupMembersShowTheGroupsMessages) {
    ControlGroup& group = doc().groups.emplace_back();
    group.messages = {Template("F0 43 0:7F 0:7F F7")};
    group.messageCount = 1;
    Control& a = Fader(20, 20, {});
    Control& b = Fader(40, 20, {});
    // Hovering b shows the group's template filled as 7F 00 although b has no messages of its own,
    // so members report the group's messages.
    a.group = b.group = &group;
    a.value = 100000;
    Ready();
    MouseAt(45, 60);
    EXPECT_EQ(host.status[kPanelBytes], " F0 43 7F 00 F7");
}

TEST_F(WindowHover, PositionPanelCountsTheScrollOffset) {
    Ready();
    PageScrollState& pv = form->view().pages[0];
    pv.virtualWidth = 1000;
    // The offset is hPos times the virtual width, 0.2 * 1000 = 200, so x=10 reads as 210.
    pv.hPos = 0.2f;
    MouseAt(10, 15);
    EXPECT_EQ(host.status[kPanelMouse], "x=210 y=15");
}

TEST_F(WindowHover, HintShowsAfter400MsAndHidesAfterTheCommentTime) {
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")});
    f.comment = "Volume|Master";
    Ready();
    MouseAt(25, 60);
    // The show delay is 400 ms, and the hint then stays for the default comment time of 5000 ms
    // (4999 + 1).
    Fire(399);
    EXPECT_FALSE(host.hintShown);
    Fire(1);
    ASSERT_TRUE(host.hintShown);
    EXPECT_EQ(host.hintLabel, "Volume\r\nMaster");
    // Width is six pixels a character plus six, 6 * 6 + 6 = 42, for the longer of the two lines
    // that "|" splits; height is 13 a line plus six.
    EXPECT_EQ(host.hintWidth, 6 * 6 + 6);
    EXPECT_EQ(host.hintHeight, 2 * 13 + 6);
    EXPECT_EQ(host.hintLeft, 25);
    // The box sits at the mouse x and 22 pixels below the mouse y.
    EXPECT_EQ(host.hintTop, 60 + 22);
    Fire(4999);
    EXPECT_TRUE(host.hintShown);
    Fire(1);
    EXPECT_FALSE(host.hintShown);
    EXPECT_FALSE(host.TimerRunning(kTimerHideHint));

    // A shorter comment time and a new comment restart the cycle: shown at 400 ms, hidden 2000 ms
    // later.
    doc().commentTime = 2000;
    f.comment = "Other";
    MouseAt(26, 60);
    Fire(400 + 1999);
    EXPECT_TRUE(host.hintShown);
    Fire(1);
    EXPECT_FALSE(host.hintShown);
}

TEST_F(WindowHover, AmpersandsAreShownAsThemselves) {
    Control& f = Fader(20, 20, {});
    f.comment = "Bass & Drums";
    Ready();
    MouseAt(25, 60);
    Fire(400);
    // The ampersand is doubled in the label, yet the width 12 * 6 + 6 counts the twelve characters
    // of the comment as written.
    EXPECT_EQ(host.hintLabel, "Bass && Drums");
    EXPECT_EQ(form->page().hintText(), "Bass && Drums");
    EXPECT_EQ(host.hintWidth, 12 * 6 + 6);
}

TEST_F(WindowHover, TheSameCommentNeitherHidesNorRetimesTheHint) {
    Fader(20, 20, {}).comment = "Level";
    Fader(40, 20, {}).comment = "Level";
    Ready();
    MouseAt(25, 60);
    Fire(300);
    MouseAt(45, 60);  // another control, the same comment
    // The hint appears at 300 + 100 = 400 ms, so moving to a control with an identical comment did
    // not restart the show timer.
    Fire(100);
    EXPECT_TRUE(host.hintShown);
    Fire(1000);
    MouseAt(25, 60);
    EXPECT_TRUE(host.hintShown);
}

TEST_F(WindowHover, LeavingTheControlsOrTouchingTheBoxHidesTheHint) {
    Fader(20, 20, {}).comment = "Level";
    Fader(100, 20, {});  // no comment
    Ready();
    MouseAt(25, 60);
    Fire(400);
    MouseAt(500, 300);
    EXPECT_FALSE(host.hintShown);
    EXPECT_TRUE(form->page().hintText().empty());
    EXPECT_FALSE(host.TimerRunning(kTimerShowHint));

    MouseAt(25, 60);
    Fire(400);
    // Moving the mouse over the box itself hides it.
    form->page().HintTextMouseMove();
    EXPECT_FALSE(host.hintShown);

    MouseAt(500, 300);
    MouseAt(25, 60);
    Fire(400);
    MouseAt(105, 60);  // a control without a comment stops both timers
    EXPECT_FALSE(host.hintShown);
    EXPECT_FALSE(host.TimerRunning(kTimerShowHint));
    EXPECT_FALSE(host.TimerRunning(kTimerHideHint));
}

TEST_F(WindowHover, HintBoxStaysInsideTheClientArea) {
    Fader(560, 300, {}).comment = "A rather long comment";
    Ready();
    host.clientWidth = 600;
    host.clientHeight = 420;
    MouseAt(565, 405);
    Fire(400);
    ASSERT_TRUE(host.hintShown);
    // Near the corner the box is pushed back so its right and bottom edges land exactly on the
    // client width and height.
    EXPECT_EQ(host.hintLeft + host.hintWidth, 600);
    EXPECT_EQ(host.hintTop + host.hintHeight, 420);
}

TEST_F(WindowHover, CursorIsAHandExactlyOverNavigationButtons) {
    doc().pages[1].name = "Two";
    // Only the button with a page to go to gets the hand; one that sends a note keeps the default
    // cursor.
    Button(10, 10, {}).gotoPage = 2;
    Button(40, 10, {Template("90 3C 0:7F")});
    Ready();
    MouseAt(15, 15);
    EXPECT_EQ(host.cursor, CursorShape::Hand);
    MouseAt(45, 15);
    EXPECT_EQ(host.cursor, CursorShape::Default);
    MouseAt(15, 15);
    EXPECT_EQ(host.cursor, CursorShape::Hand);
    MouseAt(300, 300);
    EXPECT_EQ(host.cursor, CursorShape::Default);
}

TEST_F(WindowHover, PlaneButtonHoverFollowsTheCell) {
    Control& plane = Button(100, 100, {}, 4, 1);
    // A hover bitmap 80 wide over four cells gives 20-pixel cells, so x=145 (offset 45) is column
    // 2 and x=125 (offset 25) is column 1; only the hovered cell is drawn white.
    plane.button->hoverbitmap = Solid(80, 20, kWhite);
    Ready();
    MouseAt(145, 110);
    EXPECT_EQ(plane.hoverCol, 2);
    EXPECT_EQ(form->view().frameBuffer.at(145, 110) & 0xFFFFFFu, kWhite & 0xFFFFFFu);
    EXPECT_EQ(form->view().frameBuffer.at(125, 110) & 0xFFFFFFu, kRed & 0xFFFFFFu);
    MouseAt(125, 110);
    EXPECT_EQ(plane.hoverCol, 1);
    EXPECT_EQ(form->view().frameBuffer.at(125, 110) & 0xFFFFFFu, kWhite & 0xFFFFFFu);
    MouseAt(300, 300);
    // Leaving the control resets both the hover state and what was drawn for it.
    EXPECT_EQ(plane.hover, 0);
    EXPECT_EQ(plane.hoverDrawn, 0);
}

TEST_F(WindowHover, ATransparentPixelOnTopShowsNoStatus) {
    Fader(50, 20, {Template("B0 07 0:7F")});
    Control& b = Button(50, 50, {Template("90 01 0:7F")});
    // A magenta pixel counts as transparent: at (52, 52) no status is shown, while one pixel
    // further the button is reported as "@1".
    b.button->bitmap->at(2, 2) = kMagenta;
    Ready();
    MouseAt(52, 52);
    EXPECT_EQ(host.status[kPanelPosition], "");
    MouseAt(53, 53);
    EXPECT_EQ(host.status[kPanelId], "ID: @1");
}

TEST_F(WindowHover, APressHidesTheHintBox) {
    Fader(20, 20, {Template("B0 07 0:7F")}).comment = "Level";
    Ready();
    MouseAt(25, 60);
    Fire(400);
    ASSERT_TRUE(host.hintShown);
    // Pressing the control hides a hint that is already shown.
    Press(25, 60);
    EXPECT_FALSE(host.hintShown);
}

}  // namespace
}  // namespace varnox::test
