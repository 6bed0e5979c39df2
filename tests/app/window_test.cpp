// The real window from end to end: started offscreen on a test mixer with its output
// connected to a private JACK server, a fader dragged with synthetic mouse events, a quick
// slot stored with Ctrl+1, the window restarted, the slot recalled with 1, and the bytes
// checked at the far end of the cable. Following: a JACK client's controller moves the fader,
// nothing goes back, and a quick slot stored afterwards holds the new position.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <functional>

#include "app/TempDir.h"
#include "app/WidgetTestSupport.h"
#include "app/WindowPorts.h"
#include "app/qt/MainWindow.h"
#include "app/qt/PageSurface.h"
#include "app/StartupInFolder.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"

namespace varnox::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// The status bar's panels, joined.
std::string StatusText(QWidget& window) {
    std::string text;
    if (auto* bar = window.findChild<QStatusBar*>(QStringLiteral("StatusBar")))
        for (auto* panel : bar->findChildren<QLabel*>()) text += panel->text().toStdString() + "|";
    return text;
}

// Types `name` into the snapshot-name dialog as soon as it is shown, and presses Enter.
void AnswerNameDialog(const QString& name) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("NameEdit"));
        if (!edit) return;
        edit->setText(name);
        Key(edit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        poll->deleteLater();
    });
    poll->start(10);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!EnsureWidgetApp()) GTEST_SKIP() << "another GUI application object exists in this process";
        varnox::testing::JackServer& jack = varnox::testing::JackServer::Instance();
        ASSERT_TRUE(jack.ok()) << jack.error();
        far_ = std::make_unique<varnox::testing::JackFarIn>("Window Far");
        CopyWindowMixer(dir_);
        dir_.Write("varnox.ini", "Language=0\r\nMidiInPort=None\r\nMidiOutPort=" + far_->portName() + "\r\n");
    }

    // Starts the window as the program does, runs `use`, and closes it with its close button.
    // The output named in the settings must be open at once unless `outputMissing`.
    void RunWindow(const std::function<void(MainWindow&)>& use, bool outputMissing = false) {
        const SystemMidiApi jack{MidiApiChoice::Jack, {}};
        MidiPort in(PortDirection::In, CreateSystemBackend(PortDirection::In, jack));
        MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, jack));
        PrepareWindowPorts(in, out, true);
        MainWindow window(800, 600);
        window.SetPorts(in, out);
        window.Start(StartupInFolder(dir_.path(), dir_ / "window.mixer"));
        QCoreApplication::processEvents();
        if (!outputMissing) {
            ASSERT_TRUE(out.isOpen()) << "the output did not open " << far_->portName();
        }
        use(window);
        window.close();
        window.Finish();
    }

    // What arrived once the last message is `last` (or after 5 s).
    std::vector<Bytes> WaitForLast(const Bytes& last) {
        std::vector<Bytes> arrived;
        for (size_t count = 1; count < 1000; ++count) {
            arrived = far_->WaitFor(count);
            if (arrived.size() < count) break;
            count = arrived.size();
            if (arrived.back() == last) break;
        }
        return arrived;
    }

    // Drags the fader up from near its bottom; returns the bytes of its last position.
    static Bytes DragFader(MainWindow& window) {
        QWidget* surface = window.surface();
        // The fader's track runs from y 20 down 120 pixels at x 50..70.
        Mouse(surface, QEvent::MouseButtonPress, QPoint(60, 100), Qt::LeftButton);
        for (int y = 95; y >= 60; y -= 5) Mouse(surface, QEvent::MouseMove, QPoint(60, y), Qt::LeftButton);
        Mouse(surface, QEvent::MouseButtonRelease, QPoint(60, 60), Qt::NoButton);
        const MessageTemplate& message = window.logic().doc().items.front().messages.front();
        return Bytes(message.out.begin(), message.out.begin() + message.outLength);
    }

    // Waits until the window's output carries a probe that no control sends to the far end.
    bool OutputCarries(MidiPort& out) {
        const Bytes probe{0xB9, 0x01, 0x00};
        const bool carries = varnox::testing::AwaitConnection([&] { out.SendBytes(probe.data(), 3, 0); },
                                                               [&] { return far_->Count(); });
        far_->Clear();
        return carries;
    }

    // Once the output carries a probe, a drag of the fader arrives at the far end whole.
    void ExpectDragArrives(MainWindow& window) {
        ASSERT_TRUE(OutputCarries(*window.logic().portOut())) << "nothing came through to " << far_->portName();
        const Bytes dragged = DragFader(window);
        ASSERT_EQ(dragged.size(), 3u);
        EXPECT_EQ(dragged[0], 0xB0);
        EXPECT_EQ(dragged[1], 0x07);
        EXPECT_GT(dragged[2], 0);
        const auto arrived = WaitForLast(dragged);
        ASSERT_GE(arrived.size(), 2u) << "the drag sent too little";
        EXPECT_EQ(arrived.back(), dragged);
    }

    varnox::testing::TempDir dir_;
    std::unique_ptr<varnox::testing::JackFarIn> far_;
};

TEST_F(WindowTest, DraggedFaderIsSentStoredWithCtrl1AndRecalledWith1AfterARestart) {
    Bytes dragged;
    RunWindow([&](MainWindow& window) {
        dragged = DragFader(window);
        const auto arrived = WaitForLast(dragged);
        ASSERT_GE(arrived.size(), 2u) << "the drag sent too little";
        ASSERT_EQ(arrived.back(), dragged);
        ASSERT_EQ(dragged.size(), 3u);
        EXPECT_EQ(dragged[0], 0xB0);
        EXPECT_EQ(dragged[1], 0x07);
        EXPECT_GT(dragged[2], 0);

        AnswerNameDialog(QStringLiteral("Drag"));
        Key(window.centralWidget(), Qt::Key_1, Qt::ControlModifier, QStringLiteral("1"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Window test - Main : #1 Drag"));
    });
    ASSERT_FALSE(dragged.empty());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "window-snap1.snap"));

    RunWindow([&](MainWindow& window) {
        const size_t before = far_->WaitFor(0, 0).size();
        EXPECT_EQ(window.logic().doc().items.front().value, 0);  // the default again after the restart
        Key(window.centralWidget(), Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        const auto arrived = far_->WaitFor(before + 1);
        ASSERT_EQ(arrived.size(), before + 1);
        EXPECT_EQ(arrived.back(), dragged);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Window test - Main : #1 Drag"));
    });
}

// Lets the window run until `done`, at most `timeoutMs`.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST_F(WindowTest, AFollowedControllerMovesTheFaderSendsNothingBackAndIsStoredInAQuickSlot) {
    varnox::testing::JackFarOut keys("Window Keys");
    dir_.Write("varnox.ini", "Language=0\r\nMidiInPort=" + keys.portName() + "\r\nMidiOutPort=" + far_->portName() +
                                 "\r\nMidiMonitor=1\r\nFollowMidiIn=1\r\n");
    RunWindow([&](MainWindow& window) {
        WindowLogic& form = window.logic();
        ASSERT_TRUE(form.portIn()->isOpen()) << "the input did not open " << keys.portName();
        // Both cables carry data before the test goes on: probes that no control sends.
        const Bytes probe{0xB9, 0x01, 0x00};
        const auto listed = [&] {
            QCoreApplication::processEvents();
            return form.monitor().pad().store.lines.size();
        };
        ASSERT_TRUE(varnox::testing::AwaitConnection([&] { keys.Send(probe); }, listed));
        ASSERT_TRUE(varnox::testing::AwaitConnection([&] { form.portOut()->SendBytes(probe.data(), 3, 0); },
                                                     [&] { return far_->Count(); }));
        far_->Clear();
        const Control& fader = form.doc().items.front();
        ASSERT_EQ(fader.value, 0);

        const size_t probes = form.monitor().pad().store.lines.size();
        const auto why = [&] {
            return std::to_string(form.monitor().pad().store.lines.size() - probes) +
                   " messages listed since the probes; input open " + std::to_string(form.portIn()->isOpen()) +
                   ", output open " + std::to_string(form.portOut()->isOpen()) + ", dropped " +
                   std::to_string(form.portIn()->DroppedInput());
        };
        keys.Send({0xB0, 0x07, 0x40});
        ASSERT_TRUE(RunUntil([&] { return fader.value != 0; })) << why();
        EXPECT_EQ(fader.value, 50000);
        EXPECT_EQ(Bytes(fader.messages[0].out.begin(), fader.messages[0].out.begin() + 3), Bytes({0xB0, 0x07, 0x40}));
        // Nothing went back: what the window sends next on purpose is the first to arrive.
        const Bytes marker{0xB9, 0x02, 0x00};
        form.portOut()->SendBytes(marker.data(), 3, 0);
        EXPECT_EQ(far_->WaitFor(1), std::vector<Bytes>{marker});
        far_->Clear();

        // Slot 1 stored now holds the followed position: moved away and recalled, it comes back.
        AnswerNameDialog(QStringLiteral("Followed"));
        Key(window.centralWidget(), Qt::Key_1, Qt::ControlModifier, QStringLiteral("1"));
        keys.Send({0xB0, 0x07, 0x10});
        ASSERT_TRUE(RunUntil([&] { return fader.value == 12500; })) << why();
        Key(window.centralWidget(), Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        EXPECT_EQ(fader.value, 50000);
        // The recall's dump goes out on the window's timer: the window keeps running meanwhile.
        EXPECT_TRUE(RunUntil([&] { return far_->Count() > 0; })) << why();
        EXPECT_EQ(far_->WaitFor(1, 0), std::vector<Bytes>{Bytes({0xB0, 0x07, 0x40})});
    });
    EXPECT_TRUE(std::filesystem::exists(dir_ / "window-snap1.snap"));
}

// The window's own output: another JACK client connects to it and gets the drag.
TEST_F(WindowTest, TheVirtualOutputCarriesADragToAConnectedClient) {
    dir_.Write("varnox.ini", "Language=0\r\nMidiInPort=None\r\nMidiOutPort=Varnox (virtual)\r\n");
    RunWindow([&](MainWindow& window) {
        MidiPort& out = *window.logic().portOut();
        ASSERT_EQ(out.names.at(static_cast<std::size_t>(out.port)), "Varnox (virtual)");
        const std::string connect = "jack_connect 'Varnox Out:virtual' '" + far_->portName() + "' 2>/dev/null";
        bool connected = false;
        ASSERT_TRUE(RunUntil([&] { return connected = connected || std::system(connect.c_str()) == 0; }, 20000))
            << connect;
        ExpectDragArrives(window);
    });
    EXPECT_THAT(dir_.Read(dir_ / "varnox.ini"), ::testing::HasSubstr("\r\nMidiOutPort=Varnox (virtual)\r\n"));
}

// A synth switched on after the window: the port check opens it by its remembered name.
TEST_F(WindowTest, ARememberedOutputThatAppearsLaterGetsTheNextDrag) {
    dir_.Write("varnox.ini", "Language=0\r\nMidiInPort=None\r\nMidiOutPort=Late Synth:in\r\n");
    RunWindow(
        [&](MainWindow& window) {
            MidiPort& out = *window.logic().portOut();
            ASSERT_FALSE(out.isOpen());
            far_ = std::make_unique<varnox::testing::JackFarIn>("Late Synth");
            ASSERT_TRUE(RunUntil([&] { return out.isOpen(); }, 20000)) << "the port check did not open it";
            EXPECT_THAT(StatusText(window), ::testing::HasSubstr("Late Synth:in"));
            ExpectDragArrives(window);
        },
        true);
}

// kill -9 of the server under the open window: the loss is noticed, the window goes on, and
// the port opens again once the server and the synth are back.
TEST_F(WindowTest, AfterTheServerIsKilledAndRestartedTheNextDragArrives) {
    varnox::testing::JackServer& jack = varnox::testing::JackServer::Instance();
    RunWindow([&](MainWindow& window) {
        MidiPort& out = *window.logic().portOut();
        ASSERT_TRUE(OutputCarries(out));
        const std::string before = StatusText(window);
        jack.Kill();
        (void)far_.release();  // a client of a killed server must not be closed (see JackFarEnd.h)
        // The port check says the loss in the status bar.
        ASSERT_TRUE(RunUntil(
            [&] {
                const std::string now = StatusText(window);
                return now != before && now.find("Window Far:in") != std::string::npos;
            },
            20000))
            << "the loss was not said: " << StatusText(window);
        EXPECT_FALSE(out.isOpen());
        const Bytes note{0x90, 60, 100};
        EXPECT_FALSE(out.SendBytes(note.data(), 3, 0).sent());  // quietly: no dialog
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(window.isVisible());

        ASSERT_TRUE(jack.Restart()) << jack.error();
        far_ = std::make_unique<varnox::testing::JackFarIn>("Window Far");
        ASSERT_TRUE(RunUntil([&] { return out.isOpen(); }, 20000)) << "the port did not open again";
        ExpectDragArrives(window);
    });
}

}  // namespace
}  // namespace varnox::test
