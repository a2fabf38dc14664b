/*
 * Implements the hooks by appending lines in call order, so the text shows the sequence of effects
 * the rules asked for. Nothing here waits or ticks: dialogs return at once, and ClockTick and
 * FlashTick run when the driving code calls them.
 */
#include "game/headless_game.h"

using std::to_string;

std::vector<std::string> CHeadlessGame::TakeEvents() {
    std::vector<std::string> events;
    // The swap leaves m_events empty, so each line is handed out once.
    events.swap(m_events);
    return events;
}

void CHeadlessGame::RedrawBall(int cell) {
    Record("redraw " + to_string(cell));
}

void CHeadlessGame::PlayGameSound(EGameSound sound) {
    Record(std::string("sound ") + GameSoundRow(sound).name);
}

void CHeadlessGame::DrawPath(int a, int b) {
    Record("drawpath " + to_string(a) + " " + to_string(b));
}

// A window repaints the play area from the current state, time bar included, and drawing
// the time bar is what limits the clock.
void CHeadlessGame::InvalidatePlayArea() {
    // RemovePair adds its bonus before this hook: 9980 plus 75 gives 10055, and the repaint lowers
    // it to 10000.
    if (repaintOnInvalidate)
        Repaint();
    Record("invalidate");
}

void CHeadlessGame::DrawTimeBar() {
    m_timeBar.ClampToMax();
    Record("timebar");
}

void CHeadlessGame::ShowGameMessage(EGameMessage message) {
    Record(message == EGameMessage::LevelClear ? "msgbox levelclear" : "msgbox timeout");
}

void CHeadlessGame::OpenLeaderboard(int score, int mode) {
    Record("leaderboard " + to_string(score) + " " + to_string(mode));
}

void CHeadlessGame::StartGameTimer(UINT id, UINT periodMs) {
    m_runningTimers.insert(id);
    Record("settimer " + to_string(id) + " " + to_string(periodMs));
}

void CHeadlessGame::StopGameTimer(UINT id) {
    m_runningTimers.erase(id);
    Record("killtimer " + to_string(id));
}

void CHeadlessGame::FocusMainWindow() {
    Record("focus");
}
