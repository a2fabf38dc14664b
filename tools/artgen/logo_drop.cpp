#include "logo_parts.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr double kTailLength = 1.9; // tip distance from the head's centre, in radii

// A teardrop with its head at the origin and its tail pointing right; the tail's sides curve
// in slightly, as a falling drop's do.
QPainterPath DropShape(double radius) {
    const double r = radius;
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), r, r);
    QPainterPath tail(QPointF(kTailLength * r, 0));
    tail.cubicTo(QPointF(1.3 * r, 0.15 * r), QPointF(0.9 * r, 0.75 * r),
                 QPointF(0.3 * r, 0.95 * r));
    tail.lineTo(0.3 * r, -0.95 * r);
    tail.cubicTo(QPointF(0.9 * r, -0.75 * r), QPointF(1.3 * r, -0.15 * r),
                 QPointF(kTailLength * r, 0));
    return head.united(tail);
}

void DrawShadow(QPainter& painter, const QPainterPath& drop, double radius) {
    QRadialGradient soft(QPointF(0, 0), radius * 1.5);
    soft.setColorAt(0, QColor(120, 130, 140, 70));
    soft.setColorAt(0.6, QColor(120, 130, 140, 35));
    soft.setColorAt(1, QColor(120, 130, 140, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    painter.drawPath(drop);
    painter.drawEllipse(QPointF(0, 0), radius * 1.5, radius * 1.5);
}

void DrawBody(QPainter& painter, const QPainterPath& drop, double radius, double lightAngle) {
    const double a = lightAngle * std::numbers::pi / 180;
    const QPointF light(radius * 0.45 * std::cos(a), radius * 0.45 * std::sin(a));
    // Reaches out to the tail's tip, which thins to a lighter blue than the head's rim.
    QRadialGradient glass(QPointF(0, 0), radius * kTailLength, light);
    glass.setColorAt(0, QColor(210, 240, 255));
    glass.setColorAt(0.2, QColor(96, 174, 246));
    glass.setColorAt(0.44, QColor(26, 100, 208));
    glass.setColorAt(0.54, QColor(20, 86, 196));
    glass.setColorAt(1, QColor(70, 150, 236));
    painter.setPen(QPen(QColor(14, 58, 150), 1));
    painter.setBrush(glass);
    painter.drawPath(drop);
}

void DrawHighlights(QPainter& painter, double radius, double lightAngle) {
    painter.save();
    painter.rotate(lightAngle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawEllipse(QPointF(radius * 0.5, 0), radius * 0.2, radius * 0.34);
    // Light passing through the glass brightens the far side.
    QRadialGradient glow(QPointF(-radius * 0.55, 0), radius * 0.45);
    glow.setColorAt(0, QColor(170, 235, 255, 170));
    glow.setColorAt(1, QColor(170, 235, 255, 0));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(-radius * 0.55, 0), radius * 0.45, radius * 0.45);
    painter.restore();
}

} // namespace

void DrawDrop(QPainter& painter, const QPointF& centre, double radius, double tailAngle) {
    painter.save();
    painter.translate(centre);
    // The light comes from the top left whatever way the drop points.
    const double lightAngle = -135 - tailAngle;
    painter.save();
    painter.translate(radius * 0.25, radius * 0.35);
    painter.rotate(tailAngle);
    DrawShadow(painter, DropShape(radius), radius);
    painter.restore();
    painter.rotate(tailAngle);
    DrawBody(painter, DropShape(radius), radius, lightAngle);
    DrawHighlights(painter, radius, lightAngle);
    painter.restore();
}
