// varnox: the window. One optional argument, a mixer to open; --help and --version.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <clocale>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/CommandLine.h"
#include "app/SettingsLocation.h"
#include "app/WindowPorts.h"
#include "app/qt/MainWindow.h"
#include "engine/LoadMixer.h"
#include "midi/Midi.h"
#include "midi/SystemMidi.h"

namespace {

// An exception that escapes a handler is shown, and the window goes on.
class VarnoxApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Every event dispatch passes through here, so a std::exception from any handler becomes an
    // error box instead of ending the event loop.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, QString::fromLatin1(varnox::kProgramTitle), QString::fromUtf8(e.what()));
        }
        // After an exception the event counts as not handled.
        return false;
    }
};

// Makes the command-line mixer path absolute against the folder current at startup. An empty path
// stays empty, and a path that cannot be made absolute is kept as given.
std::string AbsoluteMixer(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace varnox;
    // Messages show only the file name of argv[0]; for example, /usr/bin/varnox appears as varnox.
    const std::string programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toStdString();
    const ProgramArguments arguments = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    // Help, version and argument errors are handled before the QApplication is created.
    switch (arguments.action) {
        case ProgramArguments::Action::Help: std::cout << ProgramUsageText(programName); return 0;
        case ProgramArguments::Action::Version: std::cout << ProgramVersionText(); return 0;
        case ProgramArguments::Action::Error:
            std::cerr << programName << ": " << arguments.error << "\n" << ProgramUsageText(programName);
            // Exit status 2 marks bad arguments.
            return 2;
        case ProgramArguments::Action::Run: break;
    }

    VarnoxApplication app(argc, argv);
    // Qt takes the user's locale for the C library too; a decimal comma would then creep into
    // snapshot values, monitor times and exported text. Numbers are always written with a point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("varnox"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setQuitOnLastWindowClosed(true);

    // One API choice serves both ports. When none is available, the ports are still built and the
    // reason reaches the logic through midiUnavailable.
    const SystemMidiApi api = ChooseSystemMidiApi();
    MidiPort midiIn(PortDirection::In, CreateSystemBackend(PortDirection::In, api));
    MidiPort midiOut(PortDirection::Out, CreateSystemBackend(PortDirection::Out, api));
    PrepareWindowPorts(midiIn, midiOut, api.api != MidiApiChoice::None);

    // Without a primary screen, a 1280x800 screen is assumed.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1280, 800);
    MainWindow window(screen.width(), screen.height());
    window.SetPorts(midiIn, midiOut);

    WindowLogic::StartupOptions options;
    options.programDir = ProgramDirectory();
    options.settingsDir = SettingsDirectory(options.programDir, UserConfigDirectory());
    options.executableName = programName;
    options.commandLineMixer = AbsoluteMixer(arguments.mixer);
    options.localeLanguage = LocaleLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    if (api.api == MidiApiChoice::None) options.midiUnavailable = api.why;
    // Appending an empty element gives the folder a trailing separator.
    options.userDataFolder = (UserDataDirectory() / "").string();
    options.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    window.Start(options);
    const int result = app.exec();
    // Finish runs after the event loop returns, while the window and both ports still exist.
    window.Finish();
    return result;
}
