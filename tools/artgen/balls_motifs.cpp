/*
 * Builds zips, paint drips, stripes, cogs and stars out of plain painter calls in ball
 * coordinates. The zip and the stripes turn the painter and so restore it on return, while the
 * drips and the cog leave their own pen and brush set. The cog and star outlines come back as
 * paths and paint nothing themselves; the cog drawing fills such a path. Their angles are in
 * radians, but the stripes' tilt is in degrees.
 */
#include "balls_motifs.h"

#include "balls_look.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void DrawZip(QPainter& p, const QLineF& line, double tabAt) {
    p.save();
    p.translate(line.p1());
    // QLineF measures angles anticlockwise and the painter turns clockwise, hence the minus sign.
    // From here x runs along the zip: a line pointing straight down has angle 270, and turning by
    // -270 points x down.
    p.rotate(-line.angle());
    const double len = line.length();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 46));
    p.drawRect(QRectF(-0.1, -0.14, len + 0.2, 0.28));
    const QColor tooth(215, 218, 226), toothEdge(120, 124, 134);
    p.setPen(QPen(toothEdge, 0.012));
    p.setBrush(tooth);
    int k = 0;
    for (double t = -0.08; t < len + 0.1; t += 0.1, ++k) {
        // Odd and even teeth sit on opposite sides and overlap by 0.01 across the centre line, so
        // the two rows look interlocked.
        const double side = (k % 2) ? -0.005 : -0.1;
        p.drawRoundedRect(QRectF(t, side, 0.066, 0.105), 0.015, 0.015);
    }
    const double tx = len * tabAt;
    p.setBrush(QColor(230, 232, 238));
    p.setPen(QPen(QColor(90, 94, 104), 0.02));
    p.drawRoundedRect(QRectF(tx - 0.09, -0.09, 0.18, 0.18), 0.04, 0.04);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(tx + 0.05, -0.08, 0.36, 0.16), 0.07, 0.07);
    tab.addEllipse(QPointF(tx + 0.32, 0), 0.035, 0.035);
    // Odd-even filling turns the small circle into a hole through the tab.
    tab.setFillRule(Qt::OddEvenFill);
    p.drawPath(tab);
    p.restore();
}

void DrawDrips(QPainter& p, const QColor& paint, double edge, std::initializer_list<Drip> drips) {
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    shape.moveTo(-1.2, -1.2);
    shape.lineTo(1.2, -1.2);
    shape.lineTo(1.2, edge);
    for (int i = 12; i >= 0; --i) {
        const double x = -1.2 + 2.4 * i / 12;
        // The control point lies midway between the ends, so the edge swings by half its offset:
        // 0.03 down, then 0.02 up.
        shape.quadTo(x + 0.1, edge + ((i % 2) ? 0.06 : -0.04), x, edge);
    }
    shape.closeSubpath();
    for (const Drip& d : drips) {
        QPainterPath drip;
        drip.moveTo(d.x - d.width / 2 - 0.05, edge - 0.02);
        drip.quadTo(d.x - d.width / 2, edge + 0.02, d.x - d.width / 2, edge + 0.08);
        drip.lineTo(d.x - d.width / 2, edge + d.length);
        // The half circle is centred at the drip's length, so the drop reaches another half width
        // below it.
        drip.arcTo(QRectF(d.x - d.width / 2, edge + d.length - d.width / 2, d.width, d.width), 180,
                   180);
        drip.lineTo(d.x + d.width / 2, edge + 0.08);
        drip.quadTo(d.x + d.width / 2, edge + 0.02, d.x + d.width / 2 + 0.05, edge - 0.02);
        drip.closeSubpath();
        shape.addPath(drip);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(paint);
    p.drawPath(shape);
    p.setBrush(paint.lighter(135));
    for (const Drip& d : drips)
        p.drawEllipse(QPointF(d.x - d.width * 0.18, edge + d.length - d.width * 0.05),
                      d.width * 0.14, d.width * 0.2);
}

QPainterPath CogPath(QPointF centre, double radius, int teeth, double angle) {
    QPainterPath path;
    const double root = radius * 0.78;
    const double step = 2 * kPi / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double a = angle + i * step;
        // A tooth takes 0.6 of a step at its root and 0.34 at its tip. With 8 teeth that is 27 and
        // 15.3 degrees of 45.
        const double pts[4][2] = {{a - step * 0.30, root},
                                  {a - step * 0.17, radius},
                                  {a + step * 0.17, radius},
                                  {a + step * 0.30, root}};
        for (int k = 0; k < 4; ++k) {
            const QPointF q =
                centre + QPointF(std::cos(pts[k][0]), std::sin(pts[k][0])) * pts[k][1];
            if (i == 0 && k == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
    }
    path.closeSubpath();
    path.addEllipse(centre, radius * 0.26, radius * 0.26);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void DrawCog(QPainter& p, QPointF centre, double radius, int teeth, double angle,
             const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(CogPath(centre, radius, teeth, angle));
    p.setPen(QPen(colour.lighter(140), kStroke));
    // With a brush still set, this ring would fill the axle hole.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.52, radius * 0.52);
}

void DrawStripes(QPainter& p, const QColor& colour, double degrees, double width, double period) {
    p.save();
    p.rotate(degrees);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The period must be positive or the loop never ends. The 1.6 reach covers the square from -1
    // to 1 at any tilt, as its corners are 1.42 away.
    for (double x = -1.6; x < 1.6; x += period)
        p.drawRect(QRectF(x - width / 2, -1.6, width, 3.2));
    p.restore();
}

QPainterPath StarPath(QPointF centre, double outer, double inner, int points, double angle) {
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        // Outer and inner corners alternate, starting with an outer one at `angle`; -pi/2 points
        // it up.
        const double a = angle + i * kPi / points;
        const double r = (i % 2) ? inner : outer;
        const QPointF q = centre + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            path.moveTo(q);
        else
            path.lineTo(q);
    }
    path.closeSubpath();
    return path;
}
