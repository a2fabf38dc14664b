/*
 * Scans the board for the ball an arrow key reaches. OffsetOf turns the position of each cell that
 * holds a ball into steps ahead and steps across, and Distance orders these as a tuple whose
 * smallest value wins. Nothing is kept between calls: the caller passes both the board and the
 * starting cell.
 */
#include "game/board_navigation.h"

#include <cstdlib>
#include <tuple>

namespace {

struct SOffset {
    int along;  // steps ahead in the direction; only positive values are candidates
    int across; // signed distance across it: negative above or to the left
};

SOffset OffsetOf(int from, int to, EBoardDirection direction) {
    const int dc = to % kBoardColumns - from % kBoardColumns;
    const int dr = to / kBoardColumns - from / kBoardColumns;
    switch (direction) {
    case EBoardDirection::Left:
        return {-dc, dr};
    case EBoardDirection::Right:
        return {dc, dr};
    case EBoardDirection::Up:
        return {-dr, dc};
    case EBoardDirection::Down:
        return {dr, dc};
    }
    // Reached only by a value outside the enumerators; a zero `along` makes the search reject the
    // cell.
    return {0, 0};
}

// Smaller is nearer; ties across the direction go to the negative side.
std::tuple<int, int, int> Distance(SOffset offset, EBoardDirection direction) {
    const bool alongRow = direction == EBoardDirection::Left || direction == EBoardDirection::Right;
    // Tuples compare from the left: for Right, a ball 4 columns ahead in the same row gives (0, 4,
    // 0) and beats one diagonally below at (1, 1, 1).
    if (alongRow)
        return {std::abs(offset.across), offset.along, offset.across};
    return {offset.along, std::abs(offset.across), offset.across};
}

int FirstBall(const std::array<CBall, kCellCount>& balls) {
    for (int cell = 0; cell < kCellCount; ++cell)
        if (balls[cell].m_bAlive == 1)
            return cell;
    return -1;
}

} // namespace

int NearestBallInDirection(const std::array<CBall, kCellCount>& balls, int from,
                           EBoardDirection direction) {
    if (from < 0 || from >= kCellCount)
        return FirstBall(balls);
    int nearest = -1;
    std::tuple<int, int, int> best{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (balls[cell].m_bAlive != 1)
            continue;
        const SOffset offset = OffsetOf(from, cell, direction);
        // This drops `from` itself too, whose offset is zero.
        if (offset.along <= 0)
            continue;
        if (nearest < 0 || Distance(offset, direction) < best) {
            nearest = cell;
            best = Distance(offset, direction);
        }
    }
    return nearest;
}
