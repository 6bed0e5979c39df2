/*
 * Tests SendControl, which writes a control's already assembled messages to an output sink and,
 * when given one, a debug log. Each test builds controls in a TestDocument and must call
 * AssembleControl first, because SendControl only sends what assembly left in the messages. The
 * recording sink keeps each sent message as hex text along with the pause asked after it. The
 * cases cover empty messages, plane-button cells, sequencer controls, group members and the log
 * format.
 */
#include <gtest/gtest.h>

#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"
#include "engine/SendControl.h"

namespace varnox {
namespace {

using test::RecordingLog;
using test::RecordingSink;
using test::Template;
using test::TestDocument;

// Only one message is sent, and its pause of 0 shows that messages follow each other without a
// wait.
TEST(SendControl, SendsEveryAssembledMessageInOrderWithoutPause) {
    TestDocument t;
    MessageTemplate on = Template("B0 01 7F");
    on.sendWhen = 1;
    Control& button = t.Button({Template("90 3C 0:7F"), on});
    AssembleControl(t.doc, button);
    RecordingSink sink;
    SendControl(button, sink, nullptr);
    // The `on` message has no bytes while the button is off: nothing goes out for it.
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"90 3C 00"}));
    EXPECT_EQ(sink.pauses, (std::vector<int>{0}));
}

// Cell column 1, row 2 picks message 9 of the 12.
TEST(SendControl, PlaneButtonSendsTheMessageOfItsCell) {
    TestDocument t;
    std::vector<MessageTemplate> cells;
    for (int i = 0; i < 12; ++i) cells.push_back(Template("C0 " + std::to_string(i)));
    Control& plane = t.PlaneButton(cells);
    plane.cellCol = 1;
    plane.cellRow = 2;
    AssembleControl(t.doc, plane);
    RecordingSink sink;
    SendControl(plane, sink, nullptr);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"C0 09"}));

    // Fewer messages than the cell's index, or a cell below zero: every message goes.
    for (auto [col, row] : {std::pair{1, 2}, std::pair{-3, 0}}) {
        // Index 9 has no message among two, and column -3 gives a negative index. Either way the
        // whole list is sent.
        Control& small = t.PlaneButton({Template("C0 01"), Template("C0 02")});
        small.cellCol = col;
        small.cellRow = row;
        AssembleControl(t.doc, small);
        RecordingSink all;
        SendControl(small, all, nullptr);
        EXPECT_EQ(all.sent, (std::vector<std::string>{"C0 01", "C0 02"}));
    }
}

// The play button has a sequencer command and sends nothing, even with a template. The step
// control has only a sequencer number and still sends.
TEST(SendControl, SequencerCommandControlsNeverSend) {
    TestDocument t;
    Control& play = t.Button({Template("FA")});
    play.seqNumber = 1;
    play.seqCommand = 2;
    Control& step = t.Button({Template("90 3C 7F")});
    step.seqNumber = 1;
    AssembleControl(t.doc, play);
    AssembleControl(t.doc, step);
    RecordingSink sink;
    SendControl(play, sink, nullptr);
    SendControl(step, sink, nullptr);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"90 3C 7F"}));
}

// The member has no messages of its own and sends its group's template. Its full-scale value of
// 100000 gives 7F.
TEST(SendControl, GroupMembersSendTheGroupsMessages) {
    TestDocument t;
    ControlGroup& group = t.Group({Template("B0 07 0:7F")});
    Control& member = t.Fader();
    member.group = &group;
    t.Finish();
    member.value = 100000;
    AssembleControl(t.doc, member);
    RecordingSink sink;
    SendControl(member, sink, nullptr);
    EXPECT_EQ(sink.sent, (std::vector<std::string>{"B0 07 7F"}));
}

// Each message gets its own log entry: the control ID and value as a fraction of 100000 with five
// decimals, then the template text. There, a range prints in lower case and -1 prints as FFFF.
TEST(SendControl, DebugLogShowsTheTemplateOfEachMessage) {
    TestDocument t;
    Control& fader = t.Fader({Template("B0 07 0:7F"), Template("F0 -1 F7")}, "#vol");
    fader.value = 50000;
    AssembleControl(t.doc, fader);
    RecordingSink sink;
    RecordingLog log;
    SendControl(fader, sink, &log);
    EXPECT_EQ(log.text,
              "\r\n\r\nitem: #vol v=0.50000\t B0 07 00:7f"
              "\r\n\r\nitem: #vol v=0.50000\t F0 FFFF F7");
}

}  // namespace
}  // namespace varnox
