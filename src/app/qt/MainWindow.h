#pragma once
// The main window on Qt: implements Host for WindowLogic and turns Qt's events into WindowLogic's
// handler calls. It holds no program logic of its own.
#include <QElapsedTimer>
#include <QMainWindow>
#include <map>
#include <memory>
#include <vector>

#include "app/Host.h"
#include "app/RealTimeStepClock.h"
#include "app/WindowLogic.h"
#include "app/qt/FileWatch.h"

class QLabel;
class QMenu;
class QStatusBar;
class QSystemTrayIcon;
class QTimer;

namespace varnox {

class MonitorPanel;
class PageSurface;
class EmptyPagePanel;
struct MenuItem;

class MainWindow : public QMainWindow, public Host {
    Q_OBJECT
public:
    // The page view's bitmaps are made for a screen of the given size.
    MainWindow(int screenWidth, int screenHeight);
    ~MainWindow() override;

    WindowLogic& logic() { return *logic_; }
    PageSurface* surface() { return surface_; }
    MonitorPanel* monitor() { return monitor_.get(); }

    // The ports the window plays and listens on (WindowLogic::SetPorts). Input arrives on the
    // MIDI API's thread; the window is told through its event queue and takes it on its own.
    void SetPorts(MidiPort& in, MidiPort& out);
    // Start, then the window is centred and shown.
    void Start(const WindowLogic::StartupOptions& options);
    // WindowDestroyed: the ports close and the tray icon goes; the input no longer tells the window.
    void Finish();

    // Host
    void Present(const Bitmap& frameBuffer) override;
    void SetTitle(std::string_view title) override;
    void SetClientSize(int width, int height) override;
    void SetCursor(CursorShape shape) override;
    void SetMousePos(int x, int y) override;
    void MouseInClient(int& x, int& y) override;
    void ClientAreaSize(int& width, int& height) override;
    void StartTimer(int timer, int intervalMs) override;
    void StopTimer(int timer) override;
    int64_t NowMs() override;
    StepClock& SequencerClock() override { return stepClock_; }
    void SequencerStepsPlayed() override;
    void SetStatusText(int panel, std::string_view text) override;
    void RepaintStatusBar() override;
    HintSize MeasureHint(std::string_view labelText) override;
    void ShowHint(int left, int top, int width, int height, std::string_view labelText) override;
    void HideHint() override;
    void DrawSurfaceText(int x, int y, std::string_view text) override;
    int PopupMenu(const std::vector<PopupItem>& items, int x, int y) override;
    int MessageBox(std::string_view text, std::string_view caption, MessageKind kind) override;
    std::string OpenFileDialog(const FileDialogRequest& request) override;
    std::string SaveFileDialog(const FileDialogRequest& request) override;
    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() override;
    void OpenUrl(std::string_view target) override;
    void SetTrayIcon(TrayState state, int icon) override;
    void PumpMidiNotifications() override;
    void MenusChanged() override;
    void ShowSnapshotNameDialog(SnapshotNamePrompt& dialog) override;
    void MaximizeWindow() override;
    void CloseWindow() override;
    void Relayout() override;
    void WatchFiles(const std::vector<std::string>& paths) override;
    bool ShowTextList(std::string_view title, const std::vector<std::string>& lines,
                      std::string_view copyCaption) override;
    void ShowEmptyPage(const EmptyPage* page) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenuBar();
    void RefreshMenus();
    void FillMenu(QMenu* menu, const MenuItem& model);
    void MenuShown(QMenu* menu);
    void KeyPressed(QKeyEvent* event);
    void LayOut();
    int StatusBarHeight() const;
    int MonitorExtraHeight() const;
    void CentreOnScreen();
    std::string RunFileDialog(const FileDialogRequest& request, bool save);

    RealTimeStepClock stepClock_;  // before the logic, whose timing thread waits on it
    std::unique_ptr<WindowLogic> logic_;
    MidiPort* input_ = nullptr;  // told to notify the window until Finish
    FileWatch* fileWatch_ = nullptr;
    QWidget* central_ = nullptr;
    PageSurface* surface_ = nullptr;
    EmptyPagePanel* emptyPage_ = nullptr;
    std::unique_ptr<MonitorPanel> monitor_;
    QWidget* monitorTitle_ = nullptr;
    QWidget* monitorPane_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::vector<QLabel*> statusPanels_;
    std::vector<QMenu*> topMenus_;
    std::map<int, QTimer*> timers_;
    QElapsedTimer clock_;
    QSystemTrayIcon* tray_ = nullptr;
    bool waitCursor_ = false;
    bool maximizeOnShow_ = false;
    bool refreshQueued_ = false;
    bool closed_ = false;
    QSize requestedClient_;
};

}  // namespace varnox
