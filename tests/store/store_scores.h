#pragma once
// The scores the two players of the process tests confirm: distinct between the players
// (one has the even scores, the other the odd ones) and between entries, in a scattered
// order so that some qualify and some do not.

inline int PlayerScore(int i, int parity) {
    return 2 * ((i * 7919) % 10007) + parity + 1;
}
