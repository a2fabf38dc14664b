#include "tests/game/board_text.h"
#include "tests/game/test_game.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A board holding only column 6, given top to bottom.
std::string ColumnSix(const std::string& cells) {
    // The argument needs nine characters, one for each row, since the loop reads that many without
    // looking at its length.
    std::string text(kCellCount, '.');
    for (int row = 0; row < kBoardRows; ++row)
        text[row * kBoardColumns + 6] = cells[row];
    return text;
}

// A board holding only row 4, given left to right.
std::string RowFour(const std::string& cells) {
    // Four empty rows on either side of the given one make up the nine, so the argument must be
    // exactly 16 characters long for the text to fill the board.
    return std::string(4 * kBoardColumns, '.') + cells + std::string(4 * kBoardColumns, '.');
}

// Ends every 16 characters with a newline, the form in which BoardText returns a board, so that
// the two can be compared directly.
std::string Lines(const std::string& text) {
    std::string lines;
    for (int row = 0; row < kBoardRows; ++row)
        lines += text.substr(row * kBoardColumns, kBoardColumns) + "\n";
    return lines;
}

// One shift after a pair has left. PrintTo shows the name alone when a case fails.
struct SShiftCase {
    friend void PrintTo(const SShiftCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int mode;
    std::string board;    // before the pair leaves
    int removed[2];       // the pair's cells
    std::string expected; // after the shift
};

class ApplyShiftTest : public ::testing::TestWithParam<SShiftCase> {};

TEST_P(ApplyShiftTest, PacksEveryLineInOrder) {
    const SShiftCase& c = GetParam();
    CTestGame game;
    SetBoard(game, c.board);
    for (const int cell : c.removed)
        game.m_balls[cell].m_bAlive = 0;
    game.m_nShiftMode = c.mode;
    game.TakeEvents();
    game.ApplyShift();
    EXPECT_EQ(BoardText(game), Lines(c.expected));
    EXPECT_EQ(game.TakeEvents(), std::vector<std::string>{})
        << "the balls move on the board only; the repaint after the pair shows them";
}

const std::string kColumn = ColumnSix("012345678");
const std::string kRow = RowFour("abcdefghijklmnop");
// The first two are cells 38 and 102 in column 6, the other two cells 67 and 74 in row 4. They
// take 2 and 6 out of kColumn, and d and k out of kRow.
constexpr int kRow2 = 2 * 16 + 6, kRow6 = 6 * 16 + 6, kColumn3 = 4 * 16 + 3,
              kColumn10 = 4 * 16 + 10;

// The gaps lie apart, so balls have to move by different distances. In the Up case 3, 4 and 5 rise
// by one row, 7 and 8 by two, and 0 and 1 stay. In the Right case a, b and c move by two columns
// and e to j by one. Modes 0, 5 and -1 must leave the gaps where they are.
INSTANTIATE_TEST_SUITE_P(
    Modes, ApplyShiftTest,
    ::testing::Values(
        SShiftCase{"Up", 1, kColumn, {kRow2, kRow6}, ColumnSix("0134578..")},
        SShiftCase{"Down", 2, kColumn, {kRow2, kRow6}, ColumnSix("..0134578")},
        SShiftCase{"Left", 3, kRow, {kColumn3, kColumn10}, RowFour("abcefghijlmnop..")},
        SShiftCase{"Right", 4, kRow, {kColumn3, kColumn10}, RowFour("..abcefghijlmnop")},
        SShiftCase{"None", 0, kColumn, {kRow2, kRow6}, ColumnSix("01.345.78")},
        SShiftCase{"UnknownModeFive", 5, kRow, {kColumn3, kColumn10}, RowFour("abc.efghij.lmnop")},
        SShiftCase{"NegativeMode", -1, kColumn, {kRow2, kRow6}, ColumnSix("01.345.78")}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line of the board holds a ball one cell away from the edge the balls move towards and
// one at the far edge, so a pass that leaves out the first or the last line, or the cells at
// either end of a line, leaves a ball where it was.
struct SEdgeCase {
    friend void PrintTo(const SEdgeCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    int mode;
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// Joins rows of text into one board with a newline after each, which serves both as input and as
// the expected output.
std::string Rows(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

class ApplyShiftEdgeTest : public ::testing::TestWithParam<SEdgeCase> {};

TEST_P(ApplyShiftEdgeTest, MovesTheBallsOfEveryLineUpToTheEdge) {
    const SEdgeCase& c = GetParam();
    CTestGame game;
    // The gaps are already part of the text, so no ball has to be removed before the shift. In the
    // Up case 0 goes from row 1 to row 0 and g from row 8 to row 1.
    SetBoard(game, Rows(c.before));
    game.m_nShiftMode = c.mode;
    game.ApplyShift();
    EXPECT_EQ(BoardText(game), Rows(c.after));
}

// Each board as nine rows of text.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryEdge, ApplyShiftEdgeTest,
    ::testing::Values(
        SEdgeCase{"Up",
                  1,
                  {"................",
                   "0123456789abcdef",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "ghijklmnopqrstuv"},
                  {"0123456789abcdef",
                   "ghijklmnopqrstuv",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................"}},
        SEdgeCase{"Down",
                  2,
                  {"0123456789abcdef",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "ghijklmnopqrstuv",
                   "................"},
                  {"................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "................",
                   "0123456789abcdef",
                   "ghijklmnopqrstuv"}},
        SEdgeCase{"Left",
                  3,
                  {".0.............a",
                   ".1.............b",
                   ".2.............c",
                   ".3.............d",
                   ".4.............e",
                   ".5.............f",
                   ".6.............g",
                   ".7.............h",
                   ".8.............i"},
                  {"0a..............",
                   "1b..............",
                   "2c..............",
                   "3d..............",
                   "4e..............",
                   "5f..............",
                   "6g..............",
                   "7h..............",
                   "8i.............."}},
        SEdgeCase{"Right",
                  4,
                  {"0.............a.",
                   "1.............b.",
                   "2.............c.",
                   "3.............d.",
                   "4.............e.",
                   "5.............f.",
                   "6.............g.",
                   "7.............h.",
                   "8.............i."},
                  {"..............0a",
                   "..............1b",
                   "..............2c",
                   "..............3d",
                   "..............4e",
                   "..............5f",
                   "..............6g",
                   "..............7h",
                   "..............8i"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ApplyShift, RefillsTheEdgeRowFromTheFarSide) {
    CTestGame game;
    SetBoard(game, std::string(kCellCount, '1'));
    // Two balls leave the bottom row, at columns 4 and 5. Moving down, both columns drop by one
    // row, so the bottom row is full again and the gaps come out at the top.
    game.m_balls[8 * 16 + 4].m_bAlive = 0;
    game.m_balls[8 * 16 + 5].m_bAlive = 0;
    game.m_nShiftMode = 2;
    game.ApplyShift();
    for (int column = 0; column < kBoardColumns; ++column) {
        const bool gap = column == 4 || column == 5;
        EXPECT_EQ(game.m_balls[column].m_bAlive, gap ? 0 : 1) << column;
        EXPECT_EQ(game.m_balls[8 * 16 + column].m_bAlive, 1) << column;
    }
}

TEST(ApplyShift, MovedBallShowsItsNormalPictureAndTheCellKeepsItsHover) {
    CTestGame game;
    SetBoard(game, kColumn);
    // The reference stands for the cell in row 2, not for a ball. After the shift it shows the
    // ball that came up from row 3.
    CBall& removed = game.m_balls[2 * 16 + 6];
    removed.m_bAlive = 0;
    removed.m_bSelected = 1; // still highlighted when it left the board
    removed.m_bHover = 1;    // the mouse rests on this cell
    // The ball about to move is selected as well, so the check below fails if the flag travels
    // with it.
    game.m_balls[3 * 16 + 6].m_bSelected = 1;
    game.m_nShiftMode = 1;
    game.ApplyShift();

    EXPECT_EQ(removed.m_bAlive, 1);
    // Face 3 proves that the ball from row 3 has arrived.
    EXPECT_EQ(removed.m_nFace, 3);
    EXPECT_EQ(removed.m_bSelected, 0);
    EXPECT_EQ(removed.m_bHover, 1);
    // Hover belongs to the place under the mouse, so it neither moves with a ball nor spreads to
    // the cell the ball came from.
    EXPECT_EQ(game.m_balls[3 * 16 + 6].m_bHover, 0);
}

} // namespace
