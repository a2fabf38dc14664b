#pragma once
// Where the arrow keys take the hover frame: from one ball to the nearest ball in a direction.

#include "game/orba_game.h"

#include <array>

enum class EBoardDirection { Left, Right, Up, Down };

// The ball an arrow in `direction` reaches from cell `from`, or -1 when there is none.
// Candidates are the balls on the board strictly beyond `from` in that direction (for Right:
// in a greater column, any row; for Down: in a lower row, any column). Left and Right keep to
// the row: the nearest is the candidate fewest rows away, then fewest columns, so the frame
// walks the row over empty cells and leaves it only past its last ball. Up and Down go row by
// row: the nearest is the candidate in the nearest row, then the fewest columns away. Ties go
// to the ball above, or to the left. So every ball can be reached from every other: Up and
// Down visit every row that holds a ball, Left and Right every ball of a row. With no ball
// hovered yet (`from` = -1) any direction reaches the first ball in reading order.
int NearestBallInDirection(const std::array<CBall, kCellCount>& balls, int from,
                           EBoardDirection direction);
