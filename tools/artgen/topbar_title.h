#pragma once
// The title art at the left end of the top bar: the game's name in sticker lettering with a
// bow, balloons and snowflakes on a pale lavender ground.

#include <QPainterPath>

class QPainter;

// The title art's outline: the left edge up to the curve that sweeps from x 380 on row 0
// to x 319 on row 34.
QPainterPath TitleArea();

// Paints the title art over the whole 400 x 35 pixels that TitleArea() lies in; the caller
// cuts it to that outline.
void DrawTitleArt(QPainter& painter);
