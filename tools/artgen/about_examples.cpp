#include "about_examples.h"

#include <vector>

#include <QPainter>

namespace {

constexpr int kCellWidth = 42;
constexpr int kCellHeight = 48;
constexpr int kBoxWidth = 146;
constexpr int kBoxHeight = 153;
constexpr int kBoxGap = 11;
constexpr int kMarginX = 10;
constexpr int kMarginY = 4;
const QColor kBoxOutline(22, 36, 84);
const QColor kPathOrange(247, 148, 29);

enum : int { kEmpty = -1 };

struct Cell {
    int column;
    int row;
};

// One diagram: a patch of faces drawn as text rows, the pair and the path between them.
struct Example {
    std::vector<std::vector<int>> faces; // [row][column], kEmpty for a gap
    Cell first;
    Cell second;
    std::vector<Cell> turns; // lanes outside the patch are row or column -1 / patch size
};

const Example kExamples[4] = {
    // Two denim zip balls in opposite corners, joined down the empty middle column.
    {{{1, kEmpty, 12}, {20, kEmpty, 5}, {7, kEmpty, 1}}, {0, 0}, {2, 2}, {{1, 0}, {1, 2}}},
    // Two framed pictures side by side: a straight line.
    {{{4, 10, 16}, {13, 13, 22}, {26, 6, 9}}, {0, 1}, {1, 1}, {}},
    // Paint brushes joined down the open left column with one turn.
    {{{15, 2, 20}, {kEmpty, 8, 11}, {kEmpty, 15, 4}}, {0, 0}, {1, 2}, {{0, 2}}},
    // Dark zip balls joined through the lane beneath the balls.
    {{{6, 10, 3}, {3, 12, kEmpty}}, {0, 1}, {2, 0}, {{0, 2}, {2, 2}}},
};

QPoint CellOrigin(const QPoint& patch, Cell cell) {
    return patch + QPoint(cell.column * kCellWidth, cell.row * kCellHeight);
}

QPointF CellCentre(const QPoint& patch, Cell cell) {
    return CellOrigin(patch, cell) + QPointF(kCellWidth / 2.0 + 0.5, kCellHeight / 2.0 + 0.5);
}

// As the game draws a ball: its sheet cell, a white frame and, for the pair, the selected
// look with the red, yellow and red rings of a hovered ball.
void DrawBall(QPainter& painter, const QPoint& at, const QImage& balls, int face, bool chosen) {
    painter.drawImage(at, balls,
                      QRect(chosen ? kCellWidth : 0, face * kCellHeight, kCellWidth, kCellHeight));
    const QColor rings[4] = {Qt::white, Qt::red, Qt::yellow, Qt::red};
    for (int k = 0; k < (chosen ? 4 : 1); ++k) {
        painter.setPen(rings[k]);
        painter.drawRect(at.x() + k, at.y() + k, kCellWidth - 2 * k, kCellHeight - 2 * k);
    }
}

bool IsPair(const Example& example, int column, int row) {
    return (column == example.first.column && row == example.first.row) ||
           (column == example.second.column && row == example.second.row);
}

void DrawPatch(QPainter& painter, const QPoint& patch, const QImage& balls,
               const Example& example) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (size_t row = 0; row < example.faces.size(); ++row) {
        for (size_t column = 0; column < example.faces[row].size(); ++column) {
            const int face = example.faces[row][column];
            if (face != kEmpty)
                DrawBall(painter, CellOrigin(patch, {int(column), int(row)}), balls, face,
                         IsPair(example, int(column), int(row)));
        }
    }
}

void DrawPath(QPainter& painter, const QPoint& patch, const Example& example) {
    QPolygonF line;
    line << CellCentre(patch, example.first);
    for (Cell turn : example.turns)
        line << CellCentre(patch, turn);
    line << CellCentre(patch, example.second);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(kPathOrange, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

void DrawBox(QPainter& painter, const QRect& box) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(kBoxOutline);
    painter.setBrush(Qt::white);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

} // namespace

void DrawExamples(QPainter& painter, const QPoint& topLeft, const QImage& balls) {
    painter.save();
    for (int i = 0; i < 4; ++i) {
        const QPoint corner =
            topLeft + QPoint((i % 2) * (kBoxWidth + kBoxGap), (i / 2) * (kBoxHeight + kBoxGap));
        DrawBox(painter, QRect(corner, QSize(kBoxWidth, kBoxHeight)));
        const QPoint patch = corner + QPoint(kMarginX, kMarginY);
        DrawPatch(painter, patch, balls, kExamples[i]);
        DrawPath(painter, patch, kExamples[i]);
    }
    painter.restore();
}
