#include "game/orba_game.h"

COrbaGame::COrbaGame(IGameClock& clock) : m_clock(clock) {
    m_timeBar.m_nMax = kFullClock;
}

void COrbaGame::SeedFromClock() {
    m_random.Seed(static_cast<std::uint32_t>(m_clock.NowSeconds()));
}

int COrbaGame::DealBoard() {
    std::array<int, kCellCount> pool;
    for (int k = 0; k < kCellCount; ++k)
        pool[k] = k;
    SeedFromClock();
    // Each draw picks one of the cells not dealt yet; the last undrawn entry fills the hole.
    for (int k = 0; k < kCellCount; ++k) {
        const int n = 10 * (kCellCount - k);
        const int j = (m_random.Next() % n) / 10;
        CBall& ball = m_balls[k];
        ball.m_bSelected = 0;
        ball.m_bAlive = 1;
        ball.m_bHover = 0;
        ball.m_nFace = pool[j];
        pool[j] = pool[kCellCount - 1 - k];
    }
    for (int i = 0; i < kCellCount; ++i) {
        CBall& ball = m_balls[i];
        ball.m_nFace %= m_nFaces;
        ball.m_nX = m_rcBoard.left + (i % kBoardColumns) * kCellWidth;
        ball.m_nY = m_rcBoard.top + (i / kBoardColumns) * kCellHeight;
        ball.m_nWidth = kCellWidth;
        ball.m_nHeight = kCellHeight;
        ball.m_crFrame = RGB(255, 255, 255);
    }
    m_nSelCell = -1;
    m_nHoverCell = -1;
    return 1;
}

int COrbaGame::Reshuffle() {
    SeedFromClock();
    for (int i = 0; i < kCellCount; ++i) {
        // A partner is drawn for every cell, empty ones too, so the sequence of partners
        // depends only on the second.
        const int a = (m_random.Next() % (10 * kCellCount)) / 10;
        if (a != i && m_balls[a].m_bAlive == 1 && m_balls[i].m_bAlive == 1)
            std::swap(m_balls[a].m_nFace, m_balls[i].m_nFace);
    }
    return 1;
}

int COrbaGame::IsBoardEmpty() {
    for (const CBall& ball : m_balls)
        if (ball.m_bAlive == 1)
            return 0;
    return 1;
}

int COrbaGame::CellFromPoint(POINT pt) const {
    if (!PtInRect(m_rcBoard, pt))
        return -1;
    return (pt.x - m_rcBoard.left) / kCellWidth +
           ((pt.y - m_rcBoard.top) / kCellHeight) * kBoardColumns;
}
