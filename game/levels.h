#pragma once
// The levels, in the order they are played: how many faces are dealt, how fast the clock runs, what
// a hint costs and which way the balls slide after each removed pair.

#include "game/orba_game.h"

#include <algorithm>
#include <array>

struct SLevel {
    int nFaces;
    int nTimeStep;
    int nHintPenalty;
    int nShiftMode; // 0 none, 1 up, 2 down, 3 left, 4 right
    int nPairBonus;
};

inline constexpr auto kLevels = std::to_array<SLevel>({
    {18, 7, 400, 0, 75},
    {18, 7, 400, 1, 75},
    {24, 6, 400, 0, 75},
    {24, 6, 400, 1, 75},
    {24, 6, 400, 2, 75},
    {24, 5, 400, 3, 75},
    {36, 4, 500, 1, 75},
    {36, 4, 500, 2, 75},
    {36, 4, 600, 3, 75},
    {36, 5, 700, 4, 75},
});

inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

// Every face must be dealt an even number of times, or some ball is left without a partner and
// the level can never be cleared; and there are only so many faces to draw.
constexpr bool DealsEveryFaceInPairs(const SLevel& level) {
    return level.nFaces >= 1 && level.nFaces <= kMaxFaces && kCellCount % (2 * level.nFaces) == 0;
}

static_assert(std::ranges::all_of(kLevels, DealsEveryFaceInPairs),
              "a level's face count must be at most kMaxFaces and split the board into pairs");
