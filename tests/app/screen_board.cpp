#include "screen_board.h"

#include "game/headless_game.h"

#include <algorithm>

namespace {

// True when the cell at (x, y) of the screenshot shows face f of the sheet in either look. The
// outer four pixels are left out: they carry the frame and the hover rings.
bool ShowsFace(const QImage& shot, int x, int y, const QImage& sheet, int face) {
    for (int look = 0; look < 2; ++look) {
        bool same = true;
        for (int dy = 4; dy < 44 && same; ++dy)
            for (int dx = 4; dx < 38 && same; ++dx)
                same = shot.pixel(x + dx, y + dy) == sheet.pixel(look * 42 + dx, face * 48 + dy);
        if (same)
            return true;
    }
    return false;
}

} // namespace

Board ReadBoard(const QImage& shot, QPoint client, const QImage& sheet) {
    Board board;
    board.fill(-1);
    for (int cell = 0; cell < kCellCount; ++cell) {
        const int x = client.x() + 45 + 42 * (cell % 16), y = client.y() + 82 + 48 * (cell / 16);
        for (int face = 0; face < kMaxFaces && board[cell] < 0; ++face)
            if (ShowsFace(shot, x, y, sheet, face))
                board[cell] = face;
    }
    return board;
}

int CountBalls(const Board& board) {
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [](int f) { return f >= 0; }));
}

std::pair<int, int> JoinablePair(const Board& board) {
    CFixedClock clock(0);
    CHeadlessGame rules(clock);
    for (int cell = 0; cell < kCellCount; ++cell) {
        rules.m_balls[cell].m_nFace = board[cell];
        rules.m_balls[cell].m_bAlive = board[cell] >= 0 ? 1 : 0;
    }
    rules.ShowHint();
    return {rules.m_nHintFirst, rules.m_nHintSecond};
}

QPoint CellCentreOnScreen(int cell) {
    return {45 + 42 * (cell % 16) + 21, 82 + 48 * (cell / 16) + 24};
}
