// The MIDI IN monitor through the window logic on a fake window: switching, the splitter,
// the header strip, focus and keys, the pop-up menus, incoming messages on a fake clock,
// the file commands on small fixtures and SendMidi on a fake millisecond clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/FakeHost.h"
#include "app/MonitorPadButtons.h"
#include "app/TempDir.h"
#include "app/WindowLogic.h"
#include "app/StartupInFolder.h"
#include "engine/EngineTestSupport.h"
#include "midi/FakeMidiBackend.h"
#include "midi/Midi.h"
#include "view/ViewTestSupport.h"

namespace varnox::test {
namespace {

// Counts nested pumps of MIDI notifications; the send tests expect none.
class MonitorHost : public FakeHost {
public:
    void PumpMidiNotifications() override {
        ++pumps;
        if (onPump) onPump();
    }
    std::function<void()> onPump;
};

// Records everything the monitor draws or asks of the screen. PopupMenu returns the preset choice
// (default -1).
class RecordingScreen : public MonitorScreen {
public:
    void PresentPad(const Bitmap&) override { ++padPresents; }
    void PaintHeader(const MonitorHeaderLook& l) override { look = l; }
    void PresentStrip(const Bitmap& s) override { strip = s; }
    void ShowCharCount(std::string_view text) override { charCount = std::string(text); }
    void SetHeaderPointer(HeaderPointer p) override { headerPointer = p; }
    void SetPadPointer(PadPointer p) override { padPointer = p; }
    int PopupMenu(const std::vector<PopupItem>& items, MonitorMenuPlace p, int x, int y) override {
        menus.push_back(items);
        place = p;
        menuX = x;
        menuY = y;
        return choice;
    }
    void TakeKeyboardFocus() override { ++focusTaken; }
    // The 20-pixel status bar enters the height clamp: 400 - 20 - 50 = 330.
    int StatusBarHeight() const override { return 20; }

    int padPresents = 0;
    MonitorHeaderLook look;
    Bitmap strip;
    std::string charCount;
    HeaderPointer headerPointer = HeaderPointer::Arrow;
    PadPointer padPointer = PadPointer::Arrow;
    std::vector<std::vector<PopupItem>> menus;
    MonitorMenuPlace place = MonitorMenuPlace::PadPoint;
    int menuX = 0, menuY = 0;
    int choice = -1;
    int focusTaken = 0;
};

// The output with the fake millisecond clock's reading at each message.
struct TimedSink : MidiSink {
    explicit TimedSink(FakeHost& h) : host(h) {}
    // Stores each message as hex together with the fake clock's time, so tests can check the
    // pacing.
    void SendBytes(const uint8_t* bytes, size_t length, int) override {
        sent.push_back(Hex(bytes, length));
        at.push_back(host.now);
    }
    FakeHost& host;
    std::vector<std::string> sent;
    std::vector<int64_t> at;
};

constexpr uint32_t kFocusedHeader = 0xFF505050;
constexpr uint32_t kIdleHeader = 0xFF303030;

using Bytes = std::vector<uint8_t>;

class MonitorTest : public ::testing::Test {
protected:
    MonitorTest() { EnsureGuiApp(); }

    // Copies the fixture mixer and bitmaps, writes settings in the chosen language, and builds
    // fake ports: input Keys and output Synth.
    void Start(const std::string& extraSettings = "MidiMonitor=1\r\n") {
        for (const char* name : {"window.mixer", "track.bmp", "thumb.bmp"})
            std::filesystem::copy_file(std::filesystem::path(VARNOX_FIXTURES) / "app" / name, dir / name);
        dir.Write("varnox.ini", "Language=" + std::to_string(language) + "\r\n" + extraSettings);
        midiIn = std::make_unique<MidiPort>(
            PortDirection::In, std::make_unique<FakeMidiBackend>(PortDirection::In, std::vector<std::string>{"Keys"}));
        midiOut = std::make_unique<MidiPort>(
            PortDirection::Out,
            std::make_unique<FakeMidiBackend>(PortDirection::Out, std::vector<std::string>{"Synth"}));
        form = std::make_unique<WindowLogic>(host, 800, 600);
        form->SetPorts(*midiIn, *midiOut);
        // The screen and the clock must be set before Start, so the start-up drawing already
        // reaches the recording screen.
        form->monitor().SetMonitorScreen(&screen);
        form->monitor().SetClock([this] { return clock; });
        form->Start(StartupInFolder(dir.path(), dir / "window.mixer"));
        // The client height of 400 is set after start and used by the later clamps.
        form->monitor().PadAreaResized(600, 200);
        host.clientWidth = 600;
        host.clientHeight = 400;
    }

    TextPad& pad() { return form->monitor().pad(); }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const PadLine& line : pad().store.lines) lines.push_back(line.chars);
        return lines;
    }
    // The time is in seconds on the same scale as the monitor clock, which starts at 100.
    void Incoming(Bytes bytes, double seconds) {
        form->monitor().ListIncoming({MidiMessage{std::move(bytes), seconds}});
    }
    // Each character as the window sends it: its key-down (no modifiers), then the character.
    void Type(const std::string& text) {
        // Passes kKeyNone as the key code, as the window does for plain characters, before sending
        // the character itself.
        for (char c : text) {
            int key = kKeyNone;
            form->page().KeyDown(key, 0);
            form->page().KeyPress(c);
        }
    }
    // Ctrl and a letter: the key-down with Ctrl held, then the control character.
    void CtrlKey(char letter) {
        Key(letter, kCtrl);
        // Sends the control character: 'A' becomes 1, 'C' becomes 3 and 'V' becomes 22.
        form->page().KeyPress(static_cast<char>(letter - 'A' + 1));
    }
    void Key(int key, ShiftState shift = 0) { form->page().KeyDown(key, shift); }
    // Advances the fake clock and fires every timer that falls due along the way.
    void Fire(int64_t ms) {
        host.Advance(ms, [this](int timer) { form->TimerFired(timer); });
    }
    std::string Fixture(const char* name) {
        return (std::filesystem::path(VARNOX_FIXTURES) / "monitor" / name).string();
    }
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    int language = 0;
    double clock = 100.0;
    varnox::testing::TempDir dir;
    MonitorHost host;
    RecordingScreen screen;
    std::unique_ptr<MidiPort> midiIn;
    std::unique_ptr<MidiPort> midiOut;
    std::unique_ptr<WindowLogic> form;
};

// --- Switching, splitter and header ---

TEST_F(MonitorTest, StartsShownWhenTheSettingsSayAndSwitchesWithClampedHeight) {
    // A stored height of 5 is raised to the minimum of 20 when the monitor is switched off. A
    // stored height of 1000 is cut to 330 when it is switched on, with one relayout.
    Start("MidiMonitor=1\r\nMidiMonitorSize=5\r\n");
    EXPECT_TRUE(pad().shown);
    EXPECT_GT(host.relayouts, 0);
    EXPECT_EQ(screen.look.background, kIdleHeader);

    form->monitor().ToggleMonitor();  // off: a height under 20 is raised first
    EXPECT_FALSE(pad().shown);
    EXPECT_EQ(form->settings().MidiMonitor, 0);
    EXPECT_EQ(form->settings().MidiMonitorSize, 20);

    form->settings().MidiMonitorSize = 1000;
    const int relayouts = host.relayouts;
    form->monitor().ToggleMonitor();  // on: no taller than the client height less status bar and 50
    EXPECT_TRUE(pad().shown);
    EXPECT_EQ(form->settings().MidiMonitorSize, 400 - 20 - 50);
    EXPECT_EQ(host.relayouts, relayouts + 1);
}

TEST_F(MonitorTest, DraggingTheHeaderUpMakesTheMonitorTallerAndTheReleaseClamps) {
    Start("MidiMonitor=1\r\nMidiMonitorSize=200\r\n");
    // Pressing the header takes focus and lightens its background. Moving from y 10 to -20 raises
    // the monitor by 30, so 200 becomes 230. Releasing relays out once.
    form->monitor().MonitorHeaderMouseDown(300, 10);
    EXPECT_TRUE(form->monitor().HasFocus());
    EXPECT_EQ(screen.look.background, kFocusedHeader);
    form->monitor().MonitorHeaderMouseMove(300, 0);
    form->monitor().MonitorHeaderMouseMove(300, -20);
    EXPECT_EQ(form->settings().MidiMonitorSize, 230);
    EXPECT_EQ(screen.headerPointer, HeaderPointer::Split);
    const int relayouts = host.relayouts;
    form->monitor().MonitorHeaderMouseUp();
    EXPECT_EQ(host.relayouts, relayouts + 1);
    EXPECT_EQ(form->settings().MidiMonitorSize, 230);

    // Far up and far down: clamped at the release.
    form->monitor().MonitorHeaderMouseDown(300, 0);
    // A drag far up is clamped to 330 and one far down to 20.
    form->monitor().MonitorHeaderMouseMove(300, -500);
    form->monitor().MonitorHeaderMouseUp();
    EXPECT_EQ(form->settings().MidiMonitorSize, 330);
    form->monitor().MonitorHeaderMouseDown(300, 0);
    form->monitor().MonitorHeaderMouseMove(300, 900);
    form->monitor().MonitorHeaderMouseUp();
    EXPECT_EQ(form->settings().MidiMonitorSize, 20);

    // Without a drag only the pointer follows the mouse.
    form->monitor().MonitorHeaderMouseMove(150, 40);
    EXPECT_EQ(screen.headerPointer, HeaderPointer::Arrow);
    EXPECT_EQ(form->settings().MidiMonitorSize, 20);
}

// Moving over either the header or the pad clears the hot mark on the control, so keys no longer
// go to that control.
TEST_F(MonitorTest, MovingOverTheMonitorTakesKeysAwayFromTheHotControl) {
    Start();
    ASSERT_FALSE(form->doc().items.empty());
    form->doc().items.front().hot = 1;
    form->monitor().MonitorHeaderMouseMove(10, 5);
    EXPECT_EQ(form->doc().items.front().hot, 0);
    form->doc().items.front().hot = 1;
    form->monitor().PadMouseMove(10, 5);
    EXPECT_EQ(form->doc().items.front().hot, 0);
}

// Edges of the six strip buttons, in order X, CLR, NR, TIME, COLOR and SYX, and 0 past x 200.
TEST(MonitorButtons, PressedButtonFollowsTheStripThresholds) {
    const struct {
        int x, button;
    } cases[] = {{0, 1},   {14, 1},  {15, 2},  {42, 2},  {43, 3},  {72, 3}, {73, 4},
                 {107, 4}, {108, 5}, {150, 5}, {151, 6}, {200, 6}, {201, 0}};
    for (const auto& c : cases) EXPECT_EQ(MonitorButtonAt(c.x), c.button) << c.x;
}

TEST(MonitorButtons, StripShowsOptionsOnFromTheNormalRowAndGreyedOtherwise) {
    // The button bitmap has three rows: row 0 greyed, kMonitorButtonRow normal, and twice that
    // pressed. An option that is on is drawn from the normal row and one that is off from the
    // greyed row.
    const Bitmap buttons = MakeMonitorButtons();
    ASSERT_EQ(buttons.width, 250);
    ASSERT_EQ(buttons.height, 42);
    Bitmap strip;
    const int nrFace = 56;  // inside the NR button, away from its label
    DrawButtonStrip(buttons, strip, StripLook{0, true, false, false});
    EXPECT_EQ(strip.at(nrFace, 2), buttons.at(nrFace, kMonitorButtonRow + 2));
    EXPECT_EQ(strip.at(80, 2), buttons.at(80, 2));  // TIME off: greyed
    DrawButtonStrip(buttons, strip, StripLook{kButtonClear, false, false, false});
    EXPECT_EQ(strip.at(nrFace, 2), buttons.at(nrFace, 2));
    EXPECT_EQ(strip.at(20, 2), buttons.at(20, 2 * kMonitorButtonRow + 2));  // CLR pressed
    EXPECT_EQ(strip.at(5, 2), buttons.at(5, kMonitorButtonRow + 2));        // X normal
    EXPECT_NE(buttons.at(20, 2), buttons.at(20, 2 * kMonitorButtonRow + 2));
    EXPECT_TRUE(IsTransparentPixel(strip.at(45, 6)));  // between CLR and NR
    EXPECT_EQ(strip.width, kMonitorStripWidth);        // the SYX button shows too
    EXPECT_FALSE(IsTransparentPixel(strip.at(170, 1)));
}

TEST_F(MonitorTest, StripButtonsActOnReleaseWhereverTheMouseWent) {
    Start("MidiMonitor=1\r\nMidiMonitorNumbers=1\r\n");
    Incoming({0x90, 0x3C, 0x64}, 101);
    // The press only marks the button; the action happens on release. Turning NR off removes the
    // number from later lines only.
    form->monitor().MonitorButtonsMouseDown(50);  // NR
    EXPECT_EQ(form->monitor().pressedButton(), kButtonNumbers);
    form->monitor().MonitorButtonsMouseUp();
    EXPECT_EQ(form->monitor().pressedButton(), 0);
    EXPECT_EQ(form->settings().MidiMonitorNumbers, 0);
    Incoming({0x90, 0x3C, 0x64}, 101);
    EXPECT_EQ(Lines().back().substr(0, 1), " ");  // later lines only: no number

    form->monitor().MonitorButtonsMouseDown(80);  // TIME
    form->monitor().MonitorButtonsMouseUp();
    EXPECT_EQ(form->settings().MidiMonitorTime, 0);
    form->monitor().MonitorButtonsMouseDown(120);  // COLOR
    form->monitor().MonitorButtonsMouseUp();
    EXPECT_EQ(form->settings().MidiMonitorColor, 0);
    EXPECT_FALSE(form->monitor().state().colourMode);

    form->monitor().MonitorButtonsMouseDown(20);  // CLR
    form->monitor().MonitorButtonsMouseUp();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(form->monitor().state().listing.messageCounter, 0);

    // SYX opens the seven-item file menu under the button at x 163 rather than at the mouse.
    form->monitor().MonitorButtonsMouseDown(170);  // SYX: the file menu just below the button
    form->monitor().MonitorButtonsMouseUp();
    ASSERT_EQ(screen.menus.size(), 1u);
    EXPECT_EQ(screen.place, MonitorMenuPlace::BelowSyxButton);
    EXPECT_EQ(screen.menuX, 163);
    ASSERT_EQ(screen.menus[0].size(), 7u);
    EXPECT_EQ(screen.menus[0][0].caption, "Import from (*.SYX)...");
    EXPECT_EQ(screen.menus[0][6].caption, "Dump");

    form->monitor().MonitorButtonsMouseDown(5);  // X
    form->monitor().MonitorButtonsMouseUp();
    EXPECT_FALSE(pad().shown);
    EXPECT_EQ(form->settings().MidiMonitor, 0);
}

// --- Focus, keys, clipboard and the pad's pop-up menu ---

TEST_F(MonitorTest, KeysGoToThePadOnlyWhileItHasTheFocus) {
    Start();
    // Keys before any click on the pad are not typed into it.
    Type("ctrl");
    EXPECT_TRUE(Lines().empty());  // no focus yet

    // A left press on the pad takes keyboard focus once and lightens the header.
    form->monitor().PadMouseDown(MouseButton::Left, 5, 5);
    EXPECT_TRUE(form->monitor().HasFocus());
    EXPECT_EQ(screen.focusTaken, 1);
    EXPECT_EQ(screen.look.background, kFocusedHeader);
    EXPECT_EQ(screen.look.text, 0xFFFFFFFFu);
    form->monitor().PadMouseUp();
    Type("ctrl B0 7 127\r");
    Type("noteon 90 60 100");
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], "ctrl B0 7 127");
    EXPECT_EQ(Lines()[1], "noteon 90 60 100");
    Key(kKeyUp);
    Key(kKeyHome);
    EXPECT_EQ(pad().CaretLine(), 0);
    EXPECT_EQ(pad().CaretColumn(), 0);
    // Tab is taken as a shortcut here and moves the caret to column 4. The count 29 is the 13 and
    // 16 characters of the two lines.
    EXPECT_TRUE(form->page().ShortcutKey(kKeyTab));  // Tab moves the caret, not the controls
    EXPECT_EQ(pad().CaretColumn(), 4);
    EXPECT_EQ(screen.charCount, "29 chars ");

    // A press on the page gives the keys back to the mixer.
    form->page().PageMouseDown(MouseButton::Left, 0, 1, 1);
    EXPECT_FALSE(form->monitor().HasFocus());
    EXPECT_EQ(screen.look.background, kIdleHeader);
    Type("x");
    EXPECT_EQ(Lines()[0], "ctrl B0 7 127");
}

TEST_F(MonitorTest, SelectAllCopyClearAndPasteRoundTripThroughTheClipboard) {
    Start();
    form->monitor().PadMouseDown(MouseButton::Left, 5, 5);
    form->monitor().PadMouseUp();
    Type("ctrl B0 7 127\rnoteon 90 60 100");
    CtrlKey('A');
    CtrlKey('C');
    // Copy joins lines with CRLF. Pasting after clearing adds a line break after the last line.
    EXPECT_EQ(host.clipboard, "ctrl B0 7 127\r\nnoteon 90 60 100");
    form->monitor().ClearPad();
    EXPECT_TRUE(Lines().empty());
    CtrlKey('V');
    EXPECT_EQ(pad().WholeText(), "ctrl B0 7 127\r\nnoteon 90 60 100\r\n");
}

TEST_F(MonitorTest, RightClickOpensThePadMenuWithTheOptionsChecked) {
    Start("MidiMonitor=1\r\nMidiMonitorNumbers=1\r\nMidiMonitorTime=0\r\nMidiMonitorColor=1\r\n");
    form->monitor().PadMouseDown(MouseButton::Left, 5, 5);
    form->monitor().PadMouseUp();
    Type("ctrl B0 7 127");

    screen.choice = 1;  // Select All
    form->monitor().PadMouseDown(MouseButton::Right, 40, 30);
    ASSERT_EQ(screen.menus.size(), 1u);
    EXPECT_EQ(screen.place, MonitorMenuPlace::PadPoint);
    EXPECT_EQ(screen.menuX, 40);
    EXPECT_EQ(screen.menuY, 30);
    const std::vector<PopupItem>& items = screen.menus[0];
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].caption, "Copy\tCtrl+C");
    EXPECT_EQ(items[1].caption, "Select All\tCtrl+A");
    EXPECT_EQ(items[2].caption, "Clear All");
    EXPECT_TRUE(items[3].checked);
    EXPECT_FALSE(items[4].checked);
    EXPECT_TRUE(items[5].checked);
    EXPECT_TRUE(pad().HasSelection());

    screen.choice = 0;  // Copy
    form->monitor().PadMouseDown(MouseButton::Right, 40, 30);
    EXPECT_EQ(host.clipboard, "ctrl B0 7 127");

    const int presents = screen.padPresents;
    // Toggling colour redraws the pad; toggling time stores 1.
    screen.choice = 5;  // Color: the pad is drawn again
    form->monitor().PadMouseDown(MouseButton::Right, 40, 30);
    EXPECT_EQ(form->settings().MidiMonitorColor, 0);
    EXPECT_GT(screen.padPresents, presents);
    screen.choice = 4;  // time
    form->monitor().PadMouseDown(MouseButton::Right, 40, 30);
    EXPECT_EQ(form->settings().MidiMonitorTime, 1);
}

TEST_F(MonitorTest, CaretBlinksOnTheCursorTimer) {
    Start();
    // Incoming text moves the caret, and the blink timer flips caretShown after 400 ms and draws
    // again.
    form->monitor().PadMouseDown(MouseButton::Left, 5, 5);  // a click lets the caret blink
    form->monitor().PadMouseUp();
    Incoming({0x90, 0x3C, 0x64}, 100.5);
    EXPECT_TRUE(host.TimerRunning(kTimerCaretBlink));
    const int shown = pad().caretShown;
    const int presents = screen.padPresents;
    Fire(400);
    EXPECT_NE(pad().caretShown, shown);
    EXPECT_GT(screen.padPresents, presents);
}

// --- Incoming MIDI ---

TEST_F(MonitorTest, IncomingMessagesAreListedWithTimesSinceClear) {
    // Times count from the ClearPad at clock 200: 201.5 shows as 1.500,00. FE and F8 are not
    // listed, and a time before the base shows as zero. Only three lines result.
    Start("MidiMonitor=1\r\nMidiMonitorNumbers=1\r\nMidiMonitorTime=1\r\n");
    clock = 200.0;
    form->monitor().ClearPad();
    Incoming({0x90, 0x3C, 0x64}, 201.5);
    Incoming({0xFE}, 201.6);  // active sensing
    Incoming({0xF8}, 201.7);  // clock
    Incoming({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, 202.0);
    Incoming({0xB0, 0x07, 0x40}, 150.0);  // before the time base: 0
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[0], "#1       1.500,00:    noteon       90  60 100");
    EXPECT_NE(Lines()[1].find("F0 7E 7F 09 01 F7"), std::string::npos) << Lines()[1];
    EXPECT_EQ(Lines()[1].substr(0, 18), "#2       2.000,00:");
    EXPECT_EQ(Lines()[2].substr(0, 18), "#3       0.000,00:");
    EXPECT_EQ(pad().CaretLine(), 2);  // the caret follows the listing
}

TEST_F(MonitorTest, MessagesDroppedByAFullQueueAreSaidWhereTheyWereLost) {
    Start("MidiMonitor=1\r\nMidiMonitorNumbers=1\r\nMidiMonitorTime=0\r\n");
    form->monitor().ClearPad();
    // The third field is a count of messages dropped before that message, listed on its own line
    // ahead of it. An empty message with a count lists only the drop note.
    form->monitor().ListIncoming({MidiMessage{{0x90, 0x3C, 0x64}, 1.0, 0}, MidiMessage{{0x80, 0x3C, 0x00}, 2.0, 12345},
                                  MidiMessage{{}, 0.0, 7}});
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_EQ(Lines()[1], "... 12345 messages dropped");
    EXPECT_EQ(Lines()[2].substr(0, 2), "#2");
    EXPECT_EQ(Lines()[3], "... 7 messages dropped");
}

TEST_F(MonitorTest, ActiveSensingNeitherListsNorLightsTheClockLightsOnly) {
    Start();
    Incoming({0xFE}, 101);
    // The bit tested with 2 of the activity state stays clear for FE and is set for F8. Neither is
    // listed, nor is an empty message.
    EXPECT_EQ(form->activity().activityState() & 2, 0);
    EXPECT_TRUE(Lines().empty());
    Incoming({0xF8}, 101);
    EXPECT_NE(form->activity().activityState() & 2, 0);
    EXPECT_TRUE(Lines().empty());
    Incoming({}, 101);  // an empty long message
    EXPECT_TRUE(Lines().empty());
}

// With the monitor off, nothing is listed, but activity is still recorded. Listing starts once the
// monitor is toggled on.
TEST_F(MonitorTest, NothingIsListedWhileTheMonitorIsOffButTheLightStillShows) {
    Start("MidiMonitor=0\r\n");
    Incoming({0x90, 0x3C, 0x64}, 101);
    EXPECT_TRUE(Lines().empty());
    EXPECT_NE(form->activity().activityState() & 2, 0);
    form->monitor().ToggleMonitor();
    Incoming({0x90, 0x3C, 0x64}, 101);
    EXPECT_EQ(Lines().size(), 1u);
}

// 10000 messages given at once are all listed and counted, and the pad is presented just once.
TEST_F(MonitorTest, ABurstTakenAtOnceIsListedWholeAndDrawnOnce) {
    Start();
    std::vector<MidiMessage> burst;
    for (int i = 0; i < 10000; ++i)
        burst.push_back(MidiMessage{{0xB0, 0x07, static_cast<uint8_t>(i & 0x7F)}, 100.0 + i / 10000.0});
    const int presents = screen.padPresents;
    form->monitor().ListIncoming(burst);
    EXPECT_EQ(Lines().size(), 10000u);
    EXPECT_EQ(form->monitor().state().listing.messageCounter, 10000);
    EXPECT_EQ(screen.padPresents, presents + 1);
}

// The first batch after a quiet spell is drawn at once. Later ones wait for the end of the
// kPadFrameMs frame, which draws them together. A frame with nothing new draws nothing and stops
// the frame timer, so the next batch is drawn at once again.
TEST_F(MonitorTest, AFloodOfSmallBatchesIsDrawnAtMostOncePerFrame) {
    Start();
    const int presents = screen.padPresents;
    Incoming({0xB0, 0x07, 0x00}, 100.0);  // the first after a quiet spell shows at once
    EXPECT_EQ(screen.padPresents, presents + 1);
    for (int i = 1; i < 200; ++i) Incoming({0xB0, 0x07, static_cast<uint8_t>(i & 0x7F)}, 100.0 + i / 1000.0);
    EXPECT_EQ(Lines().size(), 200u);
    EXPECT_EQ(screen.padPresents, presents + 1);
    Fire(kPadFrameMs - 1);
    EXPECT_EQ(screen.padPresents, presents + 1);
    Fire(1);  // the frame's end draws everything listed during it, once
    EXPECT_EQ(screen.padPresents, presents + 2);
    for (int i = 0; i < 50; ++i) Incoming({0xB0, 0x08, 0x00}, 101.0);
    Fire(kPadFrameMs);
    EXPECT_EQ(screen.padPresents, presents + 3);
    Fire(kPadFrameMs);  // a quiet frame draws nothing and ends the framing
    EXPECT_EQ(screen.padPresents, presents + 3);
    EXPECT_FALSE(host.TimerRunning(kTimerPadFrame));
    Incoming({0xB0, 0x09, 0x00}, 102.0);
    EXPECT_EQ(screen.padPresents, presents + 4);
}

// Goes through the open input port: the fake backend queues two messages and MidiInputArrived
// lists both.
TEST_F(MonitorTest, MessagesFromTheInputPortReachTheListing) {
    Start("MidiMonitor=1\r\nMidiInPort=Keys\r\n");
    ASSERT_TRUE(midiIn->isOpen());
    auto& backend = *static_cast<FakeMidiBackend*>(midiIn->backend());
    backend.Deliver({0x90, 0x3C, 0x64});
    backend.Deliver({0xF0, 0x01, 0xF7});
    form->MidiInputArrived();
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].find("noteon       90  60 100"), std::string::npos) << Lines()[0];
}

// --- Files ---

TEST_F(MonitorTest, SysexImportListsOneNumberedLinePerMessageAndExportsTheSameBytes) {
    // Each system-exclusive message of the file becomes one numbered line, and the counter
    // follows. The fixture folder, with a trailing slash, is stored in LastDir and written to
    // varnox.ini.
    Start("MidiMonitor=1\r\nMidiMonitorNumbers=1\r\n");
    host.dialogAnswer = Fixture("panel-two-sysex.syx");
    form->monitor().ImportSysexToPad();
    ASSERT_EQ(host.dialogRequests.size(), 1u);
    EXPECT_EQ(host.dialogRequests[0].title, "Import SYX file");
    EXPECT_EQ(host.dialogRequests[0].filter, "System Exclusive (*.syx)|*.syx");
    EXPECT_EQ(host.dialogRequests[0].defaultSuffix, "syx");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"#1     sysex F0 41 10 42 12 40 00 7F 00 41 F7",
                                                 "#2     sysex F0 7E 7F 09 01 F7"}));
    EXPECT_EQ(form->monitor().state().listing.messageCounter, 2);
    EXPECT_EQ(host.cursor, CursorShape::Default);
    // The chosen folder is remembered and written to the settings file at once.
    EXPECT_EQ(form->settings().LastDir, std::filesystem::path(Fixture("")).parent_path().string() + "/");
    EXPECT_NE(FileText(dir / "varnox.ini").find("monitor/"), std::string::npos);

    // The export keeps only system-exclusive lines, so it equals the source file: 11 + 6 = 17
    // bytes. The save dialog opens in the remembered folder.
    Incoming({0x90, 0x3C, 0x64}, 101);  // not System Exclusive: left out of the export
    host.dialogAnswer = (dir / "out.syx").string();
    form->monitor().ExportPadSysex();
    EXPECT_EQ(host.dialogRequests.back().title, "Save System Exclusive");
    EXPECT_EQ(host.dialogRequests.back().folder, std::filesystem::path(Fixture("")).parent_path().string() + "/");
    EXPECT_EQ(FileText(dir / "out.syx"), FileText(Fixture("panel-two-sysex.syx")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Saved to " + (dir / "out.syx").string() + " (17 bytes)");
    EXPECT_EQ(host.messageCaptions[0], "Varnox 1.18");
}

// Four lines are imported. The save writes, with CRLF, only the three lines that hold text.
TEST_F(MonitorTest, TextImportAndSaveKeepEveryLineThatHasText) {
    Start();
    host.dialogAnswer = Fixture("panel-lines.txt");
    form->monitor().ImportTextToPad();
    EXPECT_EQ(host.dialogRequests.back().title, "Import text file");
    EXPECT_EQ(host.dialogRequests.back().filter, "Text file (*.txt)|*.txt");
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_EQ(Lines()[1], "ctrl B0 7 127");

    host.dialogAnswer = (dir / "saved.txt").string();
    form->monitor().SavePadText();
    EXPECT_EQ(host.dialogRequests.back().title, "Save text file");
    const std::string expected = "// volume, then a note\r\nctrl B0 7 127\r\n  1.000: noteon 90 60 100\r\n";
    EXPECT_EQ(FileText(dir / "saved.txt"), expected);
    EXPECT_EQ(host.messages.back(),
              "Saved to " + (dir / "saved.txt").string() + " (" + std::to_string(expected.size()) + " bytes)");
}

// The export is built from the listed messages, so it differs from the imported file but still
// contains the note-on bytes.
TEST_F(MonitorTest, MidiImportListsTheFileButItsExportHoldsOnlyTheCompiledBytes) {
    Start();
    host.dialogAnswer = Fixture("panel-song.mid");
    form->monitor().ImportMidiToPad();
    EXPECT_EQ(host.dialogRequests.back().title, "Import MIDI file");
    EXPECT_EQ(host.dialogRequests.back().filter, "MIDI file (*.mid)|*.mid");
    bool noteOn = false;
    for (const std::string& line : Lines())
        noteOn = noteOn || line.find("noteon       90  60 100") != std::string::npos;
    EXPECT_TRUE(noteOn);

    host.dialogAnswer = (dir / "out.mid").string();
    form->monitor().ExportPadMidi();
    EXPECT_EQ(host.dialogRequests.back().title, "Save MIDI File");
    EXPECT_EQ(host.dialogRequests.back().filter, "MIDI File (*.mid)|*.mid");
    const std::string written = FileText(dir / "out.mid");
    EXPECT_NE(written, FileText(Fixture("panel-song.mid")));
    EXPECT_NE(written.find("\x90\x3C\x64"), std::string::npos);
}

// An empty dialog answer means cancel: nothing changes, no message is shown and LastDir stays
// empty. A missing file or a folder changes neither the lines nor the counter, and the cursor
// returns to its default.
TEST_F(MonitorTest, CancelledOrUnreadableFilesChangeNothing) {
    Start();
    host.dialogAnswer = "";
    form->monitor().ImportSysexToPad();
    form->monitor().SavePadText();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(form->settings().LastDir, "");

    std::filesystem::create_directories(dir / "folder.syx");
    for (const char* name : {"missing.syx", "folder.syx"}) {
        host.dialogAnswer = (dir / name).string();
        form->monitor().ImportSysexToPad();
        form->monitor().ImportMidiToPad();
        form->monitor().ImportTextToPad();
        EXPECT_TRUE(Lines().empty()) << name;
        EXPECT_EQ(form->monitor().state().listing.messageCounter, 0) << name;
        EXPECT_EQ(host.cursor, CursorShape::Default) << name;
    }
}

// An empty pad writes nothing, so the existing file keeps its text and no message is shown.
TEST_F(MonitorTest, SavingAnEmptyPadAsTextKeepsTheFileThatIsThere) {
    Start();
    const std::filesystem::path kept = dir / "kept.txt";
    std::ofstream(kept, std::ios::binary) << "noteon 90 60 100\r\n";
    host.dialogAnswer = kept.string();
    form->monitor().SavePadText();
    EXPECT_EQ(FileText(kept), "noteon 90 60 100\r\n");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.cursor, CursorShape::Default);
}

// The folder does not exist, so the export reports failure, and the cursor returns to its default.
TEST_F(MonitorTest, AFailedSaveSaysSoInsteadOfSaved) {
    Start();
    Incoming({0xF0, 0x01, 0xF7}, 101);
    host.dialogAnswer = (dir / "no-such-folder" / "out.syx").string();
    form->monitor().ExportPadSysex();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("Could not save", 0), 0u) << host.messages[0];
    EXPECT_EQ(host.cursor, CursorShape::Default);
}

TEST_F(MonitorTest, PolishDialogsAndMessage) {
    language = 1;
    Start();
    Incoming({0xF0, 0x01, 0xF7}, 101);
    host.dialogAnswer = (dir / "out.txt").string();
    form->monitor().SavePadText();
    EXPECT_EQ(host.dialogRequests.back().title, "Zapisz plik tekstowy");
    EXPECT_EQ(host.dialogRequests.back().filter, "Plik tekstowy (*.txt)|*.txt");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].rfind("Zapisano do " + (dir / "out.txt").string() + " (", 0), 0u);
    EXPECT_NE(host.messages[0].find(" bajtów)"), std::string::npos);
    // In UTF-8, "znaków " takes 8 bytes, because ó takes two.
    EXPECT_EQ(screen.charCount.find("znaków"), screen.charCount.size() - 8);
}

// --- SendMidi ---

TEST_F(MonitorTest, SendMidiPacesAtFiveTimesTheRecordedDistanceOnTheWindowTimer) {
    Start();
    TimedSink out(host);
    form->SetMidiOut(&out);
    form->monitor().PadMouseDown(MouseButton::Left, 5, 5);
    form->monitor().PadMouseUp();
    Type("0.000: ctrl B0 7 1\r// a comment\r1.000: ctrl B0 7 2\r0.500: ctrl B0 7 3");
    const int64_t start = host.now;
    form->monitor().SendPad();
    // The first line goes at once; the window is free until the next is due.
    EXPECT_EQ(out.sent, (std::vector<std::string>{"B0 07 01"}));
    EXPECT_EQ(host.cursor, CursorShape::Hourglass);
    EXPECT_EQ(host.status[kPanelBytes], "Sending 1 of 4 (Esc stops)");
    EXPECT_EQ(host.TimerInterval(kTimerDumpStep), 5000);
    Fire(4999);
    EXPECT_EQ(out.sent.size(), 1u);
    Fire(1);
    EXPECT_EQ(out.sent, (std::vector<std::string>{"B0 07 01", "B0 07 02", "B0 07 03"}));
    ASSERT_EQ(out.at.size(), 3u);
    EXPECT_EQ(out.at[0] - start, 0);
    EXPECT_EQ(out.at[1] - start, 5000);
    EXPECT_EQ(out.at[2], out.at[1]);
    EXPECT_EQ(host.pumps, 0);  // no nested message loop
    EXPECT_EQ(host.cursor, CursorShape::Default);
    EXPECT_FALSE(host.TimerRunning(kTimerDumpStep));
    EXPECT_EQ(host.status[kPanelBytes], "");
}

// Only the two lines present when sending began are sent, 500 ms apart (5 × 0.1 s). Messages that
// arrive during the send are listed, bringing the total to four lines, but they are not sent.
TEST_F(MonitorTest, IncomingMidiIsListedWhileSendingButNotSentAgain) {
    Start();
    TimedSink out(host);
    form->SetMidiOut(&out);
    Incoming({0x90, 0x3C, 0x64}, 100);
    Incoming({0x80, 0x3C, 0x00}, 100.1);
    form->monitor().SendPad();
    // Each message sent comes straight back to the input, listed between the timer's steps.
    Incoming({0xB0, 0x01, 0x02}, 101);
    Fire(500);
    Incoming({0xB0, 0x01, 0x02}, 101);
    Fire(5000);
    EXPECT_EQ(out.sent, (std::vector<std::string>{"90 3C 64", "80 3C 00"}));
    EXPECT_EQ(Lines().size(), 4u);
    EXPECT_NE(Lines()[3].find("ctrl"), std::string::npos);
}

// A second SendPad is refused while one runs. Esc consumes the key, reports how far the send got
// and stops it. A new send sends one line at once and one after 5000 ms. ClearPad then ends it,
// with no further sends, the timer stopped and the default cursor.
TEST_F(MonitorTest, ClearEscAndASecondSendEndOrWaitForTheRunningSend) {
    language = 1;
    Start();
    TimedSink out(host);
    form->SetMidiOut(&out);
    for (int i = 0; i < 4; ++i) Incoming({0xB0, 0x07, static_cast<uint8_t>(i)}, 100 + i);
    form->monitor().SendPad();
    form->monitor().SendPad();  // refused while the first runs
    EXPECT_EQ(out.sent.size(), 1u);
    EXPECT_EQ(host.status[kPanelBytes], "Wysyłanie 1 z 4 (Esc przerywa)");
    int key = kKeyEscape;
    form->page().KeyDown(key, 0);
    EXPECT_EQ(key, kKeyNone);
    EXPECT_EQ(host.status[kPanelBytes], "Wysyłanie przerwane po 1 z 4");
    EXPECT_EQ(host.cursor, CursorShape::Default);
    Fire(60000);
    EXPECT_EQ(out.sent.size(), 1u);

    form->monitor().SendPad();
    Fire(5000);
    EXPECT_EQ(out.sent.size(), 3u);
    form->monitor().ClearPad();
    Fire(60000);
    EXPECT_EQ(out.sent.size(), 3u);
    EXPECT_FALSE(host.TimerRunning(kTimerDumpStep));
    EXPECT_EQ(host.cursor, CursorShape::Default);
}

}  // namespace
}  // namespace varnox::test
