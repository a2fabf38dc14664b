/*
 * Answers high-score queries from one profile section and writes new entries back to it. The reads
 * go through HeroEntries, which reports a failed read and still hands on the entries it got. A
 * rank from FindHeroRank may be out of date by the time InsertHero runs, so the place is settled
 * again inside UpdateSection.
 */
#include "store/hero_store.h"

#include "platform/wnd/app.h"
#include "store/hero_table.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace {

// Each reason once per run: the table is read for every paint of the leaderboard.
void SayOnceCannotRead(const ProfileFailure& failure) {
    static std::mutex mutex;
    static std::set<std::string> said;
    const std::lock_guard lock(mutex);
    // Only a text not yet in the set prints, so a different reason still gets its own line.
    if (said.insert(failure.text).second)
        std::fprintf(stderr, "%s: the high scores cannot be read: %s\n", AfxGetProgramName(),
                     failure.text.c_str());
}

ProfileEntries HeroEntries(const ProfileStore& store) {
    ProfileFailure failure;
    ProfileEntries entries = store.ReadSection(HERO_SECTION, &failure);
    if (!failure.text.empty())
        SayOnceCannotRead(failure);
    return entries;
}

ProfileEntries HeroEntries() {
    CWinApp* app = AfxGetApp();
    return app ? HeroEntries(app->Profile()) : ProfileEntries{};
}

} // namespace

HeroTable ReadHeroTable(const ProfileStore& store, LPCSTR defaultName) {
    return HeroTableFrom(HeroEntries(store), defaultName);
}

HeroTable ReadHeroTable(LPCSTR defaultName) {
    return HeroTableFrom(HeroEntries(), defaultName);
}

std::string ReadHeroName(int rank, LPCSTR defaultName) {
    const ProfileEntries entries = HeroEntries();
    const auto found = entries.find(HeroNameKey(rank));
    // A stored empty name is returned as it is; a null default becomes "" because std::string
    // cannot be built from null.
    return found != entries.end() ? found->second : (defaultName ? defaultName : "");
}

int ReadHeroPoint(int rank) {
    const ProfileEntries entries = HeroEntries();
    const auto found = entries.find(HeroPointKey(rank));
    return found != entries.end() ? ProfileNumber(found->second, 0) : 0;
}

BOOL IsHighScore(int score) {
    // With no tenth score stored, 0 does not qualify but 1 does.
    return ReadHeroPoint(HERO_RANKS) < score ? TRUE : FALSE;
}

int FindHeroRank(int score) {
    for (int rank = 1; rank <= HERO_RANKS; ++rank) {
        // With scores 900, 500, 300, a score of 500 gets rank 2. Each pass reads the store again.
        if (ReadHeroPoint(rank) <= score)
            return rank;
    }
    return 0;
}

BOOL InsertHero(int rank, LPCSTR name, int score, LPCSTR defaultName, ProfileFailure* failure) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    ProfileStore store = app->Profile();
    // The table is read again under the lock: a save by another instance since the rank was
    // found is shifted down with the rest, never overwritten with what was read before.
    return store.UpdateSection(
        HERO_SECTION,
        [&](ProfileEntries& entries) {
            // This copy predates PutHero's changes, so lower ranks move down with their old
            // values.
            const HeroTable table = HeroTableFrom(entries, defaultName);
            const int place = HeroPlaceIn(table, rank, score);
            if (place == 0)
                return FALSE;
            PutHero(entries, table, place, {name ? name : "", score});
            return TRUE;
        },
        failure);
}
