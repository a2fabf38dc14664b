#pragma once
// Where the arrow keys take the hover frame: from one ball to the nearest ball in a direction.

#include "game/orba_game.h"

#include <array>

enum class EBoardDirection { Left, Right, Up, Down };

// The ball an arrow in `direction` reaches from cell `from`, or -1 when there is none.
// Candidates are the balls on the board strictly beyond `from` in that direction (for Right:
// in a greater column, any row). The nearest is the one fewest lines away across the
// direction (rows for Left and Right, columns for Up and Down), then fewest steps along it,
// then the one above (for Left and Right) or to the left (for Up and Down). So the frame keeps
// to its own row or column, skipping empty cells, as long as a ball lies ahead there. With no
// ball hovered yet (`from` = -1) any direction reaches the first ball in reading order.
int NearestBallInDirection(const std::array<CBall, kCellCount>& balls, int from,
                           EBoardDirection direction);
