/*
 * Paints the title art in layers from back to front and supplies the outline it is cut to. The
 * ground comes first, then snowflakes and balloons, then the lettering, and last the bow, so later
 * layers cover earlier ones. Positions are fixed pixels in an area 400 wide and 35 high. The
 * helpers change the painter's pen and brush freely, so each shape sets what it needs, and the
 * outermost save and restore give the caller its painter back unchanged.
 */
#include "topbar_title.h"

#include "fonts.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

namespace {

const QColor kLavender(234, 230, 250);
const QColor kLetterOutline(40, 92, 196);
const QColor kBowPink(244, 120, 170);
constexpr double kTitleBottom = 35;

void DrawGround(QPainter& painter) {
    painter.fillRect(QRectF(0, 0, 400, kTitleBottom), kLavender);
    // A softer band of light along the bottom keeps the lettering clear of the rule below.
    QLinearGradient glow(0, 20, 0, kTitleBottom);
    // The same colour as the ground but fully transparent, so the glow starts without a visible
    // seam at row 20.
    glow.setColorAt(0, QColor(234, 230, 250, 0));
    glow.setColorAt(1, QColor(248, 246, 255));
    painter.fillRect(QRectF(0, 20, 400, kTitleBottom - 20), glow);
}

void DrawFlakeArms(QPainter& painter, double radius);

void DrawSnowflake(QPainter& painter, QPointF centre, double radius) {
    painter.save();
    painter.translate(centre);
    // The flake is drawn twice: the white pass, 1.0 wide, leaves a rim of 0.6 of this wider stroke
    // on either side, which makes it show on the pale ground.
    painter.setPen(QPen(QColor(176, 186, 236), 2.2, Qt::SolidLine, Qt::RoundCap));
    DrawFlakeArms(painter, radius);
    painter.setPen(QPen(QColor(255, 255, 255), 1.0, Qt::SolidLine, Qt::RoundCap));
    DrawFlakeArms(painter, radius);
    painter.restore();
}

// Expects the origin at the flake's centre. Six turns of 60 degrees bring the painter back to its
// starting angle, so a second call covers the same lines.
void DrawFlakeArms(QPainter& painter, double radius) {
    for (int arm = 0; arm < 6; ++arm) {
        painter.drawLine(QPointF(0, 0), QPointF(0, -radius));
        painter.drawLine(QPointF(0, -radius * 0.55), QPointF(radius * 0.3, -radius * 0.8));
        painter.drawLine(QPointF(0, -radius * 0.55), QPointF(-radius * 0.3, -radius * 0.8));
        painter.rotate(60);
    }
}

void DrawBalloon(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
    // The lowest point of the balloon, whose half height is 1.15 times its radius. For radius 8 at
    // y 12 this is y 21.2, and the string ends at 37.2, beyond the bottom of the art.
    const QPointF knot(centre.x(), centre.y() + radius * 1.15);
    painter.setPen(QPen(QColor(150, 140, 190), 0.8));
    QPainterPath string(knot);
    string.cubicTo(knot + QPointF(-3, 5), knot + QPointF(3, 9), knot + QPointF(-1, 16));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(string);
    QRadialGradient shade(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.4);
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(0.55, colour);
    shade.setColorAt(1, colour.darker(135));
    painter.setPen(QPen(colour.darker(150), 0.8));
    painter.setBrush(shade);
    painter.drawEllipse(
        QRectF(centre.x() - radius, centre.y() - radius * 1.15, 2 * radius, 2.3 * radius));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.darker(130));
    painter.drawPolygon(QPolygonF({knot, knot + QPointF(-2, 3), knot + QPointF(2, 3)}));
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(centre + QPointF(-radius * 0.4, -radius * 0.55), radius * 0.22,
                        radius * 0.35);
}

QPainterPath Lettering() {
    QFont font = ArtFont(38, QFont::Black);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    QPainterPath path;
    path.addText(QPointF(0, 0), font, QStringLiteral("Vellora"));
    const QRectF box = path.boundingRect();
    QTransform fit;
    fit.translate(84, 4);
    // The transform applies to points in reverse order of these calls: the box moves to the
    // origin, its height is scaled to 26, then it moves to (84, 4). The letters thus span y 4 to
    // 30 whatever the font's own height, while their width stays as the font gives it.
    fit.scale(1.0, 26.0 / box.height());
    fit.translate(-box.left(), -box.top());
    return fit.map(path);
}

// Strokes are centred on the outline and the final fill hides their inner halves. What remains
// outside the letters is 1.5 pixels of blue, then 2 of white, with the shadow showing at the lower
// right.
void DrawLettering(QPainter& painter) {
    const QPainterPath letters = Lettering();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(120, 110, 180, 90), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(letters.translated(1.5, 1.5));
    painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(letters);
    painter.setPen(QPen(kLetterOutline, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(letters);
    QLinearGradient fill(0, 4, 0, 30);
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, QColor(226, 236, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(letters);
}

// `side` is -1 for the left half and 1 for the right, which mirrors the shape. The outline pen is
// the one DrawBow has set.
void DrawBowLoop(QPainter& painter, QPointF knot, double side) {
    QPainterPath loop(knot);
    loop.cubicTo(knot + QPointF(side * 14, -13), knot + QPointF(side * 18, 4), knot);
    QLinearGradient shade(knot, knot + QPointF(side * 12, -4));
    shade.setColorAt(0, kBowPink.darker(115));
    shade.setColorAt(1, kBowPink.lighter(125));
    painter.setBrush(shade);
    painter.drawPath(loop);
    QPainterPath tail(knot);
    tail.lineTo(knot + QPointF(side * 8, 13));
    tail.lineTo(knot + QPointF(side * 3, 12));
    tail.closeSubpath();
    painter.drawPath(tail);
}

// The bow sits just left of the first letter's top, like a ribbon on a present, without
// covering the letter.
void DrawBow(QPainter& painter, QPointF knot) {
    painter.save();
    painter.translate(knot);
    painter.scale(0.8, 0.8);
    // The painter's origin now lies on the knot, so the scaling shrinks the bow around it without
    // shifting it.
    knot = QPointF(0, 0);
    painter.setPen(QPen(kBowPink.darker(150), 0.8));
    DrawBowLoop(painter, knot, -1);
    DrawBowLoop(painter, knot, 1);
    painter.setBrush(kBowPink.darker(110));
    painter.drawEllipse(knot, 3.2, 3.0);
    painter.restore();
}

void DrawDecorations(QPainter& painter) {
    // Sizes pair with positions by index; a new flake needs an entry in both arrays and a higher
    // loop bound.
    const QPointF flakes[] = {{10, 7}, {68, 27}, {281, 9}, {252, 25}, {364, 6}, {232, 8}};
    const double flakeSizes[] = {5, 4.5, 5.5, 4.5, 4, 3.5};
    for (int i = 0; i < 6; ++i)
        DrawSnowflake(painter, flakes[i], flakeSizes[i]);
    DrawBalloon(painter, {30, 12}, 8, QColor(245, 120, 170));
    DrawBalloon(painter, {50, 16}, 7, QColor(250, 214, 60));
    DrawBalloon(painter, {16, 22}, 6, QColor(110, 204, 90));
    DrawBalloon(painter, {306, 17}, 6, QColor(110, 204, 90));
    DrawBalloon(painter, {343, 16}, 6.5, QColor(250, 214, 60));
    DrawBalloon(painter, {324, 11}, 7.5, QColor(245, 120, 170));
}

} // namespace

QPainterPath TitleArea() {
    QPainterPath area(QPointF(0, 0));
    area.lineTo(380, 0);
    // DrawTitleAndBand strokes nearly the same curve, about 0.6 to the right, so the two must be
    // changed together.
    area.cubicTo(QPointF(372, 18), QPointF(345, 31), QPointF(319, kTitleBottom));
    area.lineTo(0, kTitleBottom);
    area.closeSubpath();
    return area;
}

void DrawTitleArt(QPainter& painter) {
    painter.save();
    DrawGround(painter);
    DrawDecorations(painter);
    DrawLettering(painter);
    // The right loop reaches about x 79, just short of the lettering's white rim at 80.5.
    DrawBow(painter, {69, 7});
    painter.restore();
}
