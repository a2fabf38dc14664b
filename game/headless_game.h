#pragma once
// The rules without a window: every hook is written down as one line of text, timers are
// only remembered as running or not, and the clock is limited where a window would draw it.

#include "game/orba_game.h"

#include <set>
#include <string>
#include <vector>

class CHeadlessGame : public COrbaGame {
public:
    explicit CHeadlessGame(IGameClock& clock) : COrbaGame(clock) {}

    bool IsTimerRunning(UINT id) const { return m_runningTimers.count(id) != 0; }

    // True: invalidating the play area counts as repainted at once, which lowers a clock
    // above the full clock. False for a recorded game, whose repaints are told one by one.
    bool repaintOnInvalidate = true;
    // What a repaint of the window does to the rules: it lowers a clock above the full one.
    void Repaint() { m_timeBar.ClampToMax(); }

    // The hook lines recorded since the last call, oldest first.
    std::vector<std::string> TakeEvents();

protected:
    void RedrawBall(int cell) override;
    void PlayGameSound(EGameSound sound) override;
    void DrawPath(int a, int b) override;
    void InvalidatePlayArea() override;
    void DrawTimeBar() override;
    void ShowGameMessage(EGameMessage message) override;
    void OpenLeaderboard(int score, int mode) override;
    void StartGameTimer(UINT id, UINT periodMs) override;
    void StopGameTimer(UINT id) override;
    void FocusMainWindow() override;

    // Adds a line to the events; a derived game writes down the hooks it adds with it.
    void Record(std::string line) { m_events.push_back(std::move(line)); }

private:
    std::set<UINT> m_runningTimers;
    std::vector<std::string> m_events;
};
