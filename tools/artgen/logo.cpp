// The centre logo behind the board: eight glossy blue drops swirling round a little figure
// with a silver ball on a string. It shows through wherever a ball has gone, so it stays light.

#include "art.h"
#include "logo_parts.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 446;
constexpr int kHeight = 360;
const QColor kGround(252, 255, 255);
// The game centres its pause notice over the logo's (142, 92)-(342, 192); the ring is laid
// round that rectangle, so while paused the notice sits inside the ring, in the figure's place.
const QPointF kCentre(228, 174);
const QPointF kFigureFeet(238, 184);
constexpr double kStretchX = 1.2;
constexpr double kStretchY = 0.95;
constexpr int kDrops = 8;

struct SpiralPoint {
    QPointF at;
    double heading; // degrees, the way the spiral runs on
};

// Each drop a little further round and a little closer in than the one before.
SpiralPoint Spiral(double step) {
    const double angle = (-100 + step * 40) * std::numbers::pi / 180;
    const double radius = 140 - step * 7;
    const QPointF at = kCentre + QPointF(radius * kStretchX * std::cos(angle),
                                         radius * kStretchY * std::sin(angle));
    const double heading = std::atan2(kStretchY * std::cos(angle), -kStretchX * std::sin(angle)) *
                           180 / std::numbers::pi;
    return {at, heading};
}

// A faint trail through the drops that makes the ring read as one swirling motion.
void DrawTrail(QPainter& painter) {
    QPainterPath trail(Spiral(-0.4).at);
    for (double s = -0.3; s <= kDrops - 0.6; s += 0.1)
        trail.lineTo(Spiral(s).at);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 228, 250), 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(trail);
    painter.setPen(QPen(QColor(228, 243, 253), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(trail);
}

void DrawDrops(QPainter& painter) {
    for (int i = kDrops - 1; i >= 0; --i) {
        const SpiralPoint p = Spiral(i);
        DrawDrop(painter, p.at, 28 - i * 2.4, p.heading + 180);
    }
}

} // namespace

QImage DrawLogo() {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kGround);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawTrail(painter);
    DrawDrops(painter);
    DrawFigure(painter, kFigureFeet);
    return img;
}
