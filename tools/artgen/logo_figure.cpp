/*
 * Paints a glass figure from offsets measured up from the point between its feet, so moving that
 * one point moves everything. Painting runs from back to front: ground shadow, body, head, face,
 * head highlight, then the string and ball. The order matters because the glass is translucent and
 * would tint whatever it was painted over. Each helper sets its own pen and brush and leaves them
 * changed; the save and restore around the whole figure shield the caller.
 */
#include "logo_parts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor kGlassEdge(40, 110, 210, 230);

// Translucent blue glass: light in the middle, deeper towards the edge.
QRadialGradient Glass(const QPointF& centre, double radius) {
    // The focal point, where the lightest colour sits, lies up and to the left by about 0.46 of
    // the radius, so it stays inside the circle. Anything beyond the radius keeps the last,
    // deepest colour, as the raised hand does.
    QRadialGradient glass(centre, radius, centre + QPointF(-radius * 0.3, -radius * 0.35));
    glass.setColorAt(0, QColor(200, 232, 255, 150));
    glass.setColorAt(0.7, QColor(90, 160, 240, 150));
    glass.setColorAt(1, QColor(40, 110, 215, 190));
    return glass;
}

void DrawGlassShape(QPainter& painter, const QPainterPath& shape, const QPointF& centre,
                    double radius) {
    painter.setPen(QPen(kGlassEdge, 1.4));
    painter.setBrush(Glass(centre, radius));
    painter.drawPath(shape);
}

// Returns the outline of a thick line as a fillable path, so limbs can be united with the torso.
// The round caps reach half the width past both ends.
QPainterPath Limb(const QPointF& from, const QPointF& to, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath line(from);
    line.lineTo(to);
    return stroker.createStroke(line);
}

void DrawFace(QPainter& painter, const QPointF& head) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(16, 50, 120));
    painter.drawEllipse(head + QPointF(-6, -1), 2.2, 3);
    painter.drawEllipse(head + QPointF(6, -1), 2.2, 3);
    painter.setPen(QPen(QColor(16, 50, 120), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, anticlockwise from the right: 200 to 340 passes
    // through the bottom, giving a smile.
    painter.drawArc(QRectF(head.x() - 6, head.y() + 1, 12, 8), 200 * 16, 140 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 150, 170, 110));
    painter.drawEllipse(head + QPointF(-10, 5), 3.5, 2.2);
    painter.drawEllipse(head + QPointF(10, 5), 3.5, 2.2);
}

void DrawSilverBall(QPainter& painter, const QPointF& hand, const QPointF& ball) {
    painter.setPen(QPen(QColor(120, 130, 150), 1.1));
    // The string stops 10 above the ball's centre, just inside its 10.5 radius, so the opaque ball
    // covers the end.
    painter.drawLine(hand, ball - QPointF(0, 10));
    QRadialGradient metal(ball, 11, ball + QPointF(-4, -4));
    metal.setColorAt(0, Qt::white);
    metal.setColorAt(0.4, QColor(206, 212, 222));
    metal.setColorAt(0.85, QColor(128, 138, 156));
    metal.setColorAt(1, QColor(92, 100, 118));
    painter.setPen(QPen(QColor(90, 98, 116), 1));
    painter.setBrush(metal);
    painter.drawEllipse(ball, 10.5, 10.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawEllipse(ball + QPointF(-3.5, -4), 2.6, 2);
}

void DrawGroundShadow(QPainter& painter, const QPointF& feet) {
    QRadialGradient soft(feet, 34);
    soft.setColorAt(0, QColor(130, 140, 150, 80));
    soft.setColorAt(1, QColor(130, 140, 150, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(soft);
    painter.drawEllipse(feet, 34, 7);
}

} // namespace

void DrawFigure(QPainter& painter, const QPointF& feet) {
    painter.save();
    DrawGroundShadow(painter, feet);
    const QPointF hip = feet + QPointF(0, -22);
    const QPointF head = feet + QPointF(0, -72);
    const QPointF hand = feet + QPointF(30, -62);
    // Body and limbs as one shape: translucent parts laid over each other would show darker
    // seams at the shoulders and hips.
    QPainterPath body;
    // The torso spans 52 to 16 above the feet. The head's lowest point is 55 above, so the two
    // glass shapes don't overlap.
    body.addRoundedRect(QRectF(hip.x() - 15, head.y() + 20, 30, 36), 13, 13);
    body = body.united(Limb(hip + QPointF(-7, 0), feet + QPointF(-9, -3), 9))
               .united(Limb(hip + QPointF(7, 0), feet + QPointF(9, -3), 9))
               .united(Limb(head + QPointF(-10, 30), feet + QPointF(-26, -38), 7))
               .united(Limb(head + QPointF(10, 30), hand, 7));
    DrawGlassShape(painter, body, hip + QPointF(0, -14), 30);
    QPainterPath skull;
    skull.addEllipse(head, 18, 17);
    DrawGlassShape(painter, skull, head, 19);
    DrawFace(painter, head);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(head + QPointF(-8, -9), 5, 3);
    DrawSilverBall(painter, hand, hand + QPointF(6, 44));
    painter.restore();
}
