/*
 * Connects the table rules in hero_table to the application's profile store. The rank search and
 * the insertion are separate calls with no lock held between them, so InsertHero treats the rank
 * it is given as a suggestion and settles the place inside UpdateSection, from the entries handed
 * to it there.
 */
#include "store/hero_store.h"

#include "platform/wnd/app.h"
#include "store/hero_table.h"

HeroTable ReadHeroTable(const ProfileStore& store, LPCSTR defaultName) {
    return HeroTableFrom(store.ReadSection(HERO_SECTION), defaultName);
}

HeroTable ReadHeroTable(LPCSTR defaultName) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return HeroTableFrom({}, defaultName);
    return ReadHeroTable(app->Profile(), defaultName);
}

std::string ReadHeroName(int rank, LPCSTR defaultName) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return defaultName ? defaultName : "";
    return app->GetProfileString(HERO_SECTION, HeroNameKey(rank).c_str(), defaultName);
}

int ReadHeroPoint(int rank) {
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(HERO_SECTION, HeroPointKey(rank).c_str(), 0) : 0;
}

BOOL IsHighScore(int score) {
    // A missing tenth score reads as 0, so a part-filled table takes any score above 0. A tie
    // fails here: with 500 in tenth place, 500 gives FALSE although FindHeroRank(500) would return
    // a rank.
    return ReadHeroPoint(HERO_RANKS) < score ? TRUE : FALSE;
}

int FindHeroRank(int score) {
    for (int rank = 1; rank <= HERO_RANKS; ++rank) {
        if (ReadHeroPoint(rank) <= score)
            return rank;
    }
    return 0;
}

BOOL InsertHero(int rank, LPCSTR name, int score, LPCSTR defaultName, std::string* reason) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    ProfileStore store = app->Profile();
    // The table is read again under the lock: a save by another instance since the rank was
    // found is shifted down with the rest, never overwritten with what was read before.
    return store.UpdateSection(
        HERO_SECTION,
        [&](ProfileEntries& entries) {
            const HeroTable table = HeroTableFrom(entries, defaultName);
            const int place = HeroPlaceIn(table, rank, score);
            // PutHero has not run yet, so the entries are still unchanged.
            if (place == 0)
                return FALSE;
            PutHero(entries, table, place, {name ? name : "", score});
            return TRUE;
        },
        reason);
}
