#pragma once
// The pieces of the centre logo: glossy drops and the little figure they circle.

#include <QPointF>

class QPainter;

// A glossy blue drop whose round head of `radius` sits at `centre`, its tail pointing at
// `tailAngle` degrees (0 = right, 90 = down), with a soft shadow below it.
void DrawDrop(QPainter& painter, const QPointF& centre, double radius, double tailAngle);

// The translucent blue figure holding a silver ball on a string, standing on `feet`.
void DrawFigure(QPainter& painter, const QPointF& feet);
