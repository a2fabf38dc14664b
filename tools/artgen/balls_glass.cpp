// The plain glass faces. Hue alone would not tell them apart for every player, so each
// has its own lightness and its own small structure inside the glass.

#include "balls_faces.h"
#include "balls_motifs.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kGlint(255, 255, 255, 235);

void StarSparkle(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGlint);
    p.drawPath(StarPath(QPointF(0.08, 0.16), 0.46, 0.08, 4, -kPi / 2));
    p.drawPath(StarPath(QPointF(-0.3, 0.46), 0.17, 0.04, 4, -kPi / 2));
}

void InnerRing(QPainter& p) {
    p.setPen(QPen(QColor(255, 255, 255, 235), 1.5 * kStroke));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0.04, 0.1), 0.4, 0.4);
}

void Facets(QPainter& p) {
    const QPointF c(0.02, 0.1);
    for (int i = 0; i < 6; ++i) {
        // Starts straight up and steps by 60 degrees, so i = 0 spans -90 to -30 degrees. Six is
        // even, so the light and dark fills alternate all the way round.
        const double a = i * kPi / 3 - kPi / 2;
        QPolygonF facet({c, c + QPointF(std::cos(a), std::sin(a)) * 0.5,
                         c + QPointF(std::cos(a + kPi / 3), std::sin(a + kPi / 3)) * 0.5});
        p.setPen(QPen(QColor(255, 255, 255, 235), kStroke));
        p.setBrush(i % 2 ? QColor(255, 255, 255, 150) : QColor(40, 44, 60, 110));
        p.drawPolygon(facet);
    }
}

void Bubbles(QPainter& p) {
    // Each row holds x, y and radius.
    const double bubbles[][3] = {{-0.2, 0.3, 0.12}, {0.18, 0.1, 0.09},    {0.05, 0.45, 0.07},
                                 {0.36, 0.38, 0.1}, {-0.08, -0.05, 0.06}, {0.3, -0.18, 0.05}};
    for (const auto& b : bubbles) {
        p.setPen(QPen(QColor(230, 255, 200, 235), kStroke));
        p.setBrush(QColor(220, 255, 190, 90));
        p.drawEllipse(QPointF(b[0], b[1]), b[2], b[2]);
        p.setPen(Qt::NoPen);
        p.setBrush(kGlint);
        // The glint is shifted up and to the left by 0.35 of the bubble's radius and has 0.28 of
        // that radius itself, so it stays inside: for 0.12 the shift is 0.042 each way and the
        // glint's radius about 0.034.
        p.drawEllipse(QPointF(b[0] - b[2] * 0.35, b[1] - b[2] * 0.35), b[2] * 0.28, b[2] * 0.28);
    }
}

void CatsEye(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (double angle : {-55.0, 0.0, 55.0}) {
        // Each vane gets its own saved state; otherwise the shifts and turns would add up, and the
        // second vane would stay at -55 degrees instead of standing upright.
        p.save();
        p.translate(0.02, 0.12);
        p.rotate(angle);
        QPainterPath vane;
        vane.moveTo(0, -0.5);
        // A quadratic curve comes only halfway to its control point here, so the vane reaches 0.08
        // to each side at its middle, not 0.16.
        vane.quadTo(0.16, 0, 0, 0.5);
        vane.quadTo(-0.16, 0, 0, -0.5);
        p.drawPath(vane);
        p.restore();
    }
}

void Crescent(QPainter& p) {
    QPainterPath moon;
    moon.addEllipse(QPointF(0.04, 0.12), 0.34, 0.34);
    QPainterPath bite;
    bite.addEllipse(QPointF(0.2, 0.0), 0.3, 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    // Subtracting the shapes, rather than painting over part of the moon, keeps the ball itself
    // visible in the bite. The bite lies up and to the right, so the thick side of the crescent is
    // at the lower left.
    p.drawPath(moon.subtracted(bite));
}

void Diamond(QPainter& p) {
    // One snapped value serves both side corners and the line across, so the line meets the
    // corners.
    const double middle = SnapY(0.1);
    const QPolygonF rhombus({{0.02, -0.3}, {0.32, middle}, {0.02, 0.5}, {-0.28, middle}});
    p.setPen(
        QPen(QColor(255, 255, 255, 235), kStroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawPolygon(rhombus);
    p.setPen(QPen(QColor(255, 255, 255, 200), kStroke));
    p.drawLine(QPointF(-0.28, middle), QPointF(0.32, middle));
}

void Prism(QPainter& p) {
    // Both lower corners share this value, which keeps the base level.
    const double base = SnapY(0.4);
    const QPolygonF triangle({{0.02, -0.3}, {0.4, base}, {-0.36, base}});
    p.setPen(
        QPen(QColor(255, 255, 255, 235), kStroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(255, 255, 255, 130));
    p.drawPolygon(triangle);
}

void EquatorSeam(QPainter& p) {
    p.setPen(QPen(QColor(255, 220, 220, 230), kStroke));
    p.setBrush(Qt::NoBrush);
    // The whole ellipse is outlined, from y -0.08 to 0.36, so the far side of the seam shows as
    // well as the near one, as it would through glass.
    p.drawEllipse(QPointF(0, 0.14), 0.84, 0.22);
}

BallLook Glass(QColor body, BallPainter mark) {
    return {Finish::Glass, body, {}, std::move(mark)};
}

} // namespace

// Listed from the lightest body to the darkest (lightness 83, 73, 62, 57, 47, 43, 41, 31, 22).
// The silver is a warm grey, so that red-green colour-blind players, who see the pink one
// as a bluish grey, still tell the two apart.
void AddGlassFaces(FaceTable& faces) {
    // The lightness figures above follow the order of these lines, so a changed body colour needs
    // its figure and its place checked again. The order has no effect on the table, where the
    // index alone decides the row in the sheet.
    faces[4] = Glass(QColor(250, 200, 20), StarSparkle);
    faces[18] = Glass(QColor(246, 150, 200), CatsEye);
    faces[22] = Glass(QColor(50, 172, 40), Diamond);
    faces[10] = Glass(QColor(140, 136, 120), Facets);
    faces[17] = Glass(QColor(96, 120, 30), Bubbles);
    faces[20] = Glass(QColor(38, 94, 216), Crescent);
    faces[6] = Glass(QColor(0, 106, 124), InnerRing);
    faces[24] = Glass(QColor(104, 38, 156), Prism);
    faces[33] = Glass(QColor(110, 10, 22), EquatorSeam);
}
