/*
 * Displays the page logic's frame buffer as a widget and passes mouse, wheel and resize events to
 * the PageInteraction it was built with. Present copies a frame into frame_ and drops the surface
 * texts; AddSurfaceText then lays text over that frame until the next Present, and paintEvent
 * draws both. Wheel deltas pile up in wheelRest_ across events, so only whole notches become
 * WheelUp or WheelDown calls. The child hint label is watched through eventFilter, so mouse moves
 * over it still reach the logic.
 */
#include "app/qt/PageSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstring>

#include "app/PageInteraction.h"
#include "app/qt/KeyTranslation.h"

namespace varnox {
PageSurface::PageSurface(PageInteraction& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName(QStringLiteral("PagePanel"));
    // The frame covers every pixel: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers moves with no button held, so PageMouseMove also sees plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("HintBox"));
    hint_->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFFE1; color: black; border: 1px solid black; padding: 0px 3px; }"));
    // Without tracking and the filter, moves over the label would never reach the logic; together
    // they pass them to HintTextMouseMove.
    hint_->setMouseTracking(true);
    hint_->installEventFilter(this);
    hint_->hide();
}

void PageSurface::Present(const Bitmap& frame) {
    // Texts belong to one frame, so a new frame drops them, even an empty one.
    texts_.clear();
    if (frame.empty()) return;
    // The frame buffer is laid out as Format_RGB32; the copy keeps the window independent
    // of the logic's later drawing.
    const QImage view(reinterpret_cast<const uchar*>(frame.pixels.data()), frame.width, frame.height, frame.width * 4,
                      QImage::Format_RGB32);
    // The buffer is reallocated only when the size changes, so a run of same-sized frames reuses
    // it.
    if (frame_.size() != view.size()) frame_ = QImage(view.size(), QImage::Format_RGB32);
    // A Format_RGB32 line is width*4 bytes with no padding, so one copy fills frame_ exactly; for
    // example, an 800x600 frame is 1,920,000 bytes.
    std::memcpy(frame_.bits(), view.constBits(),
                static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    // repaint paints at once rather than queueing, so the new frame is on screen before Present
    // returns.
    repaint();
}

void PageSurface::AddSurfaceText(int x, int y, const QString& text) {
    texts_.push_back({x, y, text});
    repaint();
}

void PageSurface::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
    // Grey covers any part of the area beyond the frame; this is needed because
    // WA_OpaquePaintEvent skips the erase.
    p.fillRect(area, QColor(0x80, 0x80, 0x80));
    if (!frame_.isNull()) p.drawImage(area.topLeft(), frame_, area);
    if (!texts_.empty()) {
        p.setPen(Qt::white);
        // Stored positions are the top-left of the text; adding the ascent gives the baseline that
        // drawText expects.
        for (const SurfaceText& t : texts_) p.drawText(QPoint(t.x, t.y + p.fontMetrics().ascent()), t.text);
    }
}

void PageSurface::mousePressEvent(QMouseEvent* event) {
    MouseButton button;
    // Buttons that ToMouseButton cannot map are ignored.
    if (!ToMouseButton(event->button(), button)) return;
    const QPoint at = event->position().toPoint();
    page_.PageMouseDown(button, ShiftOf(event->modifiers()), at.x(), at.y());
}

// Qt sends a double click in place of the second press, so it is handled as another press.
void PageSurface::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void PageSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    page_.PageMouseMove(ShiftOf(event->modifiers()), at.x(), at.y());
}

void PageSurface::mouseReleaseEvent(QMouseEvent* event) {
    MouseButton button;
    if (!ToMouseButton(event->button(), button)) return;
    const QPoint at = event->position().toPoint();
    page_.PageMouseUp(button, ShiftOf(event->modifiers()), at.x(), at.y());
}

void PageSurface::wheelEvent(QWheelEvent* event) {
    // One step per notch (120 eighths of a degree): smooth wheels and touchpads send many
    // small deltas for one notch, which must not move a control several steps.
    wheelRest_ += event->angleDelta().y();
    // For example, starting from a rest of 0, deltas of 40, 40 and 50 make no step until the total
    // reaches 130; then one WheelUp runs and 10 is left over.
    for (; wheelRest_ >= kWheelNotch; wheelRest_ -= kWheelNotch) page_.WheelUp(ShiftOf(event->modifiers()));
    for (; wheelRest_ <= -kWheelNotch; wheelRest_ += kWheelNotch) page_.WheelDown(ShiftOf(event->modifiers()));
    event->accept();
}

void PageSurface::resizeEvent(QResizeEvent*) { page_.PageAreaResized(width(), height()); }

bool PageSurface::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the hint's events are watched here but not consumed.
    if (watched == hint_ && event->type() == QEvent::MouseMove) page_.HintTextMouseMove();
    return QWidget::eventFilter(watched, event);
}

}  // namespace varnox
