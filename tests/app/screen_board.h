#pragma once
// The board as a player sees it on the screen: each cell's face read from a screenshot
// against the ball sheet, and the pair a hint would show for it.

#include "game/orba_game.h"

#include <array>
#include <utility>

#include <QImage>
#include <QPoint>

using Board = std::array<int, kCellCount>; // the face in each cell, -1 for none

// The faces the screenshot shows in the client area whose top-left corner is at `client`.
Board ReadBoard(const QImage& shot, QPoint client, const QImage& sheet);
int CountBalls(const Board& board);
// A pair the rules would join on that board, as cells; {-1, -1} when it has none.
std::pair<int, int> JoinablePair(const Board& board);
// The centre of a cell in client pixels.
QPoint CellCentreOnScreen(int cell);
