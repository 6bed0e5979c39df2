/*
 * Qt widgets for the MIDI IN monitor. MonitorHeader and MonitorPadSurface paint the images and
 * text that MonitorPanel stores in them, and pass mouse input on to MonitorPane in widget-local
 * coordinates. MonitorPanel implements MonitorScreen, so the logic pushes bitmaps, looks and
 * pointers in through it; each setter stores state on a widget and then schedules or forces a
 * repaint. The header decides at each press whether a drag belongs to the button strip or to the
 * splitter, and keeps that choice until release. The constructor leaves both widgets hidden.
 */
#include "app/qt/MonitorPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstring>

#include "app/MonitorPadButtons.h"
#include "app/MonitorPane.h"
#include "app/qt/KeyTranslation.h"
#include "app/qt/PopupMenus.h"
#include "app/qt/QtText.h"

namespace varnox {
namespace {

// Only the low 24 bits are taken as RGB, so the colour is opaque whatever the top byte holds.
QColor ColourOf(uint32_t pixel) { return QColor::fromRgb(pixel & 0xFFFFFFu); }

// The strip with its magenta background made see-through.
QImage TransparentStrip(const Bitmap& strip) {
    QImage image(strip.width, strip.height, QImage::Format_ARGB32);
    for (int y = 0; y < strip.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < strip.width; ++x) {
            const uint32_t p = strip.at(x, y);
            // A transparent pixel becomes 0, fully clear in ARGB32; any other pixel keeps its RGB
            // and gets its top byte forced to 0xFF, so it draws opaque.
            row[x] = IsTransparentPixel(p) ? 0u : (0xFF000000u | p);
        }
    }
    return image;
}

}  // namespace

// --- Header ---

MonitorHeader::MonitorHeader(MonitorPane& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setObjectName(QStringLiteral("MonitorHeader"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// Only x is tested, so a point anywhere in the strip's column band counts, at any height.
bool MonitorHeader::OnStrip(QPoint at) const {
    return at.x() >= kStripLeft && at.x() < kStripLeft + kMonitorStripWidth;
}

void MonitorHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ColourOf(look.background));
    // The strip is null until PresentStrip first runs; until then only the background and text are
    // painted.
    if (!strip.isNull()) p.drawImage(kStripLeft, StripTop(), strip);
    p.setPen(ColourOf(look.text));
    // The text area starts 10 px right of the strip and stops 6 px short of the right edge. The
    // caption and the count share it, one aligned left and one right, so a long caption can run
    // under the count.
    const QRect text = rect().adjusted(kStripLeft + kMonitorStripWidth + 10, 0, -6, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, charCount);
}

void MonitorHeader::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only a left press on the strip goes to the buttons, with x made strip-relative (x 10 gives
    // 6). Any other press, including a right press on the strip, starts a splitter drag in header
    // coordinates.
    if (event->button() == Qt::LeftButton && OnStrip(at)) {
        press_ = Press::Strip;
        pane_.MonitorButtonsMouseDown(at.x() - kStripLeft);
        return;
    }
    press_ = Press::Splitter;
    pane_.MonitorHeaderMouseDown(at.x(), at.y());
}

void MonitorHeader::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // With nothing pressed, the move is routed by position. During a press it follows where the
    // press began, so a splitter drag that crosses the strip stays a splitter drag.
    if (press_ == Press::Splitter || (press_ == Press::None && !OnStrip(at)))
        pane_.MonitorHeaderMouseMove(at.x(), at.y());
    else
        pane_.MonitorButtonsMouseMove();
}

void MonitorHeader::mouseReleaseEvent(QMouseEvent*) {
    // The press is cleared before dispatch, so a release with no tracked press calls nothing.
    const Press press = press_;
    press_ = Press::None;
    if (press == Press::Strip)
        pane_.MonitorButtonsMouseUp();
    else if (press == Press::Splitter)
        pane_.MonitorHeaderMouseUp();
}

// --- Pad surface ---

MonitorPadSurface::MonitorPadSurface(MonitorPane& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setObjectName(QStringLiteral("PadPanel"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void MonitorPadSurface::Present(const Bitmap& backBuffer) {
    // Only the overlap of the widget and the bitmap is copied. For example, a 300x200 widget and a
    // 320x180 buffer give a 300x180 frame, and the remaining rows paint black.
    if (backBuffer.empty()) return;
    const int w = std::min(width(), backBuffer.width), h = std::min(height(), backBuffer.height);
    if (w <= 0 || h <= 0) return;
    // The image is reallocated only when the overlap size changes.
    if (frame_.width() != w || frame_.height() != h) frame_ = QImage(w, h, QImage::Format_RGB32);
    // Each row copies w pixels of 4 bytes straight into the RGB32 image, taking the bitmap's pixel
    // layout as is.
    for (int y = 0; y < h; ++y) std::memcpy(frame_.scanLine(y), backBuffer.row(y), static_cast<size_t>(w) * 4);
    update();
}

void MonitorPadSurface::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
    // The widget is marked opaque-painted, so anything outside the frame, or the whole area before
    // the first Present, is filled black rather than left stale.
    p.fillRect(area, Qt::black);
    if (!frame_.isNull()) p.drawImage(area.topLeft(), frame_, area);
}

void MonitorPadSurface::mousePressEvent(QMouseEvent* event) {
    MouseButton button;
    // Buttons that ToMouseButton cannot map are ignored.
    if (!ToMouseButton(event->button(), button)) return;
    const QPoint at = event->position().toPoint();
    pane_.PadMouseDown(button, at.x(), at.y());
}

void MonitorPadSurface::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    pane_.PadMouseMove(at.x(), at.y());
}

void MonitorPadSurface::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release is passed on; releases of other buttons are dropped.
    if (event->button() == Qt::LeftButton) pane_.PadMouseUp();
}

void MonitorPadSurface::resizeEvent(QResizeEvent*) { pane_.PadAreaResized(width(), height()); }

// --- The panel as the logic's screen ---

MonitorPanel::MonitorPanel(MonitorPane& pane, QWidget* parent, QWidget* keyTarget, std::function<int()> statusBarHeight)
    : header_(new MonitorHeader(pane, parent)),
      pad_(new MonitorPadSurface(pane, parent)),
      keyTarget_(keyTarget),
      statusBarHeight_(std::move(statusBarHeight)) {
    // Both widgets are children of `parent`, not of each other, and stay hidden until the window
    // lays them out.
    header_->hide();
    pad_->hide();
}

void MonitorPanel::SetCaption(const QString& caption) {
    header_->caption = caption;
    header_->update();
}

void MonitorPanel::PresentPad(const Bitmap& backBuffer) { pad_->Present(backBuffer); }

void MonitorPanel::PaintHeader(const MonitorHeaderLook& look) {
    header_->look = look;
    // repaint rather than update, so the new look is painted at once instead of on a later
    // event-loop pass.
    header_->repaint();
}

void MonitorPanel::PresentStrip(const Bitmap& strip) {
    // The strip is converted once here, so paintEvent only draws it.
    header_->strip = TransparentStrip(strip);
    header_->update();
}

void MonitorPanel::ShowCharCount(std::string_view text) {
    header_->charCount = ToQt(text);
    header_->update();
}

void MonitorPanel::SetHeaderPointer(HeaderPointer pointer) {
    header_->setCursor(pointer == HeaderPointer::Split ? Qt::SplitVCursor : Qt::ArrowCursor);
}

void MonitorPanel::SetPadPointer(PadPointer pointer) {
    pad_->setCursor(pointer == PadPointer::TextBeam ? Qt::IBeamCursor : Qt::ArrowCursor);
}

int MonitorPanel::PopupMenu(const std::vector<PopupItem>& items, MonitorMenuPlace place, int x, int y) {
    const QPoint at = place == MonitorMenuPlace::PadPoint
                          ? pad_->mapToGlobal(QPoint(x, y))
                          : header_->mapToGlobal(QPoint(MonitorHeader::kStripLeft + x, header_->height()));
    return ExecPopupMenu(pad_, items, at);
}

void MonitorPanel::TakeKeyboardFocus() {
    // With no key target, the focus stays where it is.
    if (keyTarget_) keyTarget_->setFocus();
}

}  // namespace varnox
