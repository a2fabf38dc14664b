// A game process for the store's process tests; it saves entries as the leaderboard does.
//   store_player insert SCORE NAME     one confirmed entry, if it qualifies
//   store_player climb COUNT           COUNT entries, each one above the best: score s + 1
//                                      named "n<s+1>"; says "saved" after the first
//   store_player confirm COUNT PARITY TAG
//                                      after its standard input closes, COUNT entries with
//                                      the scores PlayerScore(i, PARITY), named TAG<i>
//   store_player hold SCORE NAME       in the middle of a save, holding the store's lock,
//                                      says "holding" and waits for its standard input to
//                                      close, then stores the entry at rank 1

#include "platform/wnd/app.h"
#include "platform/wnd/profile.h"
#include "store/hero_store.h"
#include "store_scores.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Saves the entry as the end of a game does: qualification, the rank found once, then the
// confirmed name.
void Confirm(int score, const std::string& name) {
    if (IsHighScore(score))
        InsertHero(FindHeroRank(score), name.c_str(), score, "PC");
}

int Climb(int count) {
    for (int i = 0; i < count; ++i) {
        const int score = ReadHeroPoint(1) + 1;
        if (!InsertHero(1, ("n" + std::to_string(score)).c_str(), score, "PC"))
            return 1;
        if (i == 0 && (std::puts("saved") < 0 || std::fflush(stdout) != 0))
            return 1;
    }
    return 0;
}

int ConfirmAfterStart(int count, int parity, const std::string& tag) {
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    for (int i = 0; i < count; ++i)
        Confirm(PlayerScore(i, parity), tag + std::to_string(i));
    return 0;
}

int HoldMidSave(int score, const std::string& name) {
    ProfileStore store = AfxGetApp()->Profile();
    const BOOL stored = store.UpdateSection("MyOrba", [&](ProfileEntries& entries) {
        if (std::puts("holding") < 0 || std::fflush(stdout) != 0)
            return FALSE;
        char byte = 0;
        while (::read(STDIN_FILENO, &byte, 1) > 0) {
        }
        entries["HeroName1"] = name;
        entries["HeroPoint1"] = std::to_string(score);
        return TRUE;
    });
    return stored ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    CWinApp app("MyOrba");
    app.SetRegistryKey("Orba_2004");
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "insert" && argc == 4) {
        Confirm(std::atoi(argv[2]), argv[3]);
        return 0;
    }
    if (command == "climb" && argc == 3)
        return Climb(std::atoi(argv[2]));
    if (command == "confirm" && argc == 5)
        return ConfirmAfterStart(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    if (command == "hold" && argc == 4)
        return HoldMidSave(std::atoi(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: store_player insert|climb|confirm|hold ...\n");
    return 2;
}
