#pragma once
// Boards drawn as text for the rules tests: nine rows of sixteen characters, '.' for an
// empty cell and a base-36 digit (0-9, a-z) for a ball of that face; spaces are ignored.

#include "game/orba_game.h"

#include <map>
#include <string>
#include <string_view>

// Replaces the faces and on-board flags of every cell; other fields keep their values.
void SetBoard(COrbaGame& game, std::string_view text);

// The board in the same notation, rows separated by newlines.
std::string BoardText(const COrbaGame& game);

// How many balls on the board show each face.
std::map<int, int> FaceCounts(const COrbaGame& game);
