#include "game/orba_game.h"

void COrbaGame::MoveBall(int from, int to) {
    CBall& target = m_balls[to];
    target.m_nFace = m_balls[from].m_nFace;
    target.m_bAlive = 1;
    target.m_bSelected = 0;
    m_balls[from].m_bAlive = 0;
}

// Moves the ball at (column, row) one cell at a time by (dc, dr) while the next cell is on
// the board and empty.
void COrbaGame::SlideBall(int column, int row, int dc, int dr) {
    for (;;) {
        const int c = column + dc, r = row + dr;
        if (c < 0 || c >= kBoardColumns || r < 0 || r >= kBoardRows)
            return;
        const int to = r * kBoardColumns + c;
        if (m_balls[to].m_bAlive == 1)
            return;
        MoveBall(row * kBoardColumns + column, to);
        column = c;
        row = r;
    }
}

int COrbaGame::ApplyShift() {
    // Each pass starts at the edge the balls move towards, so every ball visited finds the
    // cells between it and that edge already packed.
    auto slideIfAlive = [this](int c, int r, int dc, int dr) {
        if (m_balls[r * kBoardColumns + c].m_bAlive == 1)
            SlideBall(c, r, dc, dr);
    };
    switch (m_nShiftMode) {
    case 1:
        for (int i = 0; i < kCellCount; ++i)
            slideIfAlive(i % kBoardColumns, i / kBoardColumns, 0, -1);
        break;
    case 2:
        for (int i = kCellCount - 1; i >= 0; --i)
            slideIfAlive(i % kBoardColumns, i / kBoardColumns, 0, 1);
        break;
    case 3:
        for (int c = 1; c < kBoardColumns; ++c)
            for (int r = 0; r < kBoardRows; ++r)
                slideIfAlive(c, r, -1, 0);
        break;
    case 4:
        for (int c = kBoardColumns - 2; c >= 0; --c)
            for (int r = 0; r < kBoardRows; ++r)
                slideIfAlive(c, r, 1, 0);
        break;
    default:
        break;
    }
    return 1;
}
