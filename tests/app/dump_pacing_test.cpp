// Dumps go out on the window's timer: between their messages the window answers the mouse
// and keys, a control moved meanwhile sends at once, and Esc ends the dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowLogicFixture.h"
#include "snapshot/DumpMessages.h"
#include "snapshot/SnapshotWriter.h"

namespace varnox::test {
namespace {

class DumpPacingTest : public WindowLogicTest {
protected:
    // 199 faders out of the way on controllers 0..98, and one to drag on controller 127.
    void TwoHundredFaders() {
        for (int i = 0; i < 199; ++i) {
            const auto controller = static_cast<uint8_t>(i % 99);
            Fader(400, 200, {Template("B0 " + Hex(&controller, 1) + " 0:7F")});
        }
        Fader(100, 0, {Template("B0 7F 0:7F")});
        Ready();
        form->settings().EventDelay = 50;
        form->settings().Language = 0;
        for (const auto& message : DumpMessages(WriteSnapshot(doc(), {}, false, false)))
            expected.push_back(Hex(message.data(), message.size()));
        ASSERT_EQ(expected.size(), 200u);
    }

    std::vector<std::string> expected;
};

TEST_F(DumpPacingTest, ATwoHundredMessageDumpLeavesTheWindowAnsweringAndAMovedFaderSendsAtOnce) {
    TwoHundredFaders();
    form->commands().SendTotalDump();
    std::vector<std::string> dumped = Sent();
    EXPECT_EQ(dumped.size(), 1u);
    EXPECT_EQ(host.cursor, CursorShape::Hourglass);
    EXPECT_EQ(host.status[kPanelBytes], "Sending 1 of 200 (Esc stops)");
    EXPECT_EQ(host.TimerInterval(kTimerDumpStep), 50);

    form->commands().SendPageDump();  // refused while the total dump runs
    EXPECT_TRUE(Sent().empty());

    Fire(50 * 9);
    for (const std::string& message : Sent()) dumped.push_back(message);
    EXPECT_EQ(dumped.size(), 10u);
    EXPECT_EQ(host.status[kPanelBytes], "Sending 10 of 200 (Esc stops)");

    // The fader dragged in the middle of the dump sends at once, between two of its messages.
    Press(105, 30);
    Move(105, 60);
    Release(105, 60);
    const std::vector<std::string> dragged = Sent();
    ASSERT_FALSE(dragged.empty());
    for (const std::string& message : dragged) EXPECT_EQ(message.substr(0, 5), "B0 7F");

    Fire(50 * 200);
    for (const std::string& message : Sent()) dumped.push_back(message);
    EXPECT_EQ(dumped, expected);  // the bytes and order of the dump as it started
    EXPECT_EQ(host.cursor, CursorShape::Default);
    EXPECT_FALSE(host.TimerRunning(kTimerDumpStep));
    EXPECT_EQ(host.status[kPanelBytes], "");
}

TEST_F(DumpPacingTest, EscStopsADumpAndSaysHowFarItGot) {
    TwoHundredFaders();
    form->commands().SendTotalDump();
    Fire(50 * 11);
    EXPECT_EQ(Sent().size(), 12u);
    int key = kKeyEscape;
    form->page().KeyDown(key, 0);
    EXPECT_EQ(key, kKeyNone);
    EXPECT_EQ(host.status[kPanelBytes], "Sending stopped after 12 of 200");
    EXPECT_EQ(host.cursor, CursorShape::Default);
    Fire(50 * 200);
    EXPECT_TRUE(Sent().empty());

    // Without a dump, Esc is the page's as before; a new dump starts from the beginning.
    key = kKeyEscape;
    form->page().KeyDown(key, 0);
    EXPECT_EQ(key, kKeyEscape);
    form->commands().SendTotalDump();
    Fire(50 * 200);
    EXPECT_EQ(Sent(), expected);
}

TEST_F(DumpPacingTest, WithoutEventDelayADumpGoesInBatchesOneStepApartInOrder) {
    TwoHundredFaders();
    form->settings().EventDelay = 0;
    form->commands().SendTotalDump();
    EXPECT_EQ(Sent().size(), static_cast<size_t>(PacedSend::kMostPerStep));
    EXPECT_EQ(host.TimerInterval(kTimerDumpStep), 1);
    Fire(1);
    EXPECT_EQ(Sent().size(), static_cast<size_t>(PacedSend::kMostPerStep));
    Fire(10);
    EXPECT_EQ(Sent().size(), 200u - 2 * PacedSend::kMostPerStep);
    EXPECT_FALSE(host.TimerRunning(kTimerDumpStep));
    form->commands().SendTotalDump();
    Fire(10);
    EXPECT_EQ(Sent(), expected);
}

}  // namespace
}  // namespace varnox::test
