// One paint of the leaderboard, which reads the table afresh and makes every drawing object,
// the star included, each time: its face, the twenty values of a full table, and a whole
// paint over a small and a huge store.

#include "dialogs/sort.h"
#include "platform/gdi/dc.h"
#include "platform/wnd/app.h"
#include "store/hero_store.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QTemporaryDir>

namespace {

// The face's drawing, without a window.
class BenchSort : public CSort {
public:
    using CSort::DrawBackground;
    using CSort::DrawEntries;
};

// A memory surface of the leaderboard's client size to draw it on.
struct SortSurface {
    SortSurface() {
        bitmap.CreateCompatibleBitmap(nullptr, 241, 285);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
    }
    CBitmap bitmap;
    CDC dc;
};

void LeaderboardBackground(benchmark::State& state) {
    SortSurface surface;
    CDC& dc = surface.dc;
    BenchSort sort;
    for (auto _ : state)
        sort.DrawBackground(&dc);
}
BENCHMARK(LeaderboardBackground);

// A store file in a home of its own, holding all ten ranks, for as long as it lives.
struct BenchStore {
    BenchStore() {
        setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
        app.SetRegistryKey("Orba_2004");
        InsertHero(1, "Zhao", 5000, "PC");
    }
    QTemporaryDir home;
    CWinApp app{"MyOrba"};
};

// What the view's entries read on each paint, from a store file holding all ten ranks.
void LeaderboardTableRead(benchmark::State& state) {
    BenchStore store;
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int rank = 1; rank <= HERO_RANKS; ++rank)
            bytes +=
                ReadHeroName(rank, "PC").size() + static_cast<std::size_t>(ReadHeroPoint(rank));
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(LeaderboardTableRead);

// A whole paint of the view, face and entries, over a store file of `state.range(0)` bytes:
// the table first, then lines of another section, as a runaway program might leave it.
void LeaderboardPaint(benchmark::State& state) {
    BenchStore store;
    {
        std::ofstream file(store.app.Profile().FilePath(), std::ios::binary | std::ios::app);
        file << "[Other]\n";
        const std::string line = "key=" + std::string(1000, 'v') + "\n";
        for (auto size = std::int64_t(line.size()); size < state.range(0); size += line.size())
            file << line;
    }
    SortSurface surface;
    CDC& dc = surface.dc;
    BenchSort sort;
    for (auto _ : state) {
        sort.DrawBackground(&dc);
        sort.DrawEntries(dc);
    }
}
BENCHMARK(LeaderboardPaint)->Arg(0)->Arg(100 << 20)->Unit(benchmark::kMillisecond);

} // namespace
