/*
 * Checks NearestBallInDirection, which takes the board's balls, a start cell and an arrow
 * direction and gives the cell the hover frame moves to, or -1 when there is none. Most cases are
 * drawn as text: Draw turns the rows into ball flags and notes where 'S' and 'E' stand, and a test
 * then compares the answer with the 'E' cell. A last group works without drawings. It fills random
 * boards, tabulates the four moves of each ball and walks that table to see that the arrows
 * connect the whole board.
 */
#include "game/board_navigation.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Balls = std::array<CBall, kCellCount>;

// A board drawn as nine rows of sixteen cells: '.' empty, 'o' a ball, 'S' the hovered ball
// the arrow starts from, 'E' the ball it must reach (absent when it reaches none).
struct SMoveCase {
    // GoogleTest finds this friend by argument-dependent lookup when it prints a parameter, so a
    // failing case is reported by its name and not as a dump of the struct's bytes.
    friend void PrintTo(const SMoveCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    EBoardDirection direction;
    std::vector<std::string> rows;
};

// Both cells stay at -1 when the drawing has no such letter. That matches what the function takes
// for "nothing hovered" and returns for "no ball", so a drawing without 'E' needs no special
// handling in the comparison.
struct SDrawnBoard {
    Balls balls;
    int start = -1;
    int expected = -1;
};

// Takes nine rows of sixteen characters. The size checks are EXPECT and not ASSERT because an
// ASSERT returns without a value and so cannot stand in a function that returns one; a wrong size
// is recorded and the loop goes on.
SDrawnBoard Draw(const std::vector<std::string>& rows) {
    SDrawnBoard board;
    EXPECT_EQ(rows.size(), static_cast<size_t>(kBoardRows));
    for (int row = 0; row < kBoardRows; ++row) {
        EXPECT_EQ(rows[row].size(), static_cast<size_t>(kBoardColumns)) << rows[row];
        for (int column = 0; column < kBoardColumns; ++column) {
            // Cells are numbered in reading order: row 3, column 1 is 3 * 16 + 1 = 49.
            const int cell = row * kBoardColumns + column;
            const char c = rows[row][column];
            // Anything but '.' becomes a ball, so 'S' and 'E' are on the board as well. A test
            // that needs the start cell empty has to clear its flag afterwards.
            board.balls[cell].m_bAlive = c == '.' ? 0 : 1;
            if (c == 'S')
                board.start = cell;
            if (c == 'E')
                board.expected = cell;
        }
    }
    return board;
}

// The plain TESTs further down share this name but not this class. The parameterised suite is
// registered with the prefix "Board/", which keeps the two apart.
class NearestBallTest : public ::testing::TestWithParam<SMoveCase> {};

TEST_P(NearestBallTest, ReachesTheMarkedBall) {
    const SDrawnBoard board = Draw(GetParam().rows);
    EXPECT_EQ(NearestBallInDirection(board.balls, board.start, GetParam().direction),
              board.expected);
}

using D = EBoardDirection;

// Along a row, the nearest ball in that row wins. Otherwise the nearest row comes first and the
// column second: from cell 18 (row 1, column 2) Down gives cell 51 in row 3, column 3, although
// cell 130 lies straight below in row 8. Ties go up and to the left: from cell 20 Down finds
// columns 3 and 5 equally far in row 3 and takes 51, not 53.
INSTANTIATE_TEST_SUITE_P(
    Board, NearestBallTest,
    ::testing::Values(SMoveCase{"next ball in the row, gaps skipped",
                                D::Right,
                                {"................", "..S...E..o......", "...o............",
                                 "................", "................", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"left along the row",
                                D::Left,
                                {"................", "o..E.S..o.......", "....o...........",
                                 "................", "................", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"up the column over empty rows",
                                D::Up,
                                {".....E..........", "................", "................",
                                 ".....S..........", "................", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"down to the nearest row, before the column's own ball",
                                D::Down,
                                {"................", "..S.............", "................",
                                 "...E............", "................", "................",
                                 "................", "................", "..o............."}},
                      SMoveCase{"in the nearest row down, the nearest column",
                                D::Down,
                                {"................", "......S.........", "o.......E.......",
                                 "......o.........", "................", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"past the last ball of the row: the nearest row with a ball ahead",
                                D::Right,
                                {"........o.......", "................", "S...............",
                                 ".E..............", "..........o.....", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"rows equally far: the one above",
                                D::Right,
                                {"................", ".......E........", "...S............",
                                 ".......o........", "................", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"columns equally far: the one to the left",
                                D::Down,
                                {"................", "....S...........", "................",
                                 "...E.o..........", "................", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"in the nearest row, the nearest ball along",
                                D::Left,
                                {"o...E...S.......", "................", "........o.......",
                                 "................", "................", "................",
                                 "...o............", "................", "................"}},
                      SMoveCase{"a ball in the same column is not ahead",
                                D::Right,
                                {"................", "................", "......o.........",
                                 "......S.........", "......o.........", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"nothing at the right edge",
                                D::Right,
                                {"oooooooooooooooo", "oooooooooooooooS", "oooooooooooooooo",
                                 "oooooooooooooooo", "oooooooooooooooo", "oooooooooooooooo",
                                 "oooooooooooooooo", "oooooooooooooooo", "oooooooooooooooo"}},
                      SMoveCase{"nothing at the top edge",
                                D::Up,
                                {"......S.........", "oooooooooooooooo", "................",
                                 "................", "................", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"nothing at the bottom edge",
                                D::Down,
                                {"................", "................", "................",
                                 "................", "................", "................",
                                 "................", "................", "S..............."}},
                      SMoveCase{"nothing at the left edge",
                                D::Left,
                                {"................", "................", "................",
                                 "................", "S...............", "................",
                                 "................", "................", "................"}},
                      SMoveCase{"the last ball alone",
                                D::Down,
                                {"................", "................", "................",
                                 "................", "................", "................",
                                 "................", "................", "...............S"}}));

// There is no 'S', so the drawing only supplies the balls and the expected cell, 2 * 16 + 5 = 37.
// The ball at cell 50 stands further left but in a later row, which tells reading order apart from
// a search by columns.
TEST(NearestBallTest, WithNothingHoveredEveryArrowReachesTheFirstBallInReadingOrder) {
    const SDrawnBoard board = Draw({"................", "................", ".....E..o.......",
                                    "..o.............", "................", "................",
                                    "................", "................", "................"});
    for (D direction : {D::Left, D::Right, D::Up, D::Down})
        EXPECT_EQ(NearestBallInDirection(board.balls, -1, direction), board.expected);
    // An empty board must give -1 even without a start cell. The flags are cleared by hand so that
    // the result does not hang on how CBall starts out.
    Balls empty;
    for (CBall& ball : empty)
        ball.m_bAlive = 0;
    EXPECT_EQ(NearestBallInDirection(empty, -1, D::Right), -1);
}

// A hover frame left on a removed ball moves on as from that cell.
// A ball alone in its row, between rows whose balls lie ahead of every arrow that could reach
// it: only Up and Down going row by row get there.
TEST(NearestBallTest, ABallAloneInItsRowIsReachedRowByRow) {
    // The search begins at cell 9, an 'o' in row 0, not at the 'S' in cell 5, which is just one
    // more ball here. Row 1 holds a single ball, in column 10, so Down must give 16 + 10 = 26.
    const SDrawnBoard board = Draw({".....S...o.o....", "..........E.....", "oo...........o..",
                                    "..o............o", "...o.......o...o", ".........o...o..",
                                    "...o............", "...o.o.......o..", "..oo........o..."});
    EXPECT_EQ(NearestBallInDirection(board.balls, 9, D::Down), board.expected);
}

// The arrows never strand the frame: on random boards of every density each ball reaches
// every other.
TEST(NearestBallTest, EveryBallReachesEveryOtherOnRandomBoards) {
    // A fixed seed makes the boards the same on each run, so a failing round can be repeated. The
    // standard fixes the output of mt19937, and the code takes plain remainders of it.
    std::mt19937 random(20261218);
    for (int round = 0; round < 120; ++round) {
        Balls balls;
        std::vector<int> alive;
        for (int cell = 0; cell < kCellCount; ++cell) {
            // The share of balls grows by one percent a round, from 2 in round 0 to 61 in round
            // 59, then starts again at 2 in round 60, so 120 rounds try each density twice.
            balls[cell].m_bAlive = static_cast<int>(random() % 100) < 2 + round % 60 ? 1 : 0;
            if (balls[cell].m_bAlive == 1)
                alive.push_back(cell);
        }
        // The moves are worked out once per board because the walk below is repeated from each
        // ball. Rows of empty cells stay zero and are not meant to be read. The cast from k relies
        // on the four directions having the values 0 to 3.
        std::array<std::array<int, 4>, kCellCount> moves{};
        for (int cell : alive)
            for (int k = 0; k < 4; ++k)
                moves[cell][k] =
                    NearestBallInDirection(balls, cell, static_cast<EBoardDirection>(k));
        // A depth-first walk with its own stack. Reaching the full set from each start is stronger
        // than from one start, since an arrow need not have a way back.
        for (int from : alive) {
            std::array<bool, kCellCount> seen{};
            std::vector<int> next{from};
            seen[from] = true;
            size_t reached = 0;
            while (!next.empty()) {
                const int cell = next.back();
                next.pop_back();
                ++reached;
                for (int to : moves[cell])
                    if (to >= 0 && !seen[to]) {
                        // Marked when pushed, not when popped; otherwise two balls pointing to the
                        // same cell could push it twice and "reached" would count it twice. The
                        // test for -1 comes first because it must not be used as an index.
                        seen[to] = true;
                        next.push_back(to);
                    }
            }
            // The start counts itself, so a lone ball gives 1 of 1. A board without balls never
            // gets here, as the outer loop has nothing to start from.
            ASSERT_EQ(reached, alive.size()) << "round " << round << " from " << from;
        }
    }
}

// The hovered cell may hold no ball, and the arrow still counts from its row and column: from cell
// 17 Right must find cell 22.
TEST(NearestBallTest, StartsFromAnEmptyCellAsFromItsPlace) {
    SDrawnBoard board = Draw({"................", ".S....E.........", "................",
                              "................", "................", "................",
                              "................", "................", "................"});
    // Draw has put a ball on 'S', so it is taken off here; this is why the board is not const.
    board.balls[board.start].m_bAlive = 0;
    EXPECT_EQ(NearestBallInDirection(board.balls, board.start, D::Right), board.expected);
}

} // namespace
