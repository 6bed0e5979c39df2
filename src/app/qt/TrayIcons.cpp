#include "app/qt/TrayIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace varnox {
namespace {

enum class Light { Closed, Ready, Traffic };

struct IconLights {
    Light in;
    Light out;
};

// Icons 1..9 as the tray shows them for (input port, output port, activity).
constexpr IconLights kIconLights[kTrayIconCount] = {
    {Light::Ready, Light::Ready},      // 1: both open, quiet
    {Light::Ready, Light::Traffic},    // 2: output traffic
    {Light::Traffic, Light::Ready},    // 3: input traffic
    {Light::Traffic, Light::Traffic},  // 4: traffic both ways
    {Light::Closed, Light::Closed},    // 5: both closed
    {Light::Closed, Light::Ready},     // 6: output open only
    {Light::Closed, Light::Traffic},   // 7: output traffic, input closed
    {Light::Ready, Light::Closed},     // 8: input open only
    {Light::Traffic, Light::Closed},   // 9: input traffic, output closed
};

QColor LightColour(Light light, bool output) {
    switch (light) {
        case Light::Closed: return QColor(60, 60, 64);
        case Light::Ready: return QColor(40, 120, 60);
        case Light::Traffic: return output ? QColor(255, 180, 40) : QColor(90, 255, 120);
    }
    return QColor(60, 60, 64);
}

void DrawLight(QPainter& p, QPointF centre, double radius, QColor colour, bool glowing) {
    if (glowing) {
        QRadialGradient glow(centre, radius * 2.0);
        glow.setColorAt(0.0, QColor(colour.red(), colour.green(), colour.blue(), 160));
        glow.setColorAt(1.0, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, radius * 2.0, radius * 2.0);
    }
    p.setPen(QPen(QColor(20, 20, 20), radius * 0.25));
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

}  // namespace

QPixmap DrawActivityIcon(int index, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    const IconLights lights = kIconLights[index >= 0 && index < kTrayIconCount ? index : 4];
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The socket: a dark ring with five pins in a half circle and the key notch on top.
    const QPointF centre(s / 2, s * 0.42);
    const double r = s * 0.38;
    p.setPen(QPen(QColor(25, 25, 28), s * 0.05));
    p.setBrush(QColor(58, 62, 70));
    p.drawEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 28));
    p.drawRect(QRectF(centre.x() - s * 0.05, centre.y() - r, s * 0.1, s * 0.1));
    p.setBrush(QColor(205, 205, 210));
    const double pinR = s * 0.045;
    for (int i = 0; i < 5; ++i) {
        const double angle = (200.0 + 35.0 * i) * 3.14159265358979 / 180.0;
        p.drawEllipse(QPointF(centre.x() + std::cos(angle) * r * 0.6, centre.y() - std::sin(angle) * r * 0.6), pinR,
                      pinR);
    }
    // The two lights under the socket: IN left, OUT right.
    const double lightR = s * 0.11;
    DrawLight(p, QPointF(s * 0.2, s * 0.84), lightR, LightColour(lights.in, false), lights.in == Light::Traffic);
    DrawLight(p, QPointF(s * 0.8, s * 0.84), lightR, LightColour(lights.out, true), lights.out == Light::Traffic);
    return pixmap;
}

QIcon ActivityIcon(int index) {
    QIcon icon;
    for (int size : {16, 22, 32, 48, 64}) icon.addPixmap(DrawActivityIcon(index, size));
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) icon.addPixmap(DrawActivityIcon(0, size));
    return icon;
}

}  // namespace varnox
