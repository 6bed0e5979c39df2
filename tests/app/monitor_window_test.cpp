// The monitor from end to end: the real window started offscreen with the monitor shown and
// its input connected to a private JACK server; a JACK client plays notes and a System
// Exclusive message into it, the monitor's lines are checked, and the lines compile back
// to the bytes that were received.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <memory>

#include "app/TempDir.h"
#include "app/WidgetTestSupport.h"
#include "app/qt/MainWindow.h"
#include "app/qt/MonitorPanel.h"
#include "app/StartupInFolder.h"
#include "midi/JackFarEnd.h"
#include "midi/JackServer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"
#include "monitor/CompileLine.h"
#include "monitor/TextConversion.h"

namespace varnox::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lets the window run until the pad holds `count` lines, at most 5 s of real MIDI traffic.
bool RunUntilLines(const WindowLogic& form, size_t count) {
    QElapsedTimer waited;
    waited.start();
    while (form.monitor().pad().store.lines.size() < count && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return form.monitor().pad().store.lines.size() >= count;
}

std::vector<Bytes> CompiledLines(LineStore& store) {
    std::vector<Bytes> all;
    for (PadLine& line : store.lines) {
        Bytes bytes;
        CompileLine(line, &bytes);
        if (!bytes.empty()) all.push_back(bytes);
    }
    return all;
}

class MonitorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!EnsureWidgetApp()) GTEST_SKIP() << "another GUI application object exists in this process";
        varnox::testing::JackServer& jack = varnox::testing::JackServer::Instance();
        ASSERT_TRUE(jack.ok()) << jack.error();
        far_ = std::make_unique<varnox::testing::JackFarOut>("Monitor Keys");
        CopyWindowMixer(dir_);
        dir_.Write("varnox.ini", "Language=0\r\nMidiInPort=" + far_->portName() +
                                     "\r\nMidiOutPort=None\r\nMidiMonitor=1\r\nMidiMonitorSize=150\r\n");
    }

    varnox::testing::TempDir dir_;
    std::unique_ptr<varnox::testing::JackFarOut> far_;
};

TEST_F(MonitorWindowTest, NotesAndSysexFromAJackClientAreListedAndCompileBackToTheirBytes) {
    const SystemMidiApi jack{MidiApiChoice::Jack, {}};
    MidiPort in(PortDirection::In, CreateSystemBackend(PortDirection::In, jack));
    MidiPort out(PortDirection::Out, CreateSystemBackend(PortDirection::Out, jack));
    MainWindow window(800, 600);
    window.SetPorts(in, out);
    window.Start(StartupInFolder(dir_.path(), dir_ / "window.mixer"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(in.isOpen()) << "the input did not open " << far_->portName();
    WindowLogic& form = window.logic();
    ASSERT_TRUE(form.monitor().pad().shown);

    const std::vector<Bytes> played = {{0x90, 0x3C, 0x64},
                                       {0xB0, 0x07, 0x7F},
                                       {0x80, 0x3C, 0x00},
                                       {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}};
    for (const Bytes& message : played) far_->Send(message);
    far_->Send({0xFE});  // active sensing is never listed
    ASSERT_TRUE(RunUntilLines(form, played.size())) << form.monitor().pad().store.lines.size() << " lines";
    QCoreApplication::processEvents();

    const std::vector<PadLine>& lines = form.monitor().pad().store.lines;
    ASSERT_EQ(lines.size(), played.size());
    EXPECT_EQ(lines[0].chars.str().substr(0, 2), "#1");
    EXPECT_NE(lines[0].chars.str().find("noteon       90  60 100"), std::string::npos) << lines[0].chars;
    EXPECT_NE(lines[1].chars.str().find("ctrl         B0   7 127"), std::string::npos) << lines[1].chars;
    EXPECT_NE(lines[2].chars.str().find("noteoff      80  60   0"), std::string::npos) << lines[2].chars;
    EXPECT_EQ(lines[3].chars.str().substr(0, 2), "#4");
    EXPECT_NE(lines[3].chars.str().find("F0 43 10 4C 00 00 7E 00 F7"), std::string::npos) << lines[3].chars;
    // Times count from start-up and never go backwards.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_GE(lines[i].time, lines[i - 1].time);
    EXPECT_EQ(window.monitor()->header()->isVisible(), true);

    // The monitor's text, saved and read back, compiles to exactly what was received.
    LineStore reread;
    ImportText(reread, form.monitor().pad().WholeText());
    EXPECT_EQ(CompiledLines(reread), played);
    EXPECT_EQ(CompiledLines(form.monitor().pad().store), played);

    window.close();
    window.Finish();
}

}  // namespace
}  // namespace varnox::test
