// Value keys and the wheel on the control under the mouse, the quick-slot digits and the
// keys that belong to the MIDI text pane while it has the focus.
#include "app/WindowLogicFixture.h"
#include "base/RoundValue.h"

namespace varnox::test {
namespace {

// Records each quick-slot call as text such as "recall 0" or "store 2", so a test can compare the
// calls and their order in one check; SlotLabel always answers the same fixed label.
struct RecordingSlots : QuickSlotKeys {
    std::vector<std::string> calls;
    void RecallQuickSlot(int slot) override { calls.push_back("recall " + std::to_string(slot)); }
    void StoreQuickSlot(int slot) override { calls.push_back("store " + std::to_string(slot)); }
    std::string SlotLabel() const override { return "#1 First"; }
};

// Stands in for the MIDI text pane: it starts with the focus, records every call as text, and
// TakeFocusAway both clears the focus and records "unfocus", so a test can see when the page took
// the keys back.
struct RecordingPad : MonitorPadKeys {
    bool focus = true;
    std::vector<std::string> calls;
    bool HasFocus() const override { return focus; }
    void TakeFocusAway() override {
        focus = false;
        calls.push_back("unfocus");
    }
    void Tab() override { calls.push_back("tab"); }
    void ModifierState(ShiftState shift) override { calls.push_back("shift " + std::to_string(shift)); }
    void EditingKey(int key, ShiftState) override { calls.push_back("edit " + std::to_string(key)); }
    void KeyPress(char c) override { calls.push_back(std::string("char ") + c); }
};

class WindowKeys : public WindowLogicTest {
protected:
    // Hovers over (x, y) so that the control there becomes the key target.
    void Hover(int x, int y) {
        Move(x, y);
        // Drains whatever the move itself sent, so the next Sent() in a test holds only the bytes
        // that its keys caused.
        Sent();
    }
    bool Key(int key) { return form->page().ShortcutKey(key); }
};

TEST_F(WindowKeys, ArrowsAndPageKeysStepAFaderInMidiUnits) {
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")});
    f.value = 50000;
    Ready();
    Hover(25, 60);
    EXPECT_TRUE(Key(kKeyUp));
    EXPECT_TRUE(Key(kKeyPageUp));
    form->page().WheelUp(kShift);
    form->page().WheelDown(0);
    EXPECT_TRUE(Key(kKeyLeft));
    // From 50000, sent as 40 hex, Up adds one unit (41), PageUp ten (4B), the wheel with Shift ten
    // more (55), and the plain wheel and Left take one each back (54, then 53).
    EXPECT_EQ(Sent(), (Strings{"B0 07 41", "B0 07 4B", "B0 07 55", "B0 07 54", "B0 07 53"}));
    // The bytes panel of the status bar shows the last message with a leading space.
    EXPECT_EQ(host.status[kPanelBytes], " B0 07 53");
}

TEST_F(WindowKeys, StepMultipliesTheKeysMovement) {
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")});
    f.value = 50000;
    f.step = 8;
    Ready();
    Hover(25, 60);
    Key(kKeyRight);
    // With a step of 8, Right moves eight MIDI units at once: 40 hex plus 8 gives 48.
    EXPECT_EQ(Sent(), Strings{"B0 07 48"});
}

TEST_F(WindowKeys, ListsTurnUpAndDownRound) {
    Control& l = List(10, 10, {Template("C0 0:7F")});
    // Puts the list on entry 10 of its 128, which is 0A on the wire.
    l.value = RoundValue(100000.0f * 10 / 128);
    Ready();
    Hover(15, 15);
    // Down and Right go one entry up, Up and Left one down, Add and Subtract likewise, and
    // PageDown adds ten: the run goes 11, 12, 11, 10, 11, 10 and ends on 20, which is 14 hex.
    for (int key : {kKeyDown, kKeyRight, kKeyUp, kKeyLeft, kKeyAdd, kKeySubtract, kKeyPageDown}) Key(key);
    EXPECT_EQ(Sent(), (Strings{"C0 0B", "C0 0C", "C0 0B", "C0 0A", "C0 0B", "C0 0A", "C0 14"}));
}

TEST_F(WindowKeys, SelectListStaysOnItsLastMessage) {
    Control& l = List(10, 10, {Template("C0 01"), Template("C0 02")}, true);
    l.selected = 1;
    Ready();
    Hover(15, 15);
    // Down on the last of the two messages keeps the selection at 1 yet still resends C0 02.
    Key(kKeyDown);
    EXPECT_EQ(l.selected, 1);
    Key(kKeyUp);
    EXPECT_EQ(l.selected, 0);
    EXPECT_EQ(Sent(), (Strings{"C0 02", "C0 01"}));
}

TEST_F(WindowKeys, XyPadArrowsMoveOneAxisAndKeypadBoth) {
    MessageTemplate x = Template("B0 10 0:7F"), y = Template("B0 11 0:7F");
    x.axis = 1;
    y.axis = 2;
    Control& p = Xy(100, 100, {x, y});
    p.value = p.value2 = 50000;
    Ready();
    Hover(150, 150);
    Key(kKeyUp);
    // Up moves only the second axis (41), while the first axis is resent unchanged at 40.
    EXPECT_EQ(Sent(), (Strings{"B0 10 40", "B0 11 41"}));
    Key(kKeyAdd);
    // Add on the keypad moves both axes by one unit.
    EXPECT_EQ(Sent(), (Strings{"B0 10 41", "B0 11 42"}));
}

TEST_F(WindowKeys, KnobAndEncoderMarksFollowTheKeys) {
    Control& k = Knob(100, 100, {Template("B0 10 0:7F")}, 2, 36);
    k.knob->encoder = 1;
    Ready();
    Hover(110, 110);
    Key(kKeyUp);
    Key(kKeyUp);
    // Two Ups count the encoder from 0 to 2, and both its marks follow, so a later drag starts
    // from the frame the keys left.
    EXPECT_EQ(k.encoderPos, 2);
    EXPECT_EQ(k.encoderPrevPos, 2);
    // Each key step sends the new value, starting from 0.
    EXPECT_EQ(Sent(), (Strings{"B0 10 01", "B0 10 02"}));
}

TEST_F(WindowKeys, KeysOverNothingOrAButtonAreHandledButMoveNothing) {
    Button(50, 50, {Template("90 3C 0:7F")});
    Ready();
    Hover(300, 300);
    // A key over empty space is still reported as handled, though nothing moves.
    EXPECT_TRUE(Key(kKeyUp));
    Hover(55, 55);
    EXPECT_TRUE(Key(kKeyUp));
    // Home is not taken over a button: ShortcutKey returns false for it.
    EXPECT_FALSE(Key(kKeyHome));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WindowKeys, KeysActOnTheFirstOfOverlappingControlsWhileTheStatusShowsTheLast) {
    Control& first = Fader(20, 20, {Template("B0 01 0:7F")});
    first.id = "#first";
    Control& second = Fader(20, 20, {Template("B0 02 0:7F")});
    second.id = "#second";
    Ready();
    Hover(25, 60);
    // Both faders sit in the same place; the status panel names the last one created.
    EXPECT_EQ(host.status[kPanelId], "ID: #second");
    Key(kKeyUp);
    // The key moves the first fader, so only its controller 01 goes out.
    EXPECT_EQ(Sent(), Strings{"B0 01 01"});
}

TEST_F(WindowKeys, TheKeyTargetStaysWhileAControlIsDragged) {
    Control& a = Fader(20, 20, {Template("B0 01 0:7F")});
    Fader(100, 20, {Template("B0 02 0:7F")});
    Ready();
    Hover(25, 120);
    Press(25, 120);
    Move(105, 120);  // over the other fader while dragging the first
    // The first fader stays hot while the mouse is over the second, because the drag holds the key
    // target.
    EXPECT_EQ(a.hot, 1);
    Release(105, 120);
}

TEST_F(WindowKeys, DigitsRecallAndStoreQuickSlots) {
    RecordingSlots quick;
    form->SetQuickSlotKeys(&quick);
    // Digit 1 recalls slot index 0 and digit 0 recalls index 9; with Ctrl the same digits store (3
    // stores index 2, 0 stores index 9).
    for (auto [key, shift] :
         {std::pair{kKey0 + 1, 0u}, {kKey0, 0u}, {kKey0 + 3, unsigned{kCtrl}}, {kKey0, unsigned{kCtrl}}}) {
        int k = key;
        form->page().KeyDown(k, shift);
        // KeyDown consumes each digit by setting the key to kKeyNone.
        EXPECT_EQ(k, kKeyNone);
        host.now += 5000;
    }
    EXPECT_EQ(quick.calls, (Strings{"recall 0", "recall 9", "store 2", "store 9"}));
}

TEST_F(WindowKeys, ShiftDigitBeginsATwoDigitNumberForTwoSeconds) {
    RecordingSlots quick;
    form->SetQuickSlotKeys(&quick);
    int key = kKey0 + 1;
    form->page().KeyDown(key, kShift);
    // Shift with a digit only shows that digit in the title and waits for a second one.
    EXPECT_EQ(host.title, "1");
    EXPECT_TRUE(quick.calls.empty());
    host.now += 2000;
    key = kKey0 + 2;
    form->page().KeyDown(key, 0);
    // A second digit at exactly 2000 ms still joins the first: 1 then 2 makes 12, which recalls
    // index 11.
    EXPECT_EQ(quick.calls, Strings{"recall 11"});

    quick.calls.clear();
    key = kKey0 + 1;
    form->page().KeyDown(key, kShift);
    host.now += 2001;  // too late: the 2 stands alone
    key = kKey0 + 2;
    form->page().KeyDown(key, 0);
    // One millisecond later the window has passed, so the 2 alone recalls index 1.
    EXPECT_EQ(quick.calls, Strings{"recall 1"});

    quick.calls.clear();
    key = kKey0;
    form->page().KeyDown(key, kShift);
    key = kKey0;
    form->page().KeyDown(key, kShift);  // 0 then 0: the first slot
    EXPECT_EQ(quick.calls, Strings{"recall 0"});
}

TEST_F(WindowKeys, TheMidiTextPaneTakesTheKeysWhileItHasTheFocus) {
    Control& f = Fader(20, 20, {Template("B0 07 0:7F")});
    Ready();
    Hover(25, 60);
    RecordingPad pad;
    RecordingSlots quick;
    form->page().SetMonitorPadKeys(&pad);
    form->SetQuickSlotKeys(&quick);
    // While the pane has the focus, Up is not taken as a shortcut, but Tab is handled and passed
    // on to the pane.
    EXPECT_FALSE(Key(kKeyUp));
    EXPECT_TRUE(Key(kKeyTab));
    int key = kKeyUp;
    form->page().KeyDown(key, kShift);
    key = kKey0 + 1;
    form->page().KeyDown(key, 0);
    form->page().KeyPress('a');
    // The shifted Up reaches the pane as "shift 1" and editing key 38; the plain digit arrives
    // only as "shift 0", never as a quick slot; the character goes through KeyPress.
    EXPECT_EQ(pad.calls, (Strings{"tab", "shift 1", "edit 38", "shift 0", "char a"}));
    EXPECT_TRUE(quick.calls.empty());
    EXPECT_TRUE(Sent().empty());

    // A press on the page takes the focus back for the controls.
    Press(25, 60);
    EXPECT_FALSE(pad.focus);
    Sent();
    // After the press took the focus away, 'b' is no longer passed to the pane, which is why its
    // last call stays "unfocus".
    form->page().KeyPress('b');
    // Up is a shortcut for the fader again and sends exactly one message.
    EXPECT_TRUE(Key(kKeyUp));
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(pad.calls.back(), "unfocus");
    (void)f;
}

}  // namespace
}  // namespace varnox::test
