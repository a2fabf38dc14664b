#pragma once
// The high-score table: ranks 1 (the best) to 10, each a player name "HeroName<rank>" and a
// score "HeroPoint<rank>" in the profile section "MyOrba" of the application's store. Nothing
// is kept in memory: every call reads the store afresh.

#include "base/types.h"

#include <array>
#include <string>

class ProfileStore;
struct ProfileFailure;

inline constexpr int HERO_RANKS = 10;

struct HeroEntry {
    std::string name;
    int point = 0;
    friend bool operator==(const HeroEntry&, const HeroEntry&) = default;
};
using HeroTable = std::array<HeroEntry, HERO_RANKS>;

// The whole table as `store` holds it, read in one go: a missing name reads as `defaultName`
// (an empty one stays empty), a missing score or one that is not a 32-bit number as 0. Any
// file contents are accepted.
HeroTable ReadHeroTable(const ProfileStore& store, LPCSTR defaultName);

// The operations over the application object's store; without an application object every
// name reads as the default and every score as 0, and nothing is written. A store that cannot
// be read (a FIFO or a device in its place, a file without read permission) reads as empty,
// and says so once in one line on standard error, "<program>: the high scores cannot be read:
// <file>: <reason>".

// The whole table, read from the store in one go, as ReadHeroTable above reads it.
HeroTable ReadHeroTable(LPCSTR defaultName);
// The name at `rank`, or `defaultName` when it is missing.
std::string ReadHeroName(int rank, LPCSTR defaultName);
// The score at `rank`, or 0 when it is missing or not a number.
int ReadHeroPoint(int rank);
// TRUE when `score` is strictly above the tenth stored score.
BOOL IsHighScore(int score);
// The first rank whose stored score is not above `score` (ties go to the newcomer); 0 when
// there is none, because the table changed since the score qualified.
int FindHeroRank(int score);
// Stores the entry at `rank`, moving ranks rank..9 down one place (the tenth drops out; a
// missing name below is written as `defaultName`, a missing score as 0). All its writes reach
// the file in one atomic replace, read and written under the store's lock. When the table
// changed since `rank` was found, so that the score no longer belongs there, the entry goes to
// the rank the current table gives it; when it no longer qualifies, nothing is written. TRUE
// when the entry was stored.
//
// When the store's file could not be locked, read or written, `failure` (when given) says why
// (see ProfileFailure); it is left alone otherwise.
BOOL InsertHero(int rank, LPCSTR name, int score, LPCSTR defaultName,
                ProfileFailure* failure = nullptr);
