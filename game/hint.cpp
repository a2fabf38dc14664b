#include <optional>

#include "game/orba_game.h"

COrbaGame::SPair COrbaGame::FindJoinablePair() {
    for (int i = 0; i < kCellCount; ++i) {
        if (m_balls[i].m_bAlive != 1)
            continue;
        for (int j = 0; j < kCellCount; ++j) {
            const CBall& other = m_balls[j];
            if (j != i && other.m_bAlive == 1 && other.m_nFace == m_balls[i].m_nFace &&
                FindPath(i, j) == 1)
                return {i, j};
        }
    }
    return {};
}

int COrbaGame::HasNoMove() {
    return FindJoinablePair().first < 0 ? 1 : 0;
}

int COrbaGame::ShowHint() {
    const SPair pair = FindJoinablePair();
    if (pair.first < 0)
        return 1;
    m_timeBar.m_nValue -= m_nHintPenalty;
    m_nHintFirst = pair.first;
    m_nHintSecond = pair.second;
    m_nFlashCount = 0;
    StartGameTimer(TIMER_FLASH, kFlashPeriodMs);
    return 1;
}

void COrbaGame::ToggleFlash(int cell) {
    m_balls[cell].m_bSelected = m_balls[cell].m_bSelected == 0 ? 1 : 0;
    RedrawBall(cell);
}

void COrbaGame::FlashTick() {
    ToggleFlash(m_nHintFirst);
    ToggleFlash(m_nHintSecond);
    m_nFlashCount += 1;
    if (m_nFlashCount == kFlashTicks)
        StopGameTimer(TIMER_FLASH);
}

COrbaGame::Arrangement COrbaGame::FacesOnBoard() const {
    Arrangement faces{};
    for (int i = 0; i < kCellCount; ++i)
        faces[i] = m_balls[i].m_bAlive == 1 ? m_balls[i].m_nFace : -1;
    return faces;
}

// Only a board on which some face occurs twice can be shuffled into one with a move; the
// game always keeps face counts even, but a board laid out by hand need not.
bool COrbaGame::SomeFaceRepeats() const {
    std::array<bool, kMaxFaces> seen{};
    for (const CBall& ball : m_balls) {
        if (ball.m_bAlive != 1 || ball.m_nFace < 0 || ball.m_nFace >= kMaxFaces)
            continue;
        if (seen[ball.m_nFace])
            return true;
        seen[ball.m_nFace] = true;
    }
    return false;
}

void COrbaGame::ResolveDeadBoard() {
    std::optional<std::int64_t> cycleSecond;
    Arrangement cycleStart{};
    while (HasNoMove() == 1 && IsBoardEmpty() == 0 && SomeFaceRepeats()) {
        if (cycleSecond != m_clock.NowSeconds()) {
            cycleSecond = m_clock.NowSeconds();
            cycleStart = FacesOnBoard();
        }
        Reshuffle();
        // Reshuffles within one second repeat one permutation, so once they lead back to the
        // faces this second began with, the loop waits for the next second instead of cycling.
        if (FacesOnBoard() == cycleStart && m_clock.NowSeconds() == *cycleSecond)
            m_clock.WaitForNextSecond();
    }
}
