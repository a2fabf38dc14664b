#pragma once
// A headless game on a fixed clock, for the rules tests; it records the notice hooks too.

#include "game/game_clock.h"
#include "game/headless_game.h"

#include <cstdint>
#include <string>

class CTestClock : public IGameClock {
public:
    explicit CTestClock(std::int64_t seconds) : m_seconds(seconds) {}
    std::int64_t NowSeconds() override { return m_seconds; }
    void WaitForNextSecond() override {
        ++m_seconds;
        ++m_waits;
    }
    std::int64_t NowMilliseconds() override { return 0; }
    void Set(std::int64_t seconds) { m_seconds = seconds; }
    int Waits() const { return m_waits; }

private:
    std::int64_t m_seconds;
    int m_waits = 0;
};

// Owns its clock, which must outlive the game it seeds.
struct STestGameBase {
    explicit STestGameBase(std::int64_t second) : clock(second) {}
    CTestClock clock;
};

class CTestGame : private STestGameBase, public CHeadlessGame {
public:
    explicit CTestGame(std::int64_t second = 1'000'000'000)
        : STestGameBase(second), CHeadlessGame(clock) {}

    using STestGameBase::clock;

protected:
    void HintTaken() override { Record("hint taken"); }
    void PairRemoved(int first, int second) override {
        Record("pair removed " + std::to_string(first) + " " + std::to_string(second));
    }
};
