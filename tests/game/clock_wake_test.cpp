// When the game clock's timer wakes: at the tick that moves the time bar's divider or runs the
// time out, never later and never for a tick that changes nothing on the screen, and always
// with one tick run for every period that passed.

#include "game/game_clock.h"
#include "game/time_bar.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kLeft = 207; // the window's bar
constexpr int kFull = 10000;
constexpr int kPeriod = 100;

CTimeBar Bar(int value) {
    CTimeBar bar;
    bar.m_nMax = kFull;
    bar.m_nValue = value;
    return bar;
}

struct SWakeCase {
    int value;
    int step;
    int ticks;
};

// 362 columns share 10000 units: a divider moves every 27 or 28 units.
constexpr SWakeCase kWakeCases[] = {
    {10000, 7, 1}, // 9993 leaves the last column
    {9993, 7, 3},  // 9972 is the first below 9972.4, where column 360 begins
    {9972, 7, 4},  // 9944 is the first below 9944.8
    {10075, 7, 1}, // a bonus above the full clock counts from the full clock a drawing leaves
    {4999, 4, 7},  // 4971 is the first below 4972.4, where column 385 begins
    {4999, 5, 6},  // 4969
    {4999, 6, 5},  // 4969
    {5000, 4, 1},  // 5000 is the first unit of column 387
    {28, 7, 1},    // 21 is in the first column, 28 was not
    {20, 7, 3},    // 13 and 6 show the same empty bar; -1 runs the time out
    {7, 7, 1},     // exactly zero runs out too
    {1, 4, 1},     {5000, 0, kMaxTicksAsleep}, // a clock that does not run still wakes now and then
    {4999, 1, 27},                             // 4972
};

TEST(ClockWake, WakesAtTheTickThatMovesTheDividerOrRunsOut) {
    for (const SWakeCase& c : kWakeCases) {
        const std::string label = std::to_string(c.value) + " by " + std::to_string(c.step);
        EXPECT_EQ(Bar(c.value).TicksUntilItMoves(c.step, kLeft), c.ticks) << label;
    }
}

// The timer of each wake-up fires `late` ms after it was due. After each wake-up every due
// tick has run and none early; a tick that moves the divider or runs the time out runs at
// most `late` ms after it is due, and the time runs out on the very tick it always did.
// Woken on time, the program wakes for no tick that leaves the screen as it was.
struct SRunCase {
    int value;
    int step;
    int late;
};

constexpr SRunCase kRunCases[] = {
    {10000, 7, 0},  {10000, 7, 3}, {10000, 6, 40}, {10000, 5, 99}, {10000, 4, 0},
    {10000, 4, 17}, {631, 7, 0},   {631, 4, 250},  {10075, 7, 5},
};

// The ticks until the time runs out when every tick is drawn as it runs.
int TicksToRunOut(int value, int step) {
    CTimeBar bar = Bar(value);
    int ticks = 0;
    for (; bar.m_nValue > 0; ++ticks) {
        bar.m_nValue -= step;
        bar.ClampToMax();
    }
    return ticks;
}

TEST(ClockWake, RunsOneTickPerPeriodPassedAndShowsEveryDividerOnTime) {
    for (const SRunCase& c : kRunCases) {
        const std::string label = std::to_string(c.value) + " by " + std::to_string(c.step) + ", " +
                                  std::to_string(c.late) + " ms late";
        constexpr std::int64_t start = 1'000;
        CTimeBar bar = Bar(c.value);
        CTickGrid grid(kPeriod);
        grid.Restart(start);
        std::int64_t now = start;
        int ticksRun = 0, wakeUps = 0, changes = 0;
        bool ranOut = false;
        const auto tick = [&] {
            const int shown = TimeBarFillEnd(bar.m_nValue, kFull, kLeft);
            bar.m_nValue -= c.step;
            bar.ClampToMax();
            ++ticksRun;
            ranOut = bar.m_nValue <= 0;
            const std::int64_t due = start + ticksRun * kPeriod;
            EXPECT_GE(now, due) << label << ", tick " << ticksRun;
            if (ranOut || TimeBarFillEnd(bar.m_nValue, kFull, kLeft) != shown) {
                ++changes;
                EXPECT_LE(now, due + c.late) << label << ", tick " << ticksRun;
            }
        };
        while (!ranOut) {
            now += grid.MillisecondsUntil(bar.TicksUntilItMoves(c.step, kLeft), now) + c.late;
            ++wakeUps;
            grid.TakeFiredTick(now);
            tick();
            while (!ranOut && grid.TakeDueTick(now))
                tick();
            ASSERT_EQ(ticksRun, ranOut ? ticksRun : (now - start) / kPeriod) << label;
        }
        EXPECT_EQ(ticksRun, TicksToRunOut(c.value, c.step)) << label;
        if (c.late == 0) {
            EXPECT_EQ(wakeUps, changes) << label;
        }
    }
}

TEST(ClockWake, ATimerBeforeTheGridsNextTickRunsOneAndMovesTheGridOn) {
    CTickGrid grid(kPeriod);
    grid.Restart(0);
    grid.TakeFiredTick(30);
    EXPECT_FALSE(grid.TakeDueTick(129));
    EXPECT_EQ(grid.MillisecondsUntil(1, 30), kPeriod);
    EXPECT_TRUE(grid.TakeDueTick(130));
    grid.TakeFiredTick(250); // a late one is the due tick
    EXPECT_EQ(grid.MillisecondsUntil(1, 250), 80);
    EXPECT_EQ(grid.MillisecondsUntil(2, 500), 0);
}

} // namespace
