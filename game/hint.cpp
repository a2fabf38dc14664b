#include "game/orba_game.h"

#include <optional>

// False for a ball whose four neighbours all hold balls: it can be joined only to one of them.
bool COrbaGame::HasFreeSide(int cell) const {
    const int c = cell % kBoardColumns, r = cell / kBoardColumns;
    auto free = [this](int column, int row) {
        const bool lane = column < 0 || column >= kBoardColumns || row < 0 || row >= kBoardRows;
        return lane || m_balls[row * kBoardColumns + column].m_bAlive == 0;
    };
    return free(c - 1, r) || free(c + 1, r) || free(c, r - 1) || free(c, r + 1);
}

// The first pair in scan order (smallest first cell, then smallest second cell) that a path
// joins. A pair (i, j) with j < i needs no search: paths run both ways, so it was refused as
// (j, i) already. Two balls that are not neighbours, one of them enclosed, are refused
// without a search, leaving the path members as the refused search would.
COrbaGame::SPair COrbaGame::FindJoinablePair() {
    for (int i = 0; i < kCellCount; ++i) {
        if (m_balls[i].m_bAlive != 1)
            continue;
        const bool firstOpen = HasFreeSide(i);
        for (int j = i + 1; j < kCellCount; ++j) {
            const CBall& other = m_balls[j];
            if (other.m_bAlive != 1 || other.m_nFace != m_balls[i].m_nFace)
                continue;
            const bool neighbours =
                j == i + kBoardColumns || (j == i + 1 && j % kBoardColumns != 0);
            if (!neighbours && !(firstOpen && HasFreeSide(j))) {
                m_nSegments = 1;
                continue;
            }
            if (FindPath(i, j) == 1)
                return {i, j};
        }
    }
    return {};
}

int COrbaGame::HasNoMove() {
    return FindJoinablePair().first < 0 ? 1 : 0;
}

int COrbaGame::ShowHint() {
    const CRecordedInput recorded(*this, EPlayInput::Hint);
    const SPair pair = FindJoinablePair();
    if (pair.first < 0)
        return 1;
    m_timeBar.m_nValue -= m_nHintPenalty;
    m_nHintFirst = pair.first;
    m_nHintSecond = pair.second;
    m_nFlashCount = 0;
    StartGameTimer(TIMER_FLASH, kFlashPeriodMs);
    HintTaken();
    return 1;
}

void COrbaGame::ToggleFlash(int cell) {
    m_balls[cell].m_bSelected = m_balls[cell].m_bSelected == 0 ? 1 : 0;
    RedrawBall(cell);
}

void COrbaGame::FlashTick() {
    const CRecordedInput recorded(*this, EPlayInput::FlashTick);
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
    bool reshuffled = false;
    while (HasNoMove() == 1 && IsBoardEmpty() == 0 && SomeFaceRepeats()) {
        reshuffled = true;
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
    if (reshuffled)
        BoardReshuffled();
}
