/*
 * Converts between a profile section's entries and a table whose slot 0 is rank 1, touching no
 * file. HeroTableFrom copies the values out, so PutHero can overwrite entries while still reading
 * the old ones from the table.
 */
#include "store/hero_table.h"

std::string HeroNameKey(int rank) {
    return "HeroName" + std::to_string(rank);
}

std::string HeroPointKey(int rank) {
    return "HeroPoint" + std::to_string(rank);
}

HeroTable HeroTableFrom(const ProfileEntries& entries, LPCSTR defaultName) {
    HeroTable table;
    for (int rank = 1; rank <= HERO_RANKS; ++rank) {
        HeroEntry& entry = table[rank - 1];
        const auto name = entries.find(HeroNameKey(rank));
        entry.name = name != entries.end() ? name->second : (defaultName ? defaultName : "");
        const auto point = entries.find(HeroPointKey(rank));
        entry.point = point != entries.end() ? ProfileNumber(point->second, 0) : 0;
    }
    return table;
}

int HeroRankIn(const HeroTable& table, int score) {
    for (int rank = 1; rank <= HERO_RANKS; ++rank) {
        if (table[rank - 1].point <= score)
            return rank;
    }
    return 0;
}

int HeroPlaceIn(const HeroTable& table, int rank, int score) {
    const bool inRange = rank >= 1 && rank <= HERO_RANKS;
    // Rank 1 is tested first because it has no slot above it. For score 700 and rank 2, scores
    // 900, 700, 500 keep 2; once an 800 has come in, 900, 800, 700 give 3.
    if (inRange && (rank == 1 || table[rank - 2].point > score) && table[rank - 1].point <= score)
        return rank;
    return HeroRankIn(table, score);
}

void PutHero(ProfileEntries& entries, const HeroTable& table, int rank, const HeroEntry& entry) {
    // From the bottom up, as the values were always written.
    for (int i = HERO_RANKS; i > rank; --i) {
        // Slot i - 2 holds rank i - 1: inserting at 9 copies the old ninth to 10, and inserting at
        // 10 skips the loop.
        entries[HeroNameKey(i)] = table[i - 2].name;
        entries[HeroPointKey(i)] = std::to_string(table[i - 2].point);
    }
    entries[HeroNameKey(rank)] = entry.name;
    entries[HeroPointKey(rank)] = std::to_string(entry.point);
}
