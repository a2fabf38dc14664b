// Faces whose pattern wraps round the whole ball.

#include "balls_faces.h"
#include "balls_motifs.h"

#include <array>
#include <cmath>

#include <QConicalGradient>
#include <QRadialGradient>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The half-square shift centres a column on x = 0, from -0.15 to 0.15, where the zip's 0.28 wide
// tape covers nearly all of it. The base colour supplies the other squares.
void Chequers(QPainter& p) {
    const double size = 0.3;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 24, 30));
    for (int row = -4; row < 4; ++row)
        for (int col = -4; col < 4; ++col)
            if ((row + col) % 2 == 0)
                p.drawRect(QRectF(col * size + size / 2, row * size, size, size));
    DrawZip(p, QLineF(0.0, -1.15, 0.0, 1.15), 0.28);
}

void Denim(QPainter& p) {
    p.setPen(QPen(QColor(92, 134, 200), 0.018));
    // Each thread moves 1.1 to the right on its way down, so the first starts at -2.2 to reach the
    // lower left corner.
    for (double x = -2.2; x < 2.2; x += 0.055)
        p.drawLine(QPointF(x, -1.1), QPointF(x + 1.1, 1.1));
    p.setPen(QPen(QColor(34, 64, 120), 0.012));
    // Dark threads come at twice the spacing; the 0.03 shift puts them about midway between two
    // light ones.
    for (double x = -2.2; x < 2.2; x += 0.11)
        p.drawLine(QPointF(x + 0.03, -1.1), QPointF(x + 1.13, 1.1));
    QPen stitch(QColor(242, 170, 60), 0.035, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths: 2.2 and 1.6 times 0.035 give stitches of 0.077 with gaps
    // of 0.056. The flat cap keeps the stitches from growing into the gaps.
    stitch.setDashPattern({2.2, 1.6});
    p.setPen(stitch);
    for (double x : {-0.3, 0.3})
        p.drawLine(QPointF(x, -1.1), QPointF(x, 1.1));
    DrawZip(p, QLineF(0.0, -1.15, 0.0, 1.15), 0.62);
}

void RedZip(QPainter& p) {
    QPen stitch(QColor(150, 16, 24), 0.035, Qt::CustomDashLine, Qt::FlatCap);
    stitch.setDashPattern({2.2, 1.6});
    p.setPen(stitch);
    // Both seams lie 0.35 from the zip, whose axis is at y = 0.05.
    for (double y : {-0.3, 0.4})
        p.drawLine(QPointF(-1.1, y), QPointF(1.1, y));
    DrawZip(p, QLineF(-1.15, 0.05, 1.15, 0.05), 0.5);
}

// The zip runs across the light, from the lower left to the upper right, so neither its bright
// teeth nor its pull meet the gloss at the upper left; it ends under the rim, before the
// sphere's edge would crowd its teeth into single pixels.
void GreyZipBlueRim(QPainter& p) {
    DrawZip(p, QLineF(-0.62, 0.62, 0.62, -0.62), 0.2);
    // Drawn after the zip to hide its ends. The ring spans radius 0.70 to 1.06, so it leaves no
    // gap at the edge; the wrap round the sphere moves its inner side out to about 0.89 on the
    // ball.
    p.setPen(QPen(QColor(40, 150, 255), 0.36));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), 0.88, 0.88);
}

void YellowGreenStripes(QPainter& p) {
    // Each period of 0.46 holds 0.17 of green and leaves 0.29 of the red base. The tilt makes the
    // stripes climb from lower left to upper right.
    DrawStripes(p, QColor(190, 230, 52), 45, 0.17, 0.46);
}

void VioletDrips(QPainter& p) {
    // Each drip is x, width and length from the edge. The last one has its drop centred at -0.42 +
    // 0.8 = 0.38 and ends at 0.47.
    DrawDrips(p, QColor(136, 56, 196), -0.42,
              {{-0.62, 0.17, 0.42}, {-0.2, 0.2, 0.78}, {0.22, 0.15, 0.48}, {0.6, 0.18, 0.8}});
}

void GreenDrips(QPainter& p) {
    // Drips flare by 0.05 on each side at the top, so the spacing must allow for it: the one at
    // 0.08 reaches 0.19 and the next starts at 0.24.
    DrawDrips(p, QColor(30, 150, 50), -0.48,
              {{-0.74, 0.11, 0.3},
               {-0.46, 0.12, 0.55},
               {-0.18, 0.1, 0.26},
               {0.08, 0.12, 0.6},
               {0.34, 0.1, 0.3},
               {0.6, 0.12, 0.52}});
}

void Chocolate(QPainter& p) {
    DrawDrips(p, QColor(96, 50, 26), -0.12,
              {{-0.52, 0.26, 0.42}, {0.04, 0.3, 0.66}, {0.56, 0.24, 0.36}});
    // Angles are in degrees. The positions all stay above the coating's edge at -0.12, so the
    // sprinkles lie on the chocolate and not on the pale base.
    const struct {
        double x, y, angle;
        QColor colour;
    } sprinkles[] = {{-0.5, -0.5, 30, {255, 120, 170}},  {-0.1, -0.68, -40, {255, 226, 70}},
                     {0.3, -0.42, 70, {90, 200, 255}},   {0.55, -0.7, 10, {255, 255, 255}},
                     {-0.72, -0.2, -20, {90, 200, 255}}, {0.05, -0.3, 15, {255, 120, 170}},
                     {0.66, -0.25, -60, {255, 226, 70}}, {-0.3, -0.86, 80, {255, 255, 255}}};
    p.setPen(Qt::NoPen);
    for (const auto& s : sprinkles) {
        // Restoring after each sprinkle keeps the moves and turns from adding up.
        p.save();
        p.translate(s.x, s.y);
        p.rotate(s.angle);
        p.setBrush(s.colour);
        p.drawRoundedRect(QRectF(-0.09, -0.03, 0.18, 0.06), 0.03, 0.03);
        p.restore();
    }
}

void RainbowSwirls(QPainter& p) {
    // The hues start at the top and run anticlockwise. The first and last stops share one colour,
    // so the circle closes without a seam.
    QConicalGradient hues(0, 0, 90);
    const QColor stops[] = {{255, 110, 190}, {255, 214, 80},  {110, 228, 130}, {80, 206, 255},
                            {120, 120, 255}, {214, 110, 255}, {255, 110, 190}};
    for (int i = 0; i < 7; ++i)
        hues.setColorAt(i / 6.0, stops[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(hues);
    p.drawRect(QRectF(-1.2, -1.2, 2.4, 2.4));
    for (int arm = 0; arm < 3; ++arm) {
        QPainterPath spiral;
        for (int i = 0; i <= 40; ++i) {
            // The three arms start 120 degrees apart at the centre, and each turns 3.6 radians,
            // about 206 degrees, on its way out to radius 1.1.
            const double t = i / 40.0, a = arm * 2 * kPi / 3 + t * 3.6;
            const QPointF q(std::cos(a) * t * 1.1, std::sin(a) * t * 1.1);
            i == 0 ? spiral.moveTo(q) : spiral.lineTo(q);
        }
        // Each arm is stroked separately, so the translucent white builds up where they meet: one
        // arm covers two thirds of the hue, three about 96 percent.
        p.setPen(QPen(QColor(255, 255, 255, 170), 0.12, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(spiral);
    }
}

void Peppermint(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(216, 28, 44));
    const int wedges = 7;
    for (int i = 0; i < wedges; ++i) {
        // A wedge fills half of its share of the circle. Both its sides are the same curve turned
        // by `span`, so red and white stay equally wide at every radius.
        const double a = i * 2 * kPi / wedges, span = kPi / wedges;
        auto at = [](double angle, double r) {
            return QPointF(std::cos(angle), std::sin(angle)) * r;
        };
        QPainterPath wedge;
        wedge.moveTo(0, 0);
        wedge.quadTo(at(a - 0.5, 0.7), at(a, 1.3));
        wedge.lineTo(at(a + span, 1.3));
        wedge.quadTo(at(a + span - 0.5, 0.7), QPointF(0, 0));
        p.drawPath(wedge);
    }
    // The hub covers the point where the wedge tips meet.
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(0, 0), 0.1, 0.1);
}

void WhiteSwirl(QPainter& p) {
    const QColor white(246, 249, 255);
    // The swirl is a chain of overlapping dots that grow outwards. Near the end they are about
    // 0.09 apart with a radius of 0.14, so they merge into a band; far fewer dots would show as
    // beads. The last one reaches about 0.96, just inside the rim.
    for (int i = 0; i < 80; ++i) {
        const double t = i / 80.0, a = -1.2 + t * 9.0;
        const double r = 0.05 + 0.78 * t;
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(QPointF(std::cos(a) * r, std::sin(a) * r), 0.04 + 0.1 * t, 0.04 + 0.1 * t);
    }
}

void Rays(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // Rays are 30 degrees apart and 0.12 radians, about 7 degrees, wide. They run to 1.3 so
        // that their straight ends fall outside the disc.
        const double a = i * 2 * kPi / rays;
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.lineTo(std::cos(a - 0.06) * 1.3, std::sin(a - 0.06) * 1.3);
        ray.lineTo(std::cos(a + 0.06) * 1.3, std::sin(a + 0.06) * 1.3);
        ray.closeSubpath();
        p.drawPath(ray);
    }
    p.drawEllipse(QPointF(0, 0), 0.16, 0.16);
}

// Comet-like streaks: a thin tail at the left swelling into a round head at the right.
void SweptStreaks(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 250, 250));
    // `thickness` is the radius of the head, so a head is twice that tall.
    const struct {
        double tailX, headX, y, thickness;
    } streaks[] = {{-0.75, 0.45, -0.42, 0.1},
                   {-0.95, 0.62, -0.08, 0.13},
                   {-0.6, 0.5, 0.26, 0.11},
                   {-0.3, 0.36, 0.56, 0.08}};
    for (const auto& s : streaks) {
        QPainterPath streak;
        streak.moveTo(s.tailX, s.y + 0.1);
        streak.quadTo((s.tailX + s.headX) / 2, s.y - s.thickness * 0.2, s.headX, s.y - s.thickness);
        // The arc starts at the top of the head, where the upper curve ends, and runs clockwise to
        // the bottom, where the lower curve takes over.
        streak.arcTo(
            QRectF(s.headX - s.thickness, s.y - s.thickness, 2 * s.thickness, 2 * s.thickness), 90,
            -180);
        streak.quadTo((s.tailX + s.headX) / 2, s.y + s.thickness * 0.9, s.tailX, s.y + 0.1);
        p.drawPath(streak);
    }
}

void FieryGlow(QPainter& p) {
    // The glow sits slightly low and right of the centre, and beyond its radius of 1.05 the last
    // colour carries on to the rim.
    QRadialGradient glow(QPointF(0.05, 0.15), 1.05);
    glow.setColorAt(0, QColor(255, 226, 110));
    glow.setColorAt(0.4, QColor(250, 160, 30));
    glow.setColorAt(0.75, QColor(222, 92, 14));
    glow.setColorAt(1, QColor(160, 36, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRectF(-1.2, -1.2, 2.4, 2.4));
}

// A flame tongue standing on `base`: centre x, height, width and how far its tip leans.
QPainterPath FlameTongue(double x, double base, double h, double w, double lean) {
    QPainterPath flame;
    flame.moveTo(x - w / 2, base);
    flame.cubicTo(x - w * 0.6, base - h * 0.4, x + lean - w * 0.3, base - h * 0.6, x + lean,
                  base - h);
    flame.cubicTo(x + lean + w * 0.05, base - h * 0.6, x + w * 0.7, base - h * 0.35, x + w / 2,
                  base);
    // The foot sags by 0.15 of the width, half the control point's offset, so the flame has a
    // rounded bottom.
    flame.quadTo(x, base + w * 0.3, x - w / 2, base);
    return flame;
}

void Flames(QPainter& p) {
    const double base = 0.78;
    // Each row is x, height, width and lean. The middle tongue stands from -0.14 to 0.30 and has
    // its tip at (0.03, -0.22).
    const double tongues[][4] = {{-0.5, 0.55, 0.34, -0.08},
                                 {-0.22, 0.85, 0.4, 0.06},
                                 {0.08, 1.0, 0.44, -0.05},
                                 {0.38, 0.75, 0.38, 0.08},
                                 {0.62, 0.5, 0.3, 0.05}};
    p.setPen(Qt::NoPen);
    for (const auto& t : tongues) {
        p.setBrush(QColor(214, 44, 12, 245));
        p.drawPath(FlameTongue(t[0], base, t[1], t[2], t[3]));
        p.setBrush(QColor(255, 236, 130, 245));
        // The core shares the foot but has half the height and lean, which keeps it inside its
        // tongue. Neighbouring tongues overlap, so each is finished before the next covers its
        // right side.
        p.drawPath(FlameTongue(t[0], base, t[1] * 0.5, t[2] * 0.4, t[3] * 0.5));
    }
}

void CurvedStripes(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(188, 230, 62), 0.15));
    p.drawLine(QPointF(0, -1.2), QPointF(0, 1.2));
    // The ellipses are taller than the disc, so only their sides show, as stripes bending round
    // the ball. With the straight line they cross the middle at 0, ±0.55 and ±1.0, the last pair
    // being cut by the rim.
    p.drawEllipse(QPointF(0, 0), 0.55, 1.25);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.4);
}

void Clouds(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 252, 255));
    const double clouds[][3] = {
        {-0.42, -0.32, 1.0}, {0.4, 0.1, 1.1}, {-0.3, 0.62, 0.9}, {0.7, -0.72, 0.8}};
    for (const auto& c : clouds) {
        // Puff offsets and radii are in units of this size. The first cloud has s = 0.2, so its
        // largest puff lies at (-0.42, -0.37) with radius 0.22.
        const double s = 0.2 * c[2];
        for (const auto& [dx, dy, r] : {std::array{-1.1, 0.2, 0.8}, std::array{0.0, -0.25, 1.1},
                                        std::array{1.1, 0.15, 0.85}, std::array{0.4, 0.3, 0.9}})
            p.drawEllipse(QPointF(c[0] + dx * s, c[1] + dy * s), r * s, r * s);
    }
}

// Leaves the emblem empty, which gives a fully transparent emblem texture, so only the surface
// shows.
BallLook Patterned(QColor base, BallPainter surface, Finish finish = Finish::Glossy) {
    return {finish, base, std::move(surface), {}};
}

} // namespace

// Sets only the indices named here and leaves the other faces alone. The base colour shows
// wherever a painter leaves gaps; the rainbow and the fiery glow cover the whole surface, so
// theirs stays hidden.
void AddPatternFaces(FaceTable& faces) {
    faces[0] = Patterned(QColor(204, 30, 38), Chequers);
    faces[1] = Patterned(QColor(56, 98, 168), Denim);
    faces[2] = Patterned(QColor(214, 36, 42), RedZip);
    faces[3] = Patterned(QColor(74, 76, 84), GreyZipBlueRim);
    faces[7] = Patterned(QColor(192, 26, 40), YellowGreenStripes);
    faces[8] = Patterned(QColor(246, 246, 250), VioletDrips);
    faces[9] = Patterned(QColor(246, 246, 250), GreenDrips);
    faces[19] = Patterned(QColor(240, 236, 248), RainbowSwirls);
    faces[23] = Patterned(QColor(252, 250, 250), Peppermint);
    faces[27] = Patterned(QColor(26, 48, 134), WhiteSwirl);
    faces[28] = Patterned(QColor(226, 70, 140), Rays);
    faces[29] = Patterned(QColor(208, 30, 34), SweptStreaks);
    // The glow wraps round the sphere while the flames go on the front as an emblem, where they
    // bend far less.
    faces[30] = {Finish::Glossy, QColor(240, 134, 20), FieryGlow, Flames};
    faces[31] = Patterned(QColor(38, 146, 62), CurvedStripes);
    faces[34] = Patterned(QColor(50, 120, 224), Clouds);
    faces[35] = Patterned(QColor(246, 246, 250), Chocolate);
}
