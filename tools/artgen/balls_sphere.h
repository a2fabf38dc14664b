#pragma once
// Renders one glossy sphere with its face into a ball cell, supersampled for smooth edges.

#include "balls_look.h"

#include <QImage>
#include <QPointF>

struct SphereGeometry {
    QPointF centre; // in cell pixels
    double radiusX; // a quarter pixel wider than high, so the ball fills x 1..41 and y 4..43
    double radiusY;
};

// The ball of every cell of the sheet: it fills x 1..41 and y 4..43 of its 42 x 48 cell.
constexpr SphereGeometry kBallGeometry{{21.2, 24.0}, 20.25, 20.0};

// The ball alone, premultiplied ARGB, `cellSize` large; transparent outside the sphere.
QImage RenderSphere(const BallLook& look, const SphereGeometry& geometry, QSize cellSize);

// The soft contact shadow under a ball in `tone`, `cellSize` large; it fades out before the
// cell's bottom row and side columns.
QImage RenderShadow(const SphereGeometry& geometry, QSize cellSize, const QColor& tone);
