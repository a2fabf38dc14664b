/*
 * Deals, hit-tests, reshuffles and empties boards on a CTestGame whose clock changes second when a
 * test sets it. Dealing and reshuffling depend on that second, so holding it fixed makes their
 * results repeatable. The reshuffle tests take snapshots with Faces and FaceCounts before the call
 * and compare them afterwards. Cells are numbered row by row, sixteen to a row, so cell 17 is row
 * 1, column 1.
 */
#include "game/levels.h"
#include "tests/game/board_text.h"
#include "tests/game/test_game.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Copies the face of empty cells too, without looking at m_bAlive; the reshuffle tests need this
// to see that a hole keeps its old face.
std::array<int, kCellCount> Faces(const COrbaGame& game) {
    std::array<int, kCellCount> faces{};
    for (int i = 0; i < kCellCount; ++i)
        faces[i] = game.m_balls[i].m_nFace;
    return faces;
}

class DealTest : public ::testing::TestWithParam<int> {};

TEST_P(DealTest, FillsTheBoardWithEqualCountsOfEveryFace) {
    CTestGame game;
    const int faces = GetParam();
    game.m_nFaces = faces;
    // Leftovers of an earlier game, set so that the checks below fail if the deal does not clear
    // them.
    game.m_balls[3].m_bSelected = 1;
    game.m_balls[7].m_bHover = 1;
    game.m_nSelCell = 3;
    game.DealBoard();

    for (const CBall& ball : game.m_balls) {
        EXPECT_EQ(ball.m_bAlive, 1);
        EXPECT_EQ(ball.m_bSelected, 0);
        EXPECT_EQ(ball.m_bHover, 0);
    }
    const std::map<int, int> counts = FaceCounts(game);
    ASSERT_EQ(static_cast<int>(counts.size()), faces);
    for (const auto& [face, count] : counts) {
        EXPECT_GE(face, 0);
        EXPECT_LT(face, faces);
        // All 144 cells are alive, so equal counts also require the face count to divide 144: 18
        // faces give 8 balls each, 36 give 4. A level with 35 faces would fail here.
        EXPECT_EQ(count, kCellCount / faces);
    }
    EXPECT_EQ(game.m_nSelCell, -1);
    EXPECT_EQ(game.m_nHoverCell, -1);
}

// Every face count a level deals.
std::vector<int> LevelFaceCounts() {
    std::vector<int> counts;
    for (const SLevel& level : kLevels)
        if (std::find(counts.begin(), counts.end(), level.nFaces) == counts.end())
            counts.push_back(level.nFaces);
    return counts;
}

INSTANTIATE_TEST_SUITE_P(FaceCounts, DealTest, ::testing::ValuesIn(LevelFaceCounts()));

TEST(Deal, MatchesThePlatformGeneratorForTheSecond) {
    // The first and last rows that the desktop runtime's generator deals at these seconds.
    struct SCase {
        std::int64_t second;
        int faces;
        std::array<int, 16> firstRow;
    };
    const SCase cases[] = {
        {1'000'000'000, 18, {14, 6, 12, 1, 16, 5, 14, 0, 3, 15, 15, 14, 2, 15, 5, 11}},
        {0, 36, {3, 20, 27, 30, 9, 31, 8, 5, 21, 19, 13, 17, 6, 28, 31, 8}},
    };
    for (const SCase& c : cases) {
        CTestGame game(c.second);
        game.m_nFaces = c.faces;
        game.DealBoard();
        for (int column = 0; column < kBoardColumns; ++column)
            EXPECT_EQ(game.m_balls[column].m_nFace, c.firstRow[column])
                << c.second << " " << column;
    }
}

TEST(Deal, SameSecondGivesSameBoardAndNextSecondAnother) {
    CTestGame game(500);
    game.DealBoard();
    const auto first = Faces(game);
    game.DealBoard();
    EXPECT_EQ(Faces(game), first);
    // Without a new second this deal would repeat the first board, as the one before it did.
    game.clock.Set(501);
    game.DealBoard();
    EXPECT_NE(Faces(game), first);
}

TEST(Deal, PlacesCellsOnTheScreenGrid) {
    CTestGame game;
    game.DealBoard();
    // Cell 143 is row 8, column 15: 45 + 15 * 42 = 675 and 82 + 8 * 48 = 466.
    const CBall& last = game.m_balls[143];
    EXPECT_EQ(last.m_nX, 675);
    EXPECT_EQ(last.m_nY, 466);
    EXPECT_EQ(last.m_nX + last.m_nWidth - 1, 716);
    EXPECT_EQ(last.m_nY + last.m_nHeight - 1, 513);
    EXPECT_EQ(last.m_crFrame, RGB(255, 255, 255));
    EXPECT_EQ(game.m_balls[17].m_nX, 45 + 42);
    EXPECT_EQ(game.m_balls[17].m_nY, 82 + 48);
}

// The grid covers x 45 to 716 and y 82 to 513. Points just outside need a range check before
// dividing: (44 - 45) / 42 truncates to column 0, and x = 717 gives column 16, which at y = 300
// (row 4) would be cell 80, the start of row 5.
TEST(CellFromPoint, MapsBoardPixelsToCellsWithExclusiveRightAndBottomEdges) {
    CTestGame game;
    const struct {
        POINT pt;
        int cell;
    } cases[] = {
        {{45, 82}, 0},    {{86, 129}, 0},   {{87, 82}, 1},    {{45, 130}, 16}, {{716, 513}, 143},
        {{717, 513}, -1}, {{717, 300}, -1}, {{716, 514}, -1}, {{44, 100}, -1}, {{100, 81}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game.CellFromPoint(c.pt), c.cell) << c.pt.x << "," << c.pt.y;
}

TEST(Reshuffle, LeavesBoardsOfNoneOrOneBallAlone) {
    for (const int alive : {0, 1}) {
        CTestGame game;
        game.DealBoard();
        for (CBall& ball : game.m_balls)
            ball.m_bAlive = 0;
        game.m_balls[77].m_bAlive = static_cast<BYTE>(alive);
        const auto before = Faces(game);
        game.Reshuffle();
        EXPECT_EQ(Faces(game), before);
    }
}

TEST(Reshuffle, KeepsOccupiedCellsAndFaceCounts) {
    CTestGame game;
    game.DealBoard();
    // Empties 48 of the 144 cells; the counts are taken afterwards, so they cover just the
    // remaining 96 balls.
    for (int i = 0; i < kCellCount; i += 3)
        game.m_balls[i].m_bAlive = 0;
    const auto counts = FaceCounts(game);
    const auto before = Faces(game);
    game.Reshuffle();
    EXPECT_EQ(FaceCounts(game), counts);
    EXPECT_NE(Faces(game), before);
    for (int i = 0; i < kCellCount; ++i) {
        EXPECT_EQ(game.m_balls[i].m_bAlive, i % 3 == 0 ? 0 : 1);
        if (i % 3 == 0) {
            EXPECT_EQ(game.m_balls[i].m_nFace, before[i]) << "an empty cell keeps its face";
        }
    }
}

TEST(Reshuffle, RepeatsOnePermutationWithinASecond) {
    // Label every cell with its own index to read the permutation off the faces.
    CTestGame game(77);
    for (int i = 0; i < kCellCount; ++i)
        game.m_balls[i].m_nFace = i;
    game.Reshuffle();
    const auto once = Faces(game);
    game.Reshuffle();
    // once[i] names the cell whose face moved to i, so the same permutation applied again gives
    // once[once[i]]. If once[5] is 9 and once[9] is 2, twice[5] must be 2.
    const auto twice = Faces(game);
    for (int i = 0; i < kCellCount; ++i)
        EXPECT_EQ(twice[i], once[once[i]]) << i;
}

TEST(IsBoardEmpty, IsTrueOnlyWithoutBalls) {
    CTestGame game;
    game.DealBoard();
    EXPECT_EQ(game.IsBoardEmpty(), 0);
    // The only ball sits in the last cell, so a check that stops one cell early fails.
    SetBoard(game, std::string(143, '.') + "4");
    EXPECT_EQ(game.IsBoardEmpty(), 0);
    SetBoard(game, std::string(144, '.'));
    EXPECT_EQ(game.IsBoardEmpty(), 1);
}

} // namespace
