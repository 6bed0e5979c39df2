#pragma once
// The MIDI IN monitor's widgets: the header with the button strip,
// the caption and the character count, and the text pad's panel and
// surface. They show what the window logic draws and pass the mouse on to it.
#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

#include "app/MonitorPadScreen.h"

namespace varnox {

class MonitorPane;

class MonitorHeader : public QWidget {
    Q_OBJECT
public:
    MonitorHeader(MonitorPane& pane, QWidget* parent);

    static constexpr int kStripLeft = 4;
    static int StripTop() { return 3; }

    MonitorHeaderLook look;
    QImage strip;
    QString caption;
    QString charCount;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool OnStrip(QPoint at) const;
    MonitorPane& pane_;
    enum class Press { None, Strip, Splitter } press_ = Press::None;
};

class MonitorPadSurface : public QWidget {
    Q_OBJECT
public:
    MonitorPadSurface(MonitorPane& pane, QWidget* parent);
    void Present(const Bitmap& backBuffer);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MonitorPane& pane_;
    QImage frame_;
};

class MonitorPanel : public MonitorScreen {
public:
    // `keyTarget` receives the keyboard focus when the pad is clicked; `statusBarHeight`
    // measures the window's status bar.
    MonitorPanel(MonitorPane& pane, QWidget* parent, QWidget* keyTarget, std::function<int()> statusBarHeight);

    MonitorHeader* header() { return header_; }
    MonitorPadSurface* pad() { return pad_; }
    void SetCaption(const QString& caption);

    // MonitorScreen
    void PresentPad(const Bitmap& backBuffer) override;
    void PaintHeader(const MonitorHeaderLook& look) override;
    void PresentStrip(const Bitmap& strip) override;
    void ShowCharCount(std::string_view text) override;
    void SetHeaderPointer(HeaderPointer pointer) override;
    void SetPadPointer(PadPointer pointer) override;
    int PopupMenu(const std::vector<PopupItem>& items, MonitorMenuPlace place, int x, int y) override;
    void TakeKeyboardFocus() override;
    int StatusBarHeight() const override { return statusBarHeight_(); }

private:
    MonitorHeader* header_;
    MonitorPadSurface* pad_;
    QWidget* keyTarget_;
    std::function<int()> statusBarHeight_;
};

}  // namespace varnox
