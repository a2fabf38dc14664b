// Speed of the rule operations that run inside a click or a hint.

#include "game/game_clock.h"
#include "game/orba_game.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <utility>
#include <vector>

namespace {

CFixedClock g_clock(1'000'000'000);

// A game of the given level with its board dealt, whose hooks do nothing.
class CQuietGame : public COrbaGame {
public:
    // SetupLevel runs in this constructor's body, where the empty overrides below are already in
    // force; called from the base constructor, virtual calls would not reach them.
    explicit CQuietGame(int level) : COrbaGame(g_clock) {
        m_nLevel = level;
        SetupLevel();
    }

protected:
    void RedrawBall(int) override {}
    void PlayGameSound(EGameSound) override {}
    void DrawPath(int, int) override {}
    void InvalidatePlayArea() override {}
    void DrawTimeBar() override {}
    void ShowGameMessage(EGameMessage) override {}
    void OpenLeaderboard(int, int) override {}
    void StartGameTimer(UINT, UINT) override {}
    void StopGameTimer(UINT) override {}
    void FocusMainWindow() override {}
};

// Adds up FindPath over pairs of equal faces, with j above i so that each pair counts once; with
// 36 faces of four balls that is 36 × 6 = 216 searches.
int JoinablePairs(CQuietGame& game) {
    int pairs = 0;
    for (int i = 0; i < kCellCount; ++i)
        for (int j = i + 1; j < kCellCount; ++j)
            if (game.m_balls[i].m_nFace == game.m_balls[j].m_nFace)
                pairs += game.FindPath(i, j);
    return pairs;
}

// A full board of 36 faces, four balls each, on which no pair can be joined: found by
// swapping faces as long as that does not add joinable pairs.
void MakeDeadFullBoard(CQuietGame& game) {
    // The fixed seed repeats the same draws on each run, so the same starting board leads to the
    // same dead board.
    std::mt19937 random(7);
    int cost = JoinablePairs(game);
    while (cost > 0) {
        const int a = static_cast<int>(random() % kCellCount);
        const int b = static_cast<int>(random() % kCellCount);
        std::swap(game.m_balls[a].m_nFace, game.m_balls[b].m_nFace);
        const int next = JoinablePairs(game);
        // Equal counts are kept too, which lets the search move across boards of the same cost; a
        // worse swap is undone, so the cost never rises. Swapping leaves the number of balls per
        // face unchanged.
        if (next <= cost)
            cost = next;
        else
            std::swap(game.m_balls[a].m_nFace, game.m_balls[b].m_nFace);
    }
}

void BM_FindPath(benchmark::State& state) {
    CQuietGame game(7);
    std::vector<std::pair<int, int>> pairs;
    // Both orders of a pair are listed, so searches from either end are timed. The list must not
    // be empty, as its size is the divisor below.
    for (int i = 0; i < kCellCount; ++i)
        for (int j = 0; j < kCellCount; ++j)
            if (i != j && game.m_balls[i].m_nFace == game.m_balls[j].m_nFace)
                pairs.emplace_back(i, j);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto [a, b] = pairs[k++ % pairs.size()];
        benchmark::DoNotOptimize(game.FindPath(a, b));
    }
}
BENCHMARK(BM_FindPath);

void BM_HasNoMoveFreshBoard(benchmark::State& state) {
    CQuietGame game(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.HasNoMove());
}
BENCHMARK(BM_HasNoMoveFreshBoard);

void BM_HasNoMoveDeadFullBoard(benchmark::State& state) {
    CQuietGame game(7);
    MakeDeadFullBoard(game);
    // Checks that HasNoMove agrees with the pair count before timing; after SkipWithError the loop
    // below does not run.
    if (game.HasNoMove() != 1)
        state.SkipWithError("the board has a move");
    for (auto _ : state)
        benchmark::DoNotOptimize(game.HasNoMove());
}
BENCHMARK(BM_HasNoMoveDeadFullBoard)->Unit(benchmark::kMicrosecond);

void BM_ShowHint(benchmark::State& state) {
    CQuietGame game(7);
    for (auto _ : state) {
        // Refilled on each pass, so that every hint starts from the same clock value.
        game.m_timeBar.m_nValue = kFullClock;
        benchmark::DoNotOptimize(game.ShowHint());
    }
}
BENCHMARK(BM_ShowHint);

void BM_DealBoard(benchmark::State& state) {
    CQuietGame game(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.DealBoard());
}
BENCHMARK(BM_DealBoard);

} // namespace

BENCHMARK_MAIN();
