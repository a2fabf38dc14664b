#pragma once
// Reusable motifs of the ball faces, drawn in ball coordinates (unit disc, y down).

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

// A closed metal zip along `line`: dark tape, interlocking teeth and a pull tab at `tabAt`
// (0 = start of the line, 1 = its end).
void DrawZip(QPainter& p, const QLineF& line, double tabAt);

// Paint running down from the top: a wavy band above `edge` and drips of the given
// x positions, widths and lengths below it, each ending in a round drop.
struct Drip {
    double x, width, length;
};
void DrawDrips(QPainter& p, const QColor& paint, double edge, std::initializer_list<Drip> drips);

// A cog wheel with `teeth` teeth around `centre`, its axle hole showing what is behind.
QPainterPath CogPath(QPointF centre, double radius, int teeth, double angle);
void DrawCog(QPainter& p, QPointF centre, double radius, int teeth, double angle,
             const QColor& colour);

// Parallel stripes of `width` every `period`, tilted by `degrees`, over the whole disc.
void DrawStripes(QPainter& p, const QColor& colour, double degrees, double width, double period);

// A five-, four- or n-pointed star sparkle.
QPainterPath StarPath(QPointF centre, double outer, double inner, int points, double angle);
