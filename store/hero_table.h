#pragma once
// The table held in memory and in the entries of its profile section: the value names, the
// reading with defaults, the rank search and the insertion that moves lower entries down.

#include "platform/wnd/profile.h"
#include "store/hero_store.h"

#include <string>

inline constexpr char HERO_SECTION[] = "MyOrba";

// "HeroName<rank>" and "HeroPoint<rank>", the rank in decimal without leading zeros.
std::string HeroNameKey(int rank);
std::string HeroPointKey(int rank);

// The table the section's entries hold, with the defaults of ReadHeroTable.
HeroTable HeroTableFrom(const ProfileEntries& entries, LPCSTR defaultName);
// The first rank (1..10) whose score is not above `score`; 0 when every one is above it.
int HeroRankIn(const HeroTable& table, int score);
// `rank` when the score still belongs there (the rank above holds more, the rank itself not
// more), otherwise the rank the table gives the score now; 0 when it has none.
int HeroPlaceIn(const HeroTable& table, int rank, int score);
// Writes `entry` at `rank` (1..10) into the entries and the table's ranks rank..9 one place
// lower; the ranks above are not written.
void PutHero(ProfileEntries& entries, const HeroTable& table, int rank, const HeroEntry& entry);
