/*
 * Checks path finding on the 16 by 9 board and on the lanes, the free ring one cell wide around
 * it. A table of hand-made boards fixes the segment count and corners that FindPath records, and
 * further tests cover the two queries IsLineClear and IsBlocked. The last test compares FindPath
 * on random boards with a breadth-first search written separately here, then walks the recorded
 * corners to confirm that the path can really be drawn. Points are given as column and row, balls
 * as cell numbers.
 */
#include "tests/game/board_text.h"
#include "tests/game/test_game.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>

#include <queue>

namespace {

// Cells are numbered row by row, so column 5 in row 6 is 6 * 16 + 5 = 101. Only board coordinates
// may be passed: a lane point such as (-1, 2) would give 31, a cell of another row.
int Cell(int column, int row) {
    return row * kBoardColumns + column;
}

const std::string kFull(kCellCount, '1');

std::string FullBoardWithout(std::initializer_list<std::pair<int, int>> empty) {
    std::string text = kFull;
    for (auto [column, row] : empty)
        text[Cell(column, row)] = '.';
    return text;
}

// One search from cell a to cell b. PrintTo makes a failure show the case name instead of the raw
// bytes of the struct.
struct SPathCase {
    friend void PrintTo(const SPathCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::string board;
    int a, b;
    int found;
    int segments;
    // corner1 is compared only for two or more segments and corner2 only for three, so the other
    // cases leave them as {}.
    POINT corner1, corner2;
};

class FindPathTest : public ::testing::TestWithParam<SPathCase> {};

TEST_P(FindPathTest, FindsTheExpectedPath) {
    const SPathCase& c = GetParam();
    CTestGame game;
    SetBoard(game, c.board);
    // Both markers lie outside the board and its lanes and differ from each other, so a corner
    // that is written without need shows up below.
    game.m_ptCorner1 = {99, 99};
    game.m_ptCorner2 = {98, 98};
    EXPECT_EQ(game.FindPath(c.a, c.b), c.found);
    // The cases without a path expect a count of 1, which also keeps both corner checks on the
    // markers.
    EXPECT_EQ(game.m_nSegments, c.segments);
    const POINT untouched1{99, 99}, untouched2{98, 98};
    EXPECT_EQ(game.m_ptCorner1, c.segments >= 2 ? c.corner1 : untouched1);
    EXPECT_EQ(game.m_ptCorner2, c.segments == 3 ? c.corner2 : untouched2);
}

// Several cases fix which of two possible paths wins. From (3, 1) to (10, 6) on an empty board
// both (3, 6) and (10, 1) would do, and the corner in the first ball's column is expected. With
// the balls swapped, (5, 6) to (2, 3), that corner would be (5, 3), which holds a ball, so (2, 6)
// is used instead. The last case needs (5, -1), (-1, -1) and (-1, 5), one turn too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindPathTest,
    ::testing::Values(
        SPathCase{
            "TopRowThroughTheLaneAbove", kFull, Cell(0, 0), Cell(15, 0), 1, 3, {0, -1}, {15, -1}},
        SPathCase{
            "BottomRowThroughTheLaneBelow", kFull, Cell(3, 8), Cell(9, 8), 1, 3, {3, 9}, {9, 9}},
        SPathCase{
            "LeftColumnThroughTheLeftLane", kFull, Cell(0, 2), Cell(0, 6), 1, 3, {-1, 2}, {-1, 6}},
        SPathCase{"RightColumnTriesTheRightLaneFirst",
                  kFull,
                  Cell(15, 1),
                  Cell(15, 7),
                  1,
                  3,
                  {16, 1},
                  {16, 7}},
        SPathCase{"OneTurnInTheFirstBallsColumn",
                  FullBoardWithout({{2, 4}, {2, 5}, {2, 6}, {3, 6}, {4, 6}}),
                  Cell(2, 3),
                  Cell(5, 6),
                  1,
                  2,
                  {2, 6},
                  {}},
        SPathCase{"SwappedBallsTestTheirOwnColumnFirst",
                  FullBoardWithout({{2, 4}, {2, 5}, {2, 6}, {3, 6}, {4, 6}}),
                  Cell(5, 6),
                  Cell(2, 3),
                  1,
                  2,
                  {2, 6},
                  {}},
        SPathCase{"SameColumnNearestColumnToTheRight",
                  FullBoardWithout({{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}),
                  Cell(4, 2),
                  Cell(4, 7),
                  1,
                  3,
                  {5, 2},
                  {5, 7}},
        SPathCase{"NeighboursAreJoinedStraight", kFull, Cell(6, 4), Cell(7, 4), 1, 1, {}, {}},
        SPathCase{
            "VerticalNeighboursAreJoinedStraight", kFull, Cell(6, 4), Cell(6, 5), 1, 1, {}, {}},
        SPathCase{"BothCornersFreeTakesTheFirstBallsColumn",
                  std::string(kCellCount, '.'),
                  Cell(3, 1),
                  Cell(10, 6),
                  1,
                  2,
                  {3, 6},
                  {}},
        SPathCase{
            "EnclosedBallHasNoPath", FullBoardWithout({}), Cell(5, 4), Cell(9, 4), 0, 1, {}, {}},
        SPathCase{"TopLaneThenLeftLaneIsThreeTurns", kFull, Cell(5, 0), Cell(0, 5), 0, 1, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsLineClear, TestsOnlyTheCellsBetweenTheEnds) {
    CTestGame game;
    SetBoard(game, FullBoardWithout({{5, 0}, {5, 1}, {5, 2}}));
    const struct {
        int c1, r1, c2, r2, clear;
    } cases[] = {
        {5, -1, 5, 3, 1},  // from the lane into the board over three empty cells
        {5, -1, 5, 4, 0},  // ... and over the ball at row 3
        {4, 4, 4, 4, 1},   // one point
        {-1, 0, -1, 8, 1}, // along a lane
        {0, 9, 15, 9, 1},  // along the lane below
        {0, 0, 2, 0, 0},   // over a ball
        {0, 0, 1, 1, 0},   // not a straight line
        {3, 3, 3, 4, 1},   // neighbours
    };
    // The end points are not tested themselves: (5, -1) to (5, 3) is clear although a ball lies at
    // row 3, while going on to row 4 puts that ball between the ends.
    for (const auto& c : cases)
        EXPECT_EQ(game.IsLineClear(c.c1, c.r1, c.c2, c.r2), c.clear)
            << c.c1 << "," << c.r1 << " " << c.c2 << "," << c.r2;
}

TEST(IsBlocked, LanesAreNeverBlocked) {
    CTestGame game;
    SetBoard(game, FullBoardWithout({{3, 3}}));
    for (const auto& [c, r] :
         std::initializer_list<std::pair<int, int>>{{-1, 4}, {16, 0}, {7, -1}, {7, 9}, {-1, -1}})
        EXPECT_EQ(game.IsBlocked(c, r), 0);
    EXPECT_EQ(game.IsBlocked(3, 3), 0);
    EXPECT_EQ(game.IsBlocked(3, 4), 1);
}

// An independent search: breadth-first over (point, heading, turns) on the grid with lanes.
bool JoinableWithinTwoTurns(const COrbaGame& game, int a, int b) {
    // One extra column or row on each side holds the lanes, so coordinates from -1 up to the board
    // size are shifted by one when they become an index.
    constexpr int W = kBoardColumns + 2, H = kBoardRows + 2;
    // The order of the tests matters: points beyond the lanes are refused and lane points accepted
    // before the ball array is read, as Cell is valid only on the board.
    auto free = [&](int c, int r) {
        if (c < -1 || c > kBoardColumns || r < -1 || r > kBoardRows)
            return false;
        if (c == -1 || c == kBoardColumns || r == -1 || r == kBoardRows)
            return true;
        return game.m_balls[Cell(c, r)].m_bAlive == 0;
    };
    // Opposite headings are neighbours in these tables, so d ^ 1 turns 0 into 1 and 2 into 3 and
    // back.
    const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
    // Holds the fewest turns with which each point was entered under each heading. 99 is more than
    // the search can reach, so the first visit always counts.
    std::array<int, W * H * 4> best;
    best.fill(99);
    struct SState {
        int c, r, dir, turns;
    };
    std::queue<SState> queue;
    const int tc = b % kBoardColumns, tr = b / kBoardColumns;
    // Starting once in each heading makes the first step free of a turn, whichever way it goes.
    for (int d = 0; d < 4; ++d)
        queue.push({a % kBoardColumns, a / kBoardColumns, d, 0});
    while (!queue.empty()) {
        const SState s = queue.front();
        queue.pop();
        for (int d = 0; d < 4; ++d) {
            const int turns = s.turns + (d == s.dir ? 0 : 1);
            if (turns > 2 || (d ^ 1) == s.dir)
                continue;
            const int c = s.c + dc[d], r = s.r + dr[d];
            // The target is tested before free(), because its own ball would make it look blocked.
            if (c == tc && r == tr)
                return true;
            if (!free(c, r))
                continue;
            int& seen = best[((r + 1) * W + (c + 1)) * 4 + d];
            // A point is queued again only when it is reached with fewer turns. This keeps the
            // search finite without losing a better approach that comes later.
            if (seen <= turns)
                continue;
            seen = turns;
            queue.push({c, r, d, turns});
        }
    }
    return false;
}

// True when every stretch of the recorded path runs through free points only.
bool RecordedPathIsValid(const COrbaGame& game, int a, int b) {
    std::vector<POINT> points{{a % kBoardColumns, a / kBoardColumns}};
    if (game.m_nSegments >= 2)
        points.push_back(game.m_ptCorner1);
    if (game.m_nSegments == 3)
        points.push_back(game.m_ptCorner2);
    points.push_back({b % kBoardColumns, b / kBoardColumns});
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const POINT p = points[i], q = points[i + 1];
        if (p.x != q.x && p.y != q.y)
            return false;
        const int steps = std::abs(q.x - p.x) + std::abs(q.y - p.y);
        // A stretch that ends in a corner includes that corner, while the last one stops short of
        // ball b. With three steps, k runs to 3 for a corner and to 2 for the ball. A stretch of
        // no length runs no round, so the division by steps is never reached with zero.
        for (int k = 1; k < steps + (i + 2 < points.size() ? 1 : 0); ++k) {
            const int c = p.x + (q.x - p.x) * k / steps, r = p.y + (q.y - p.y) * k / steps;
            const bool lane = c < 0 || c >= kBoardColumns || r < 0 || r >= kBoardRows;
            if (!lane && game.m_balls[Cell(c, r)].m_bAlive != 0)
                return false;
        }
    }
    return true;
}

TEST(FindPath, AgreesWithBreadthFirstSearchOnRandomBoards) {
    std::mt19937 random(2004);
    CTestGame game;
    int joinable = 0, pairs = 0;
    for (int board = 0; board < 3000; ++board) {
        // Twenty densities from 0.3 to 0.95 take turns, giving boards from sparse to almost full.
        const double density = 0.3 + 0.65 * (board % 20) / 19.0;
        std::bernoulli_distribution occupied(density);
        for (CBall& ball : game.m_balls)
            ball.m_bAlive = occupied(random) ? 1 : 0;
        for (int trial = 0; trial < 8; ++trial) {
            const int a = static_cast<int>(random() % kCellCount);
            const int b = static_cast<int>(random() % kCellCount);
            if (a == b)
                continue;
            // The ends must hold balls, as they do in play. They stay on the board for its later
            // trials.
            game.m_balls[a].m_bAlive = game.m_balls[b].m_bAlive = 1;
            const bool expected = JoinableWithinTwoTurns(game, a, b);
            ASSERT_EQ(game.FindPath(a, b) == 1, expected) << BoardText(game) << a << " " << b;
            if (expected) {
                // The path has to be checked before the search in the other direction, which
                // records its own.
                ASSERT_TRUE(RecordedPathIsValid(game, a, b)) << BoardText(game) << a << " " << b;
            }
            ASSERT_EQ(game.FindPath(b, a) == 1, expected) << BoardText(game) << b << " " << a;
            joinable += expected;
            ++pairs;
        }
    }
    // The boards must exercise both outcomes for the comparison to mean anything.
    EXPECT_GT(joinable, pairs / 10);
    EXPECT_LT(joinable, pairs - pairs / 10);
}

} // namespace
