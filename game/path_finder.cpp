/*
 * Decides whether two board cells can be joined by at most three straight segments over empty
 * cells, and records the corners of the path found. FindPath tries the straight line, then one
 * turn, then two. It builds its candidates from IsLineClear, which looks only between its end
 * points, and from separate tests that the corners are empty. The lanes one step outside the board
 * count as free, so a path may run around the edge. Faces are not compared here; that is left to
 * the caller.
 */
#include "game/orba_game.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kLeftLane = -1;
constexpr int kRightLane = kBoardColumns;
constexpr int kTopLane = -1;
constexpr int kBottomLane = kBoardRows;

// The candidates for a turn column (or row) in search order: from next to `start` on to the
// far lane, then from the near lane back up to `start`, never `start` itself.
template <typename Visit> bool ScanFrom(int start, int farLane, int nearLane, Visit visit) {
    // With start 3 and lanes -1 and 16 the order is 4 to 16, then -1 to 2. The first hit ends the
    // scan, so this order decides which of several paths is recorded.
    for (int x = start + 1; x <= farLane; ++x)
        if (visit(x))
            return true;
    for (int x = nearLane; x < start; ++x)
        if (visit(x))
            return true;
    return false;
}

} // namespace

int COrbaGame::IsLineClear(int c1, int r1, int c2, int r2) {
    if (c1 == c2) {
        // The lane test also keeps the loop below from indexing m_balls with column -1 or 16.
        if (std::abs(r1 - r2) == 1 || c1 == kLeftLane || c1 == kRightLane)
            return 1;
        for (int r = std::min(r1, r2) + 1; r < std::max(r1, r2); ++r)
            if (m_balls[r * kBoardColumns + c1].m_bAlive == 1)
                return 0;
        return 1;
    }
    if (r1 != r2)
        return 0;
    if (std::abs(c1 - c2) == 1 || r1 == kTopLane || r1 == kBottomLane)
        return 1;
    for (int c = std::min(c1, c2) + 1; c < std::max(c1, c2); ++c)
        if (m_balls[r1 * kBoardColumns + c].m_bAlive == 1)
            return 0;
    return 1;
}

int COrbaGame::IsBlocked(int c, int r) {
    // Must come before the index: column 16 of row 0 would otherwise read cell 16, the first of
    // row 1.
    if (c == kLeftLane || c == kRightLane || r == kTopLane || r == kBottomLane)
        return 0;
    return m_balls[r * kBoardColumns + c].m_bAlive != 0 ? 1 : 0;
}

int COrbaGame::FindPath(int a, int b) {
    const int c1 = a % kBoardColumns, r1 = a / kBoardColumns;
    const int c2 = b % kBoardColumns, r2 = b / kBoardColumns;
    // Stays 1 on failure too, so only the return value tells success. The corners keep old values
    // unless set: 2 segments make the first valid, 3 make both valid.
    m_nSegments = 1;
    if (IsLineClear(c1, r1, c2, r2))
        return 1;

    // Two turns through column x: a -> (x, r1) -> (x, r2) -> b.
    auto viaColumn = [&](int x) {
        // The corners need their own test because IsLineClear skips its end points.
        if (IsBlocked(x, r1) || IsBlocked(x, r2))
            return false;
        if (!IsLineClear(x, r1, x, r2) || !IsLineClear(c1, r1, x, r1) ||
            !IsLineClear(c2, r2, x, r2))
            return false;
        m_ptCorner1 = {x, r1};
        m_ptCorner2 = {x, r2};
        m_nSegments = 3;
        return true;
    };
    // Two turns through row y: a -> (c1, y) -> (c2, y) -> b.
    auto viaRow = [&](int y) {
        if (IsBlocked(c1, y) || IsBlocked(c2, y))
            return false;
        if (!IsLineClear(c1, y, c2, y) || !IsLineClear(c1, r1, c1, y) ||
            !IsLineClear(c2, r2, c2, y))
            return false;
        m_ptCorner1 = {c1, y};
        m_ptCorner2 = {c2, y};
        m_nSegments = 3;
        return true;
    };
    // One turn at (c, r).
    auto viaCorner = [&](int c, int r) {
        if (m_balls[r * kBoardColumns + c].m_bAlive != 0)
            return false;
        if (!IsLineClear(c1, r1, c, r) || !IsLineClear(c2, r2, c, r))
            return false;
        m_ptCorner1 = {c, r};
        m_nSegments = 2;
        return true;
    };

    if (c1 == c2)
        return ScanFrom(c1, kRightLane, kLeftLane, viaColumn) ? 1 : 0;
    if (r1 == r2)
        return ScanFrom(r1, kBottomLane, kTopLane, viaRow) ? 1 : 0;
    if (viaCorner(c1, r2) || viaCorner(c2, r1))
        return 1;
    // A turn column equal to c2 would put the second corner on b itself, so it is skipped.
    if (ScanFrom(c1, kRightLane, kLeftLane, [&](int x) { return x != c2 && viaColumn(x); }))
        return 1;
    if (ScanFrom(r1, kBottomLane, kTopLane, [&](int y) { return y != r2 && viaRow(y); }))
        return 1;
    return 0;
}
