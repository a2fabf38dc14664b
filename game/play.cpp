/*
 * Drives play from one deal to the next. A click either selects a ball or joins it to the one in
 * m_nSelCell, and a clock tick drains the time bar. A cleared board and an expired clock both go
 * through ShowLevelEnd, then set level and score, then StartLevelAfterEnd, which deals again
 * through SetupLevel. SetupLevel reads m_nLevel, so the level must be set first.
 */
#include "game/levels.h"
#include "game/orba_game.h"

int COrbaGame::SetupLevel() {
    m_timeBar.m_nValue = m_timeBar.m_nMax;
    if (m_nLevel >= 1 && m_nLevel <= kLevelCount) {
        const SLevel& level = kLevels[m_nLevel - 1];
        m_nFaces = level.nFaces;
        m_nTimeStep = level.nTimeStep;
        m_nHintPenalty = level.nHintPenalty;
        m_nShiftMode = level.nShiftMode;
        m_nPairBonus = level.nPairBonus;
    }
    m_crBack = RGB(255, 255, 255);
    m_bPaused = 0;
    // A hint flash that is running goes on over the new board.
    m_nFlashCount = 0;
    // The deal reduces faces modulo m_nFaces, so the level's values must be in place: 18 faces
    // over 144 cells give 8 balls of each.
    DealBoard();
    StartGameTimer(TIMER_CLOCK, kClockPeriodMs);
    return 1;
}

void COrbaGame::OnStartGame() {
    const CRecordedInput recorded(*this, EPlayInput::Start);
    m_nLevel = 1;
    m_nScore = kStartScore;
    SetupLevel();
    InvalidatePlayArea();
    FocusMainWindow();
}

// Not while a level's end is on the screen either: the tray menu still works under its message
// box, and a resume there would run the clock out a second time.
void COrbaGame::OnPause() {
    const CRecordedInput recorded(*this, EPlayInput::Pause);
    if (m_bLevelEnding || (m_nFlashCount > 0 && m_nFlashCount < kFlashTicks))
        return;
    if (m_bPaused == 1) {
        StartGameTimer(TIMER_CLOCK, kClockPeriodMs);
        m_bPaused = 0;
    } else {
        StopGameTimer(TIMER_CLOCK);
        m_bPaused = 1;
    }
    InvalidatePlayArea();
    FocusMainWindow();
}

void COrbaGame::SelectOnly(int cell) {
    if (m_nSelCell >= 0) {
        m_balls[m_nSelCell].m_bSelected = 0;
        RedrawBall(m_nSelCell);
    }
    m_nSelCell = cell;
}

void COrbaGame::RemovePair(int first, int second) {
    PlayGameSound(EGameSound::Match);
    m_balls[second].m_bAlive = 0;
    m_balls[first].m_bAlive = 0;
    m_timeBar.m_nValue += m_nPairBonus;
    PairRemoved(first, second);
    // The path comes from TryPair's FindPath, and the searches in ResolveDeadBoard can overwrite
    // it, so it is drawn before them.
    DrawPath(first, second);
    m_nScore += kPairScore;
    ApplyShift();
    ResolveDeadBoard();
    InvalidatePlayArea();
    // A slide may have put another ball in this cell, so a kept selection would match the next
    // click against the wrong ball.
    m_nSelCell = -1;
}

void COrbaGame::TryPair(int cell) {
    const CRecordedInput recorded(*this, EPlayInput::Click, cell);
    CBall& ball = m_balls[cell];
    if (ball.m_bAlive == 1 && cell != m_nSelCell) {
        ball.m_bSelected = 1;
        RedrawBall(cell);
        // The test for -1 comes first because it guards the array index; the path search runs
        // last, for equal faces only.
        const bool match = m_nSelCell >= 0 && ball.m_nFace == m_balls[m_nSelCell].m_nFace &&
                           FindPath(m_nSelCell, cell) == 1;
        if (match)
            RemovePair(m_nSelCell, cell);
        else
            SelectOnly(cell);
    }
    if (IsBoardEmpty() == 1)
        ClearLevel();
}

void COrbaGame::ClearLevel() {
    ShowLevelEnd(EGameSound::Level, EGameMessage::LevelClear);
    m_nLevel += 1;
    // Time left becomes points before SetupLevel refills the bar.
    m_nScore += m_timeBar.m_nValue;
    // Clearing level 10 gives 11, which wraps to 1 while the score carries on.
    if (m_nLevel == kLevelCount + 1)
        m_nLevel = 1;
    StartLevelAfterEnd();
}

void COrbaGame::ShowLevelEnd(EGameSound sound, EGameMessage message) {
    StopGameTimer(TIMER_CLOCK);
    m_bLevelEnding = true;
    PlayGameSound(sound);
    ShowRecordedMessage(message);
}

void COrbaGame::StartLevelAfterEnd() {
    m_bLevelEnding = false;
    SetupLevel();
    InvalidatePlayArea();
}

void COrbaGame::ShowRecordedMessage(EGameMessage message) {
    const CRecordedDialog recorded(*this);
    ShowGameMessage(message);
}

void COrbaGame::OpenRecordedLeaderboard(int score, int mode) {
    const CRecordedDialog recorded(*this);
    OpenLeaderboard(score, mode);
}

void COrbaGame::ClockTick() {
    const CRecordedInput recorded(*this, EPlayInput::ClockTick);
    m_timeBar.m_nValue -= m_nTimeStep;
    // From a full clock of 10000 and a step of 7, with no bonus or hint, 1428 ticks leave 4 and
    // the next one ends the level.
    if (m_timeBar.m_nValue <= 0)
        TimeOut();
    DrawTimeBar();
}

void COrbaGame::TimeOut() {
    ShowLevelEnd(EGameSound::TimeOut, EGameMessage::TimeOut);
    OpenRecordedLeaderboard(m_nScore, SORT_ENTRY);
    m_nLevel = 1;
    m_nScore = kStartScore;
    StartLevelAfterEnd();
}

void COrbaGame::OnHint() {
    if (m_bPaused == 1)
        return;
    ShowHint();
    FocusMainWindow();
}

void COrbaGame::CancelSelection() {
    const CRecordedInput recorded(*this, EPlayInput::RightClick);
    if (m_nSelCell < 0)
        return;
    m_balls[m_nSelCell].m_bSelected = 0;
    RedrawBall(m_nSelCell);
    m_nSelCell = -1;
}
