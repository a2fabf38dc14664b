// Faces that carry a sign or a small picture on their front.

#include "balls_faces.h"
#include "balls_motifs.h"

#include <cmath>

#include <QLinearGradient>
#include <QRadialGradient>

namespace {

constexpr double kPi = 3.14159265358979323846;

QPen RoundPen(const QColor& colour, double width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The hands point to about nine minutes past ten. The red hub comes last, so that it hides the
// place where they meet.
void ClockDial(QPainter& p) {
    const QPointF c(0, 0.06);
    p.setPen(QPen(QColor(64, 34, 104), kStroke));
    p.setBrush(QColor(252, 248, 230));
    p.drawEllipse(c, 0.58, 0.58);
    // Only the quarter marks: twelve two-pixel ticks would run together into a ring.
    p.setPen(QPen(QColor(60, 40, 90), kStroke, Qt::SolidLine, Qt::FlatCap));
    for (int h = 0; h < 4; ++h) {
        // Steps of a quarter turn; y grows downwards, so h = 1 gives (0, 1), the mark at the
        // bottom. The flat caps end each tick at exactly 0.36 and 0.5, inside the dial's radius of
        // 0.58.
        const QPointF dir(std::cos(h * kPi / 2), std::sin(h * kPi / 2));
        p.drawLine(c + dir * 0.36, c + dir * 0.5);
    }
    p.setPen(RoundPen(QColor(40, 28, 60), kStroke));
    p.drawLine(c, c + QPointF(-0.22, -0.13));
    p.drawLine(c, c + QPointF(0.3, -0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 50));
    p.drawEllipse(c, 0.06, 0.06);
}

void AppWindow(QPainter& p) {
    // The title bar and the dots are placed from frame.left() and frame.top(), so they follow
    // whatever position the snapping returns.
    const QRectF frame(QPointF(SnapX(-0.54), SnapY(-0.38)), QPointF(SnapX(0.58), SnapY(0.52)));
    p.setPen(QPen(QColor(50, 62, 86), kStroke));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(frame, 0.08, 0.08);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 60, 150));
    QPainterPath title;
    title.addRoundedRect(QRectF(frame.left(), frame.top(), frame.width(), 0.26), 0.08, 0.08);
    title.addRect(QRectF(frame.left(), frame.top() + 0.13, frame.width(), 0.13));
    p.drawPath(title.simplified());
    const QColor dots[] = {{240, 62, 52}, {250, 204, 40}, {62, 196, 72}};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(dots[i]);
        // Centred at half the title bar's height of 0.26. The dots sit 0.17 apart with a radius of
        // 0.072, which leaves gaps of 0.026 between them.
        p.drawEllipse(QPointF(frame.left() + 0.16 + 0.17 * i, frame.top() + 0.13), 0.072, 0.072);
    }
    p.setPen(QPen(QColor(150, 164, 188), kStroke, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 2; ++i) {
        const double y = SnapY(0.12 + 0.2 * i);
        p.drawLine(QPointF(-0.38, y), QPointF(0.36 - 0.22 * i, y));
    }
}

// The scale set here stays on the painter on return, so anything drawn next with the same painter
// is enlarged too, unless the caller restores its state.
void LightBulb(QPainter& p) {
    p.scale(1.15, 1.15);
    // Drawn a little larger than the coordinates say; the lines keep the common weight.
    const double line = kStroke / 1.15;
    p.setPen(RoundPen(QColor(70, 190, 60), line));
    for (int i = 0; i < 7; ++i) {
        // The seven rays run from 1.05 pi to 1.95 pi over the top; i = 3 gives 1.5 pi, straight
        // up. They start at 0.47, clear of the glass, whose radius is 0.4.
        const double a = kPi * (1.05 + i * 0.15);
        p.drawLine(QPointF(0, -0.14) + QPointF(std::cos(a), std::sin(a)) * 0.47,
                   QPointF(0, -0.14) + QPointF(std::cos(a), std::sin(a)) * 0.62);
    }
    QPainterPath glass;
    glass.moveTo(-0.15, 0.26);
    glass.cubicTo(-0.18, 0.1, -0.4, 0.02, -0.4, -0.16);
    // The curve before ends at (-0.4, -0.16), which is also where the arc starts at 180 degrees,
    // so no connecting line appears. The sweep of -180 goes clockwise over the top to (0.4,
    // -0.16).
    glass.arcTo(QRectF(-0.4, -0.56, 0.8, 0.8), 180, -180);
    glass.cubicTo(0.4, 0.02, 0.18, 0.1, 0.15, 0.26);
    glass.closeSubpath();
    QRadialGradient lit(QPointF(-0.08, -0.24), 0.5);
    lit.setColorAt(0, QColor(240, 255, 150));
    lit.setColorAt(1, QColor(60, 190, 40));
    p.setPen(QPen(QColor(24, 110, 30), line));
    p.setBrush(lit);
    p.drawPath(glass);
    p.setPen(RoundPen(QColor(255, 250, 200), line));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{-0.1, 0.2},
                              {-0.1, -0.1},
                              {-0.05, -0.2},
                              {0.0, -0.1},
                              {0.05, -0.2},
                              {0.1, -0.1},
                              {0.1, 0.2}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 154, 166));
    // Starts at 0.25, just above the glass's lower edge at 0.26, so the overlap leaves no gap. The
    // tip below overlaps this base in the same way, 0.49 against 0.5.
    p.drawRoundedRect(QRectF(-0.16, 0.25, 0.32, 0.25), 0.04, 0.04);
    p.setPen(QPen(QColor(200, 204, 214), line, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-0.16, 0.36), QPointF(0.16, 0.36));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 66));
    p.drawRoundedRect(QRectF(-0.08, 0.49, 0.16, 0.08), 0.03, 0.03);
}

void FramedMap(QPainter& p) {
    // The pen is centred on this edge, so half its 0.12 lies inside: the visible picture runs from
    // -0.4 to 0.4 across and from -0.28 to 0.34 down. The land shapes are drawn after the frame
    // and would paint over it if moved further out.
    const QRectF canvas(-0.46, -0.34, 0.92, 0.74);
    p.setPen(QPen(QColor(232, 188, 72), 0.12, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(78, 156, 214));
    p.drawRect(canvas);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 178, 74));
    p.drawPolygon(QPolygonF(
        {{-0.4, -0.28}, {-0.1, -0.3}, {0.0, -0.12}, {-0.16, 0.06}, {-0.34, 0.0}, {-0.4, 0.1}}));
    p.setBrush(QColor(226, 196, 112));
    p.drawPolygon(QPolygonF({{0.06, 0.1}, {0.3, -0.06}, {0.4, 0.12}, {0.36, 0.34}, {0.1, 0.32}}));
    p.setBrush(QColor(200, 80, 60));
    p.drawEllipse(QPointF(0.24, -0.2), 0.07, 0.05);
    QPen route(QColor(220, 40, 40), kStroke, Qt::DotLine, Qt::RoundCap);
    p.setPen(route);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{-0.22, -0.12}, {-0.02, 0.1}, {0.2, 0.16}}));
}

// The head and the thick round-capped strokes share one opaque colour, so their overlaps merge
// into a single silhouette. Both arms start at (0.02, -0.22) on the body and both legs at its
// lower end, (-0.03, 0.1); these joints repeat in several lines and have to move together.
void WalkingFigure(QPainter& p) {
    const QColor ink(22, 20, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(0.06, -0.46), 0.12, 0.12);
    p.setPen(RoundPen(ink, 0.16));
    p.drawLine(QPointF(0.03, -0.27), QPointF(-0.03, 0.1));
    p.setPen(RoundPen(ink, 0.11));
    p.drawPolyline(QPolygonF({{0.02, -0.22}, {-0.16, -0.06}, {-0.26, 0.08}}));
    p.drawPolyline(QPolygonF({{0.02, -0.22}, {0.2, -0.08}, {0.32, 0.02}}));
    p.setPen(RoundPen(ink, 0.13));
    p.drawPolyline(QPolygonF({{-0.03, 0.1}, {-0.18, 0.32}, {-0.32, 0.52}}));
    p.drawPolyline(QPolygonF({{-0.03, 0.1}, {0.1, 0.3}, {0.14, 0.54}}));
}

// Drawn lower and to the right of the centre, clear of the gloss at the upper left.
void PaintBrush(QPainter& p) {
    p.translate(0.08, 0.1);
    p.scale(0.92, 0.92);
    QPainterPath swoosh;
    swoosh.moveTo(-0.62, 0.42);
    swoosh.cubicTo(-0.3, 0.7, 0.3, 0.62, 0.62, 0.22);
    p.setPen(RoundPen(QColor(36, 96, 226), 0.13));
    p.setBrush(Qt::NoBrush);
    p.drawPath(swoosh);
    p.setPen(RoundPen(QColor(150, 44, 30), 0.15));
    p.drawLine(QPointF(-0.5, 0.36), QPointF(0.04, -0.14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 218, 228));
    p.save();
    // From here the origin lies near the handle's upper end and x runs along the brush, up and to
    // the right, so the metal band and the bristles can be drawn as if lying flat. The band ends
    // at x 0.1, where the bristles begin.
    p.translate(0.1, -0.2);
    p.rotate(-45);
    p.drawRect(QRectF(-0.1, -0.11, 0.2, 0.22));
    QPainterPath bristles;
    bristles.moveTo(0.1, -0.12);
    bristles.cubicTo(0.3, -0.14, 0.42, -0.04, 0.52, 0.0);
    bristles.cubicTo(0.42, 0.04, 0.3, 0.14, 0.1, 0.12);
    bristles.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 30));
    p.drawPath(bristles);
    // The same blue as the swoosh, so that the bristles seem dipped in its paint; change both
    // together.
    p.setBrush(QColor(36, 96, 226));
    p.drawEllipse(QPointF(0.42, 0.0), 0.11, 0.06);
    p.restore();
}

// One open line, from the inner curl outwards, up to the loop, then down the stem into the hook.
// TrebleClef strokes it without a brush, because a fill would close the path with a straight edge
// back to its start.
QPainterPath ClefPath() {
    QPainterPath clef;
    clef.moveTo(0.05, 0.2);
    clef.cubicTo(-0.1, 0.2, -0.1, 0.02, 0.04, 0.0);
    clef.cubicTo(0.24, -0.02, 0.28, 0.3, 0.04, 0.34);
    clef.cubicTo(-0.26, 0.36, -0.3, 0.0, -0.1, -0.16);
    clef.cubicTo(0.06, -0.3, 0.18, -0.46, 0.1, -0.6);
    clef.cubicTo(0.04, -0.7, -0.1, -0.6, -0.06, -0.38);
    clef.lineTo(0.1, 0.52);
    clef.cubicTo(0.12, 0.66, -0.04, 0.7, -0.12, 0.62);
    return clef;
}

void TrebleClef(QPainter& p) {
    p.setPen(RoundPen(QColor(255, 255, 255), kStroke));
    p.setBrush(Qt::NoBrush);
    p.drawPath(ClefPath());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    // With a radius of 0.075 the dot covers the end of the hook at (-0.12, 0.62), about 0.063 from
    // its centre.
    p.drawEllipse(QPointF(-0.1, 0.56), 0.075, 0.075);
}

// The layers go from back to front: hair, face, fringe, features. The fringe has to follow the
// face, whose top reaches -0.3, or the skin would cover it.
void WomansFace(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(66, 34, 22));
    QPainterPath hair;
    hair.moveTo(-0.3, 0.5);
    hair.cubicTo(-0.56, 0.3, -0.52, -0.5, 0, -0.5);
    hair.cubicTo(0.52, -0.5, 0.56, 0.3, 0.3, 0.5);
    hair.quadTo(0, 0.56, -0.3, 0.5);
    p.drawPath(hair);
    p.setBrush(QColor(250, 216, 186));
    p.drawEllipse(QPointF(0, 0.04), 0.27, 0.34);
    p.setBrush(QColor(66, 34, 22));
    QPainterPath fringe;
    fringe.moveTo(-0.3, -0.02);
    fringe.cubicTo(-0.26, -0.34, 0.2, -0.4, 0.3, -0.06);
    fringe.cubicTo(0.1, -0.2, -0.1, -0.16, -0.3, -0.02);
    p.drawPath(fringe);
    p.setBrush(QColor(40, 30, 40));
    for (double x : {-0.11, 0.11})
        p.drawEllipse(QPointF(x, 0.02), 0.045, 0.035);
    // The alpha of 140 lets the skin show through the cheeks.
    p.setBrush(QColor(240, 140, 140, 140));
    for (double x : {-0.15, 0.15})
        p.drawEllipse(QPointF(x, 0.14), 0.06, 0.04);
    p.setBrush(QColor(212, 34, 58));
    p.drawEllipse(QPointF(0, 0.22), 0.09, 0.04);
}

// The red cog comes second, so it lies over the blue one wherever the two overlap.
void TwoCogs(QPainter& p) {
    DrawCog(p, QPointF(-0.2, -0.14), 0.44, 10, 0.0, QColor(40, 112, 226));
    DrawCog(p, QPointF(0.34, 0.36), 0.3, 8, 0.2, QColor(226, 50, 50));
}

void OneCog(QPainter& p) {
    DrawCog(p, QPointF(0, 0.04), 0.6, 12, 0.13, QColor(40, 112, 226));
}

void DownArrow(QPainter& p) {
    // The level and upright edges go through the snap functions, while the wing tips and the point
    // of the head keep plain coordinates. Both sides use the one shoulder value, so the head's
    // upper edge stays level.
    const double left = SnapX(-0.15), right = SnapX(0.15), shoulder = SnapY(0.04);
    QPainterPath arrow;
    arrow.moveTo(left, SnapY(-0.56));
    arrow.lineTo(right, SnapY(-0.56));
    arrow.lineTo(right, shoulder);
    arrow.lineTo(0.4, shoulder);
    arrow.lineTo(0, 0.56);
    arrow.lineTo(-0.4, shoulder);
    arrow.lineTo(left, shoulder);
    arrow.closeSubpath();
    QLinearGradient fill(0, -0.56, 0, 0.56);
    fill.setColorAt(0, QColor(255, 170, 60));
    fill.setColorAt(1, QColor(240, 106, 10));
    p.setPen(QPen(QColor(160, 64, 8), kStroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(arrow);
}

// Pairs a base colour with the function that paints the front. The third field of BallLook stays
// empty, and the finish is glossy unless the caller names another, as the arrow does with Metal.
BallLook Emblem(QColor base, BallPainter emblem, Finish finish = Finish::Glossy) {
    return {finish, base, {}, std::move(emblem)};
}

} // namespace

// The index is the face's row in the ball sheet: 5 lies at y 5 * 48 = 240. These indices must
// differ from those in AddGlassFaces, which runs later and would overwrite them, and the three
// groups together must fill 0 to 35, or FaceLook throws. The About picture's examples also pick
// faces by number, such as 13 and 15 for two of their pairs.
void AddEmblemFaces(FaceTable& faces) {
    faces[5] = Emblem(QColor(120, 62, 184), ClockDial);
    faces[11] = Emblem(QColor(246, 246, 250), AppWindow);
    faces[12] = Emblem(QColor(246, 246, 250), LightBulb);
    faces[13] = Emblem(QColor(108, 48, 162), FramedMap);
    faces[14] = Emblem(QColor(248, 164, 22), WalkingFigure);
    faces[15] = Emblem(QColor(240, 212, 128), PaintBrush);
    faces[16] = Emblem(QColor(84, 60, 196), TrebleClef);
    faces[21] = Emblem(QColor(196, 104, 58), WomansFace);
    faces[25] = Emblem(QColor(246, 246, 250), TwoCogs);
    faces[26] = Emblem(QColor(246, 246, 250), OneCog);
    faces[32] = Emblem(QColor(206, 210, 218), DownArrow, Finish::Metal);
}
