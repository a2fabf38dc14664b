#pragma once
// The four example diagrams of the About picture: small patches of the board, each with one
// joinable pair highlighted and the path that joins them.

#include <QImage>
#include <QPoint>

class QPainter;

// Paints the four diagrams, two rows of two, into the box grid starting at `topLeft`;
// `balls` is the ball sheet, whose cells are copied one to one.
void DrawExamples(QPainter& painter, const QPoint& topLeft, const QImage& balls);
