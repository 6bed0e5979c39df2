#pragma once
// The page panel and its surface: shows the page's frame buffer and passes the mouse to the window
// logic. The hint box lives on top of it.
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

#include "document/Bitmap.h"

namespace varnox {

class PageInteraction;

class PageSurface : public QWidget {
    Q_OBJECT
public:
    PageSurface(PageInteraction& page, QWidget* parent);

    // Shows the frame: its pixels are copied now, so the logic may draw on.
    void Present(const Bitmap& frame);
    void AddSurfaceText(int x, int y, const QString& text);

    QLabel* hintBox() { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SurfaceText {
        int x, y;
        QString text;
    };
    static constexpr int kWheelNotch = 120;
    PageInteraction& page_;
    int wheelRest_ = 0;  // wheel movement not yet worth a whole notch
    QImage frame_;
    std::vector<SurfaceText> texts_;
    QLabel* hint_;
};

}  // namespace varnox
