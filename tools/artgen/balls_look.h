#pragma once
// How one ball face looks: the finish of the sphere and the pictures painted on it.

#include <functional>

#include <QColor>
#include <QPainter>

enum class Finish {
    Glossy, // lacquered: diffuse shading, a bright gloss window, light bouncing up from below
    Glass,  // translucent: dark rim, light gathering opposite the light, marks inside the glass
    Metal,  // mirror-like: a sky and horizon reflected in the surface
};

// Painters draw in ball coordinates: the ball's face is the unit disc, x right, y down.
using BallPainter = std::function<void(QPainter&)>;

struct BallLook {
    Finish finish = Finish::Glossy;
    QColor base;         // colour of the body
    BallPainter surface; // wrapped all round the sphere (patterns), over the base colour
    BallPainter emblem;  // on the front, barely bent (signs, pictures, marks inside glass)
};

// The one weight of every line in the emblems and the marks inside the glass: two pixels of
// the ball at board size.
constexpr double kStroke = 0.1;

// Where an emblem's edge or line at x (or y) in ball coordinates is to be drawn so that, on
// the ball at board size, it falls on the nearest pixel edge instead of smearing over two.
double SnapX(double x);
double SnapY(double y);

// The look of face 0..35 as listed in the face table of the ball sheet.
BallLook FaceLook(int face);
