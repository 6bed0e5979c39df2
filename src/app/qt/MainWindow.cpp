/*
 * Provides the Qt main window, which is the Host for WindowLogic. It builds the central widget
 * with the page surface, the empty-page panel, the monitor panel and a four-panel status bar. It
 * forwards key presses, resizes, timers, menu clicks and MIDI input notifications to the logic,
 * and carries out the logic's requests for titles, sizes, cursors, hints, dialogs, the clipboard,
 * the tray icon and file watching. Menus are rebuilt from the logic's menu model, matched by
 * object name. Widget positions come from ComputeLayout each time the central widget is resized.
 * Start must run after SetPorts and before the window is used.
 */
#include "app/qt/MainWindow.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

#include "app/Captions.h"
#include "app/Menus.h"
#include "app/qt/KeyTranslation.h"
#include "app/qt/MonitorPanel.h"
#include "app/qt/NameDialog.h"
#include "app/qt/EmptyPagePanel.h"
#include "app/qt/PageSurface.h"
#include "app/qt/PopupMenus.h"
#include "app/qt/QtText.h"
#include "app/qt/TextListDialog.h"
#include "app/qt/TrayIcons.h"
#include "base/Paths.h"
#include "engine/LoadMixer.h"
#include "midi/Midi.h"

namespace varnox {
namespace {

// Height of the monitor's title bar, used both in the layout and in the extra height the monitor
// adds.
constexpr int kMonitorTitleHeight = 20;
constexpr int kStartClientWidth = 600;
constexpr int kStartClientHeight = 400;

// "Description (*.ext)|*.ext|..." as Qt's "Description (*.ext);;...".
QString QtFilter(const std::string& filter) {
    QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        entries << (description.contains(QLatin1Char('(')) ? description : description + " (" + parts[i + 1] + ")");
    }
    return entries.join(QStringLiteral(";;"));
}

// A help target is a web address or a file beside the mixer. Other schemes would hand the
// script's text to whatever program claims them, so they are not opened.
QUrl HelpTargetUrl(std::string_view target) {
    const QString text = ToQt(target).trimmed();
    const int colon = text.indexOf(QLatin1Char(':'));
    // A colon at index 0 or 1 is not read as a scheme, so a drive-letter path such as "C:\x" is
    // treated as a file. Targets without a colon are file paths, and a path that cannot be found
    // gives an empty URL.
    if (colon > 1) {
        const QUrl url(text);
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            return url;
        return {};
    }
    const std::optional<std::string> path = FindExistingPath(FromQt(text));
    return path ? QUrl::fromLocalFile(ToQt(*path)) : QUrl();
}

QIcon DeviceImage(int image) {
    // The activity icons double as the device menus' images: input, output, unselected.
    switch (image) {
        case kImageInput: return ActivityIcon(7);
        case kImageOutput: return ActivityIcon(5);
        case kImageUnselected: return ActivityIcon(4);
        // Images other than these three get a null icon, and FillMenu gives such an item no
        // picture.
        default: return {};
    }
}

}  // namespace

MainWindow::MainWindow(int screenWidth, int screenHeight) {
    // The clock starts first, because NowMs counts from here.
    clock_.start();
    setWindowIcon(ProgramIcon());
    central_ = new QWidget(this);
    central_->setFocusPolicy(Qt::StrongFocus);
    // The filter sends the central widget's key presses and resizes to eventFilter.
    central_->installEventFilter(this);
    setCentralWidget(central_);
    // The logic is created before the widgets, which take references to its parts. It receives
    // this window as its Host.
    logic_ = std::make_unique<WindowLogic>(*this, screenWidth, screenHeight);

    surface_ = new PageSurface(logic_->page(), central_);
    emptyPage_ = new EmptyPagePanel(
        central_, [this] { logic_->commands().OpenMixerFile(); },
        [this](const std::string& path) { logic_->commands().OpenMixerPath(path); });
    monitor_ =
        std::make_unique<MonitorPanel>(logic_->monitor(), central_, central_, [this] { return StatusBarHeight(); });
    // Language 0 until the settings are read; Start and Relayout set the caption in the chosen
    // language.
    monitor_->SetCaption(ToQt(Caption(CaptionId::MonitorTitle, 0)));
    monitorTitle_ = monitor_->header();
    monitorPane_ = monitor_->pad();
    logic_->monitor().SetMonitorScreen(monitor_.get());

    statusBar_ = new QStatusBar(central_);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    for (int i = 0; i < kStatusPanelCount; ++i) {
        auto* panel = new QLabel(statusBar_);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        // Panel 1 has no fixed width and a stretch of 1, so it takes whatever width the fixed
        // panels leave.
        if (i != 1) {
            panel->setFixedWidth(kStatusPanelWidths[i]);
            panel->setAlignment(Qt::AlignCenter);
        }
        statusBar_->addWidget(panel, i == 1 ? 1 : 0);
        statusPanels_.push_back(panel);
    }
    setWindowTitle(QString::fromLatin1(kProgramTitle));
}

MainWindow::~MainWindow() {
    // The input port's callback captures this window, so it is cleared before the window goes
    // away.
    if (input_) input_->SetInputNotify({});
    // The override cursor is restored only if this window set it.
    if (QApplication::overrideCursor() && waitCursor_) QApplication::restoreOverrideCursor();
}

void MainWindow::SetPorts(MidiPort& in, MidiPort& out) {
    logic_->SetPorts(in, out);
    input_ = &in;
    // The notification is posted as a queued call, so MidiInputArrived runs on the window's thread
    // whichever thread the port notifies from.
    in.SetInputNotify([this] {
        QMetaObject::invokeMethod(this, [this] { logic_->MidiInputArrived(); }, Qt::QueuedConnection);
    });
}

void MainWindow::Start(const WindowLogic::StartupOptions& options) {
    // An estimate made before the menus exist: the menu bar's height is taken from its size hint.
    resize(kStartClientWidth, kStartClientHeight + menuBar()->sizeHint().height() + StatusBarHeight());
    // The menu bar is built before logic Start and refreshed after it, because Start changes the
    // menu model.
    BuildMenuBar();
    logic_->Start(options);
    RefreshMenus();
    monitor_->SetCaption(ToQt(Caption(CaptionId::MonitorTitle, logic_->settings().Language)));
    CentreOnScreen();
    if (maximizeOnShow_)
        showMaximized();
    else
        show();
    // Sizes are laid out only once the window is shown, when the widgets have their real sizes.
    LayOut();
    // Sizes measured before the window was shown are estimates: size it once more.
    if (!maximizeOnShow_ && requestedClient_.isValid()) {
        SetClientSize(requestedClient_.width(), requestedClient_.height());
        CentreOnScreen();
    }
    central_->setFocus();
}

void MainWindow::Finish() {
    logic_->WindowDestroyed();
    if (input_) input_->SetInputNotify({});
    input_ = nullptr;
}

void MainWindow::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // Example: free area 1920x1040 and window 800x600 give x = 560 and y = 220. A window larger
    // than the screen is placed at the free area's corner.
    const int x = std::max(0, (free.width() - width()) / 2);
    const int y = std::max(0, (free.height() - height()) / 2);
    move(free.left() + x, free.top() + y);
}

// --- Host: window ---

void MainWindow::Present(const Bitmap& frameBuffer) { surface_->Present(frameBuffer); }

void MainWindow::SetTitle(std::string_view title) { setWindowTitle(ToQt(title)); }

int MainWindow::StatusBarHeight() const { return statusBar_->sizeHint().height(); }

int MainWindow::MonitorExtraHeight() const {
    // The settings file may hold any number; the window never grows past the screen for it.
    const int size = std::clamp(logic_->settings().MidiMonitorSize, 0, std::max(0, ScreenHeight(logic_->view())));
    // Example: a monitor size of 150 adds 150 + 20 + 4 = 174 pixels while the monitor is on, and
    // nothing while it is off.
    return logic_->settings().MidiMonitor ? size + kMonitorTitleHeight + 4 : 0;
}

void MainWindow::SetClientSize(int width, int height) {
    // The request is recorded even while the window is maximized or hidden, so Start can apply it
    // once the window has been shown.
    requestedClient_ = QSize(width, height);
    if (isMaximized() || maximizeOnShow_) return;
    if (isVisible()) {
        // The page panel's real size tells what the menu bar, status bar and monitor take.
        resize(size() + QSize(width - surface_->width(), height - surface_->height()));
        return;
    }
    resize(width, height + StatusBarHeight() + MonitorExtraHeight() + menuBar()->sizeHint().height());
}

void MainWindow::SetCursor(CursorShape shape) {
    if (shape == CursorShape::Hourglass) {
        // The override cursor is pushed only once per hourglass run, so a single restore undoes
        // it.
        if (!waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor_ = true;
        return;
    }
    if (waitCursor_) {
        QApplication::restoreOverrideCursor();
        waitCursor_ = false;
    }
    // Any other shape first ends the hourglass. Shapes not listed here leave the surface's cursor
    // as it was.
    if (shape == CursorShape::Hand)
        surface_->setCursor(Qt::PointingHandCursor);
    else if (shape == CursorShape::Hidden)
        surface_->setCursor(Qt::BlankCursor);
    else if (shape == CursorShape::Default)
        surface_->setCursor(Qt::ArrowCursor);
}

// x and y are relative to the page surface here, but MouseInClient reports positions relative to
// the central widget.
void MainWindow::SetMousePos(int x, int y) { QCursor::setPos(surface_->mapToGlobal(QPoint(x, y))); }

void MainWindow::MouseInClient(int& x, int& y) {
    const QPoint at = central_->mapFromGlobal(QCursor::pos());
    x = at.x();
    y = at.y();
}

void MainWindow::ClientAreaSize(int& width, int& height) {
    width = central_->width();
    height = central_->height();
}

// --- Host: timers ---

void MainWindow::StartTimer(int timer, int intervalMs) {
    // One QTimer per id, made on first use. Later calls restart the same timer with the new
    // interval.
    QTimer*& t = timers_[timer];
    if (!t) {
        t = new QTimer(this);
        // A dump's event delay is a few milliseconds: the coarse default would stretch it.
        if (timer == kTimerDumpStep) t->setTimerType(Qt::PreciseTimer);
        // Timeouts go to WindowTimer, so the activity lights are handled before TimerFired is
        // reached.
        connect(t, &QTimer::timeout, this, [this, timer] { logic_->WindowTimer(timer); });
    }
    // An interval of zero or less stops the timer instead of starting it.
    if (intervalMs <= 0) {
        t->stop();
        return;
    }
    t->start(intervalMs);
}

void MainWindow::StopTimer(int timer) {
    auto it = timers_.find(timer);
    // Ids that were never started are ignored.
    if (it != timers_.end() && it->second) it->second->stop();
}

// Milliseconds since the window was constructed.
int64_t MainWindow::NowMs() { return clock_.elapsed(); }

void MainWindow::SequencerStepsPlayed() {
    // Called on the timing thread: a queued call, dropped if the window is gone by then.
    QMetaObject::invokeMethod(
        this, [this] { logic_->ShowSequencerSteps(); }, Qt::QueuedConnection);
}

// --- Host: status bar, hint, surface ---

void MainWindow::SetStatusText(int panel, std::string_view text) {
    // Panel numbers outside 0..kStatusPanelCount-1 are ignored.
    if (panel >= 0 && panel < kStatusPanelCount) statusPanels_[static_cast<size_t>(panel)]->setText(ToQt(text));
}

// repaint draws at once, so a message shows even while the event loop is busy.
void MainWindow::RepaintStatusBar() { statusBar_->repaint(); }

HintSize MainWindow::MeasureHint(std::string_view labelText) {
    QString text = ToQtLines(labelText);
    // "&&" becomes "&" both here and in ShowHint, so the measured text matches the text shown.
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    const QFontMetrics metrics(surface_->hintBox()->font());
    // The 4000x4000 box only bounds the measurement; the text's own extent is returned.
    const QRect box = metrics.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop, text);
    return HintSize{box.width(), box.height()};
}

void MainWindow::ShowHint(int left, int top, int width, int height, std::string_view labelText) {
    QString text = ToQtLines(labelText);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QLabel* hint = surface_->hintBox();
    hint->setText(text);
    hint->setGeometry(left, top, width, height);
    hint->show();
    hint->raise();
}

void MainWindow::HideHint() { surface_->hintBox()->hide(); }

void MainWindow::DrawSurfaceText(int x, int y, std::string_view text) { surface_->AddSurfaceText(x, y, ToQt(text)); }

int MainWindow::PopupMenu(const std::vector<PopupItem>& items, int x, int y) {
    // The menu position is given relative to the surface and mapped to screen coordinates.
    return ExecPopupMenu(this, items, surface_->mapToGlobal(QPoint(x, y)));
}

// --- Host: dialogs and desktop ---

int MainWindow::MessageBox(std::string_view text, std::string_view caption, MessageKind kind) {
    // Any kind not listed gets the information icon. The return value is the result of exec().
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == MessageKind::Warning) icon = QMessageBox::Warning;
    if (kind == MessageKind::Error) icon = QMessageBox::Critical;
    if (kind == MessageKind::Question) icon = QMessageBox::Question;
    QMessageBox box(icon, ToQt(caption), ToQtLines(text), QMessageBox::Ok, this);
    return box.exec();
}

std::string MainWindow::RunFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(this, ToQt(request.title), ToQt(request.folder), QtFilter(request.filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open accepts only existing files, and Save accepts any name. Qt adds the default suffix when
    // a typed name has none.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(ToQt(request.defaultSuffix));
    if (!request.fileName.empty()) dialog.selectFile(ToQt(request.fileName));
    // Cancelling, or accepting with no selection, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    surface_->repaint();
    return FromQt(dialog.selectedFiles().first());
}

std::string MainWindow::OpenFileDialog(const FileDialogRequest& request) { return RunFileDialog(request, false); }

std::string MainWindow::SaveFileDialog(const FileDialogRequest& request) { return RunFileDialog(request, true); }

void MainWindow::SetClipboardText(std::string_view text) { QGuiApplication::clipboard()->setText(ToQt(text)); }

std::string MainWindow::ClipboardText() { return FromQt(QGuiApplication::clipboard()->text()); }

void MainWindow::OpenUrl(std::string_view target) {
    const QUrl url = HelpTargetUrl(target);
    // Invalid or empty targets, including those HelpTargetUrl refused, are dropped without a
    // message.
    if (url.isValid() && !url.isEmpty()) QDesktopServices::openUrl(url);
}

void MainWindow::SetTrayIcon(TrayState state, int icon) {
    // Hiding only hides the icon: it is kept and shown again by the next call with another state.
    if (state == TrayState::Hidden) {
        if (tray_) tray_->hide();
        return;
    }
    // Without a system tray, nothing is created and the call does nothing.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    if (!tray_) {
        tray_ = new QSystemTrayIcon(this);
        tray_->setToolTip(QString::fromLatin1(kProgramTitle));
    }
    tray_->setIcon(ActivityIcon(icon));
    tray_->show();
}

// Only user input stays queued, so keys and clicks are not handled again from inside the pump.
void MainWindow::PumpMidiNotifications() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void MainWindow::ShowSnapshotNameDialog(SnapshotNamePrompt& dialog) {
    NameDialog window(dialog, this);
    window.Run();
}

void MainWindow::MaximizeWindow() {
    if (isVisible())
        showMaximized();
    else
        maximizeOnShow_ = true;
}

void MainWindow::CloseWindow() { close(); }

void MainWindow::WatchFiles(const std::vector<std::string>& paths) {
    // Made on first use and parented to the window. Each call replaces the set of watched files.
    if (!fileWatch_) fileWatch_ = new FileWatch([this] { logic_->scriptWatch().FilesChanged(); }, this);
    fileWatch_->Watch(paths);
}

bool MainWindow::ShowTextList(std::string_view title, const std::vector<std::string>& lines,
                              std::string_view copyCaption) {
    QStringList texts;
    for (const std::string& line : lines) texts << ToQt(line);
    return RunTextListDialog(this, ToQt(title), texts, ToQt(copyCaption));
}

void MainWindow::ShowEmptyPage(const EmptyPage* page) {
    // A null page hides the panel; otherwise the panel is rebuilt and then placed over the page
    // area by LayOut.
    if (!page) {
        emptyPage_->hide();
        return;
    }
    emptyPage_->Show(*page);
    LayOut();
}

void MainWindow::Relayout() {
    // The monitor caption is set again, because the language may have changed.
    monitor_->SetCaption(ToQt(Caption(CaptionId::MonitorTitle, logic_->settings().Language)));
    LayOut();
}

// --- Menus ---

void MainWindow::BuildMenuBar() {
    menuBar()->clear();
    topMenus_.clear();
    for (const MenuItem& item : logic_->commands().menu().items) {
        QMenu* menu = menuBar()->addMenu(ToQt(item.caption));
        // The object name ties each menu to its model item, for MenuShown.
        menu->setObjectName(QString::fromStdString(item.name));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { MenuShown(menu); });
        topMenus_.push_back(menu);
    }
}

void MainWindow::MenusChanged() {
    // Several changes in one handler lead to a single queued refresh.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    // After the handler that changed the model has returned: its menu action may be the one
    // being triggered.
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshQueued_ = false;
            // An open menu is refilled when it opens next.
            if (!QApplication::activePopupWidget()) RefreshMenus();
        },
        Qt::QueuedConnection);
}

void MainWindow::RefreshMenus() {
    // The bar is rebuilt when the number of top-level items has changed, because the loop below
    // pairs topMenus_ and the model items by index.
    if (topMenus_.size() != logic_->commands().menu().items.size()) BuildMenuBar();
    for (size_t i = 0; i < topMenus_.size(); ++i) {
        const MenuItem& model = logic_->commands().menu().items[i];
        topMenus_[i]->setTitle(ToQt(model.caption));
        topMenus_[i]->menuAction()->setVisible(model.visible);
        FillMenu(topMenus_[i], model);
    }
}

void MainWindow::MenuShown(QMenu* menu) {
    const std::string name = FromQt(menu->objectName());
    // The logic is told first, so it can update the model before the menu is refilled from it.
    logic_->commands().MenuOpened(name);
    if (const MenuItem* model = FindMenuItem(logic_->commands().menu(), name)) FillMenu(menu, *model);
}

void MainWindow::FillMenu(QMenu* menu, const MenuItem& model) {
    // clear() removes only actions, so submenus from the previous fill are scheduled for deletion
    // here.
    for (QMenu* old : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    menu->clear();
    for (const MenuItem& item : model.items) {
        QAction* action = nullptr;
        if (item.separator) {
            action = menu->addSeparator();
        } else if (item.command == MenuCommand::None) {
            auto* sub = new QMenu(ToQt(item.caption), menu);
            sub->setObjectName(QString::fromStdString(item.name));
            connect(sub, &QMenu::aboutToShow, this, [this, sub] { MenuShown(sub); });
            // Submenus are filled now and filled again from the model each time they open.
            FillMenu(sub, item);
            action = menu->addMenu(sub);
        } else {
            action = menu->addAction(ToQt(item.caption));
            const MenuCommand command = item.command;
            const int index = item.index;
            connect(action, &QAction::triggered, this,
                    [this, command, index] { logic_->commands().MenuClick(command, index); });
            if (!item.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
            // Only items that are checked become checkable; an unchecked item shows no check box.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            if (item.image >= 0) action->setIcon(DeviceImage(item.image));
        }
        action->setObjectName(QString::fromStdString(item.name));
        action->setVisible(item.visible);
        action->setEnabled(item.enabled);
        if (item.bold) {
            QFont font = action->font();
            font.setBold(true);
            action->setFont(font);
        }
    }
}

// --- Events ---

void MainWindow::closeEvent(QCloseEvent* event) {
    // closed_ makes WindowClosing run once, even if a close is asked for again. The event is
    // always accepted.
    if (!closed_) {
        closed_ = true;
        logic_->WindowClosing();
    }
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == central_) {
        if (event->type() == QEvent::KeyPress) {
            KeyPressed(static_cast<QKeyEvent*>(event));
            // Key presses are consumed here. Resizes relay out the widgets and still go on to the
            // base class.
            return true;
        }
        if (event->type() == QEvent::Resize) LayOut();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::KeyPressed(QKeyEvent* event) {
    int key = KeyCodeOf(*event);
    const ShiftState shift = ShiftOf(event->modifiers());
    if (key != kKeyNone) {
        // A key that ShortcutKey takes goes no further: it gets no KeyDown and types no character.
        if (logic_->page().ShortcutKey(key)) return;
        logic_->page().KeyDown(key, shift);
    }
    const QString text = event->text();
    // While Ctrl is held, only letters type anything, and the event's text is ignored.
    if (shift & kCtrl) {
        // Ctrl with a letter types its control character (Ctrl+C is 3), as the MIDI text pad
        // takes its clipboard keys.
        if (key >= 'A' && key <= 'Z') logic_->page().KeyPress(static_cast<char>(key - 'A' + 1));
    } else if (text.size() == 1 && text[0].unicode() < 0x80) {
        // Only text of a single ASCII character is typed; other characters and longer texts are
        // dropped.
        logic_->page().KeyPress(static_cast<char>(text[0].unicode()));
    }
}

void MainWindow::LayOut() {
    const WindowLayout layout =
        logic_->ComputeLayout(central_->width(), central_->height(), StatusBarHeight(), kMonitorTitleHeight);
    const auto place = [](QWidget* w, const PanelRect& r) { w->setGeometry(r.left, r.top, r.width, r.height); };
    monitorTitle_->setVisible(layout.monitorShown);
    monitorPane_->setVisible(layout.monitorShown);
    if (layout.monitorShown) {
        place(monitorTitle_, layout.panelMonitor);
        place(monitorPane_, layout.panel3);
    }
    // The surface and the empty-page panel share the page rectangle, and Show raises the panel
    // over the surface.
    place(surface_, layout.panel1);
    place(emptyPage_, layout.panel1);
    // The status bar spans the full width at the bottom, with the height reported by
    // StatusBarHeight.
    statusBar_->setGeometry(0, central_->height() - StatusBarHeight(), central_->width(), StatusBarHeight());
}

}  // namespace varnox
