#pragma once
// The ten levels: how many faces are dealt, how fast the clock runs, what a hint costs and
// which way the balls slide after each removed pair.

#include <array>

struct SLevel {
    int nFaces;
    int nTimeStep;
    int nHintPenalty;
    int nShiftMode; // 0 none, 1 up, 2 down, 3 left, 4 right
    int nPairBonus;
};

inline constexpr int kLevelCount = 10;

inline constexpr std::array<SLevel, kLevelCount> kLevels{{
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
}};
