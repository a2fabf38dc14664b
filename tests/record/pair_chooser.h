#pragma once
// A player for tests that must reach a reshuffle: it picks a joinable pair on a copy of the
// board, so the game's own path members stay as the game left them, and prefers a pair
// after whose removal and slide no move is left; else it takes the first in scan order.

#include "game/orba_game.h"

#include <cstdint>
#include <optional>

struct SChosenPair {
    int first = -1;
    int second = -1;
    // Removing the pair leaves a board without a move, so the rules reshuffle it.
    bool deadensBoard = false;
};

// A pair to click next on `game`; none when no pair can be joined.
std::optional<SChosenPair> ChoosePair(const COrbaGame& game);

// The first second from `from` on, within `tries`, whose deal of level 1 played pair by pair
// with ChoosePair reaches a board without a move, which the rules then reshuffle.
std::optional<std::int64_t> SecondThatLeadsToAReshuffle(std::int64_t from, int tries);
