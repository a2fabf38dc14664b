/*
 * Drives a hint from its pair scan to the end of its flash, then compares the scan with a plain
 * search. ShowHint finds a pair, takes the penalty off the time bar, stores the two cells and
 * starts the flash timer; FlashTick then flips the pair's highlight until the eighth tick kills
 * the timer. The tests call FlashTick and ClockTick by hand in place of timers. TakeEvents hands
 * over the recorded events and empties the record, so calling it before a step lets the next call
 * show that step alone.
 */
#include "tests/game/board_text.h"
#include "tests/game/test_game.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

class HintTest : public ::testing::Test {
protected:
    // Drops the events of the level setup, so that a test sees only what it causes itself.
    void SetUp() override {
        game.SetupLevel();
        game.TakeEvents();
    }
    // Lists cells in ascending order, so results can be compared with literal vectors.
    std::vector<int> Selected() const {
        std::vector<int> cells;
        for (int i = 0; i < kCellCount; ++i)
            if (game.m_balls[i].m_bSelected == 1)
                cells.push_back(i);
        return cells;
    }
    CTestGame game;
};

// Faces 7 at cells 3 and 40 are joinable through the lane above; faces 2 at 16 and 17 are
// neighbours. The scan takes the smallest first cell, so 3 with 40 wins over 16 with 17.
const char* const kTwoPairs = "...7............"
                              "22.............."
                              "................"
                              "................"
                              "................"
                              "................"
                              "................"
                              "................"
                              "................";

TEST_F(HintTest, ChargesThePenaltyAndFlashesThePairWithTheSmallestFirstCell) {
    std::string board = kTwoPairs;
    // Gives the 7 at cell 3 its partner in row 2, column 8 (2 * 16 + 8). Tests that use kTwoPairs
    // unchanged have a lone 7, which leaves 16 with 17 as the only move.
    board[40] = '7';
    SetBoard(game, board);
    game.ShowHint();
    EXPECT_EQ(game.m_timeBar.m_nValue, 10000 - 400);
    EXPECT_EQ(game.m_nHintFirst, 3);
    EXPECT_EQ(game.m_nHintSecond, 40);
    EXPECT_EQ(game.TakeEvents(), (Events{"settimer 2005 200", "hint taken"}));
    EXPECT_EQ(game.m_nSelCell, -1) << "a hint selects nothing";
    // The pair is not highlighted yet; the first FlashTick does that.
    EXPECT_EQ(Selected(), std::vector<int>{});
}

TEST_F(HintTest, BoardWithoutAMoveCostsNothingAndShowsNothing) {
    // The two balls touch, at cells 30 and 31, so only their different faces rule out a move.
    SetBoard(game, std::string(30, '.') + "12" + std::string(112, '.'));
    EXPECT_EQ(game.HasNoMove(), 1);
    game.ShowHint();
    EXPECT_EQ(game.m_timeBar.m_nValue, 10000);
    EXPECT_EQ(game.m_nHintFirst, -1);
    EXPECT_EQ(game.m_nHintSecond, -1);
    EXPECT_EQ(game.TakeEvents(), Events{});
}

TEST_F(HintTest, EmptyBoardHasNoMove) {
    SetBoard(game, std::string(kCellCount, '.'));
    // An empty board answers 1 just like a stuck one, so HasNoMove alone cannot tell a cleared
    // level from a dead board.
    EXPECT_EQ(game.HasNoMove(), 1);
}

TEST_F(HintTest, FlashEndsAfterEightTicksAsItBegan) {
    SetBoard(game, kTwoPairs);
    game.TryPair(16); // the player's selection is one of the hinted balls
    game.ShowHint();
    ASSERT_EQ(game.m_nHintFirst, 16);
    game.TakeEvents();
    for (int tick = 1; tick <= 8; ++tick) {
        game.FlashTick();
        // Each tick flips both balls. Cell 16 starts selected and 17 does not, so they stay
        // opposite, and eight flips, an even number, bring both back to where they began.
        const int expected17 = tick % 2 == 1 ? 1 : 0;
        EXPECT_EQ(game.m_balls[17].m_bSelected, expected17) << tick;
        EXPECT_EQ(game.m_balls[16].m_bSelected, 1 - expected17) << tick;
    }
    EXPECT_EQ(game.m_nFlashCount, 8);
    EXPECT_FALSE(game.IsTimerRunning(TIMER_FLASH));
    EXPECT_EQ(Selected(), std::vector<int>{16});
    const Events events = game.TakeEvents();
    // Sixteen events over the eight ticks, plus the closing killtimer.
    EXPECT_EQ(events.size(), 17u);
    EXPECT_EQ(events.back(), "killtimer 2005");
}

TEST_F(HintTest, SecondHintAfterAnOddTickLeavesThePairHighlighted) {
    SetBoard(game, kTwoPairs);
    game.ShowHint();
    game.FlashTick();
    game.ShowHint();
    EXPECT_EQ(game.m_timeBar.m_nValue, 10000 - 800);
    // The second hint restarts the count but does not undo the highlight the odd tick left, so
    // eight more flips start and end with the pair lit.
    EXPECT_EQ(game.m_nFlashCount, 0);
    for (int tick = 0; tick < 8; ++tick)
        game.FlashTick();
    EXPECT_EQ(Selected(), (std::vector<int>{16, 17}));
}

TEST_F(HintTest, NewLevelDuringAFlashLetsItRunOverTheNewBoard) {
    SetBoard(game, kTwoPairs);
    game.ShowHint();
    game.FlashTick();
    game.FlashTick();
    game.FlashTick();
    // Three ticks have left the pair lit. The new deal clears the highlight and the count restarts
    // at 0 while the timer goes on, so the eight flips that follow end dark.
    game.OnStartGame();
    EXPECT_EQ(game.m_nFlashCount, 0);
    EXPECT_TRUE(game.IsTimerRunning(TIMER_FLASH));
    for (int tick = 0; tick < 8; ++tick)
        game.FlashTick();
    EXPECT_FALSE(game.IsTimerRunning(TIMER_FLASH));
    EXPECT_EQ(Selected(), std::vector<int>{});
}

TEST_F(HintTest, PauseIsRefusedOnlyWhileAFlashIsUnderWay) {
    SetBoard(game, kTwoPairs);
    game.ShowHint();
    game.OnPause(); // before the first flash tick: accepted
    EXPECT_EQ(game.m_bPaused, 1);
    // The second call resumes the game, so that the refusal below is seen on a running one.
    game.OnPause();
    game.FlashTick();
    game.TakeEvents();
    game.OnPause(); // during the flash: nothing at all
    EXPECT_EQ(game.m_bPaused, 0);
    EXPECT_EQ(game.TakeEvents(), Events{});
    // Starts at 1 because one tick has already run; these seven complete the eight, after which a
    // pause is accepted again.
    for (int tick = 1; tick < 8; ++tick)
        game.FlashTick();
    game.OnPause();
    EXPECT_EQ(game.m_bPaused, 1);
}

TEST_F(HintTest, HintButtonDoesNothingWhilePaused) {
    SetBoard(game, kTwoPairs);
    game.OnPause();
    game.TakeEvents();
    // Goes through OnHint, the button's handler, where the other tests call ShowHint directly.
    game.OnHint();
    EXPECT_EQ(game.TakeEvents(), Events{});
    EXPECT_EQ(game.m_timeBar.m_nValue, 10000);
}

TEST_F(HintTest, HintCostingMoreThanIsLeftEndsTheGameOnTheNextTick) {
    SetBoard(game, kTwoPairs);
    game.m_timeBar.m_nValue = 300;
    game.ShowHint();
    // The penalty is taken in full and not stopped at zero: 300 - 400 = -100. ShowHint itself does
    // not end the game; the next ClockTick finds the time run out.
    EXPECT_EQ(game.m_timeBar.m_nValue, -100);
    EXPECT_EQ(game.m_nLevel, 1);
    game.TakeEvents();
    game.ClockTick();
    const Events events = game.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "killtimer 2004");
    EXPECT_EQ(events[1], "sound timeout");
}

// Rows of six faces repeating with a shift, so that no two equal faces touch or share an
// edge line; the pair of 'z' in the middle of row 4 is the only move, and the hole it
// leaves touches six balls of six different faces.
constexpr int kPairCell = 4 * 16 + 7;

// Letters run from 'a' to 'q', a period of 17 over rows of 16, so no letter repeats within a row.
// The 'z' pair goes in last, over the pattern, at cells 71 and 72.
std::string DeadBoardWithOneMove() {
    std::string text;
    for (int row = 0; row < kBoardRows; ++row)
        for (int column = 0; column < kBoardColumns; ++column)
            text += static_cast<char>('a' + (column + 3 * row) % 17);
    text[kPairCell] = text[kPairCell + 1] = 'z';
    return text;
}

TEST_F(HintTest, MatchLeavingADeadBoardReshufflesUntilAMoveExists) {
    SetBoard(game, DeadBoardWithOneMove());
    // Takes the pair off by its flags alone to prove that the rest of the board is dead, then puts
    // it back. Without this check the match below might leave a move and never need a reshuffle.
    game.m_balls[kPairCell].m_bAlive = game.m_balls[kPairCell + 1].m_bAlive = 0;
    ASSERT_EQ(game.HasNoMove(), 1) << BoardText(game);
    game.m_balls[kPairCell].m_bAlive = game.m_balls[kPairCell + 1].m_bAlive = 1;
    const auto counts = FaceCounts(game);

    game.TryPair(kPairCell);
    game.TryPair(kPairCell + 1);
    EXPECT_EQ(game.HasNoMove(), 0);
    auto after = FaceCounts(game);
    // 'z' is digit 35 in base 36. Adding back the two matched balls must give the old counts,
    // since a reshuffle only moves faces between occupied cells.
    after[35] += 2;
    EXPECT_EQ(after, counts);
    for (int i = 0; i < kCellCount; ++i)
        EXPECT_EQ(game.m_balls[i].m_bAlive, i == kPairCell || i == kPairCell + 1 ? 0 : 1) << i;
}

TEST_F(HintTest, MatchLeavingTwoBallsNeedsNoReshuffle) {
    // The 9s land on cells 102 and 123, in different rows and columns, and can be joined through
    // empty cells once the 4s are gone.
    SetBoard(game, std::string(40, '.') + "44" + std::string(60, '.') + "9" + std::string(20, '.') +
                       "9" + std::string(20, '.'));
    const std::string before = BoardText(game);
    game.TryPair(40);
    game.TryPair(41);
    std::string expected = before;
    // BoardText puts a newline after each row, so a cell's index grows by its row number: cell 40,
    // in row 2, is character 42.
    expected[40 + 40 / 16] = expected[41 + 41 / 16] = '.';
    EXPECT_EQ(BoardText(game), expected);
    EXPECT_EQ(game.clock.Waits(), 0);
}

} // namespace

namespace {

// Equality covers the path members as well as the pair, so a scan that finds the right pair but
// leaves another path behind still fails.
struct SScanResult {
    int first = -1, second = -1, segments = 0;
    POINT corner1{}, corner2{};
    bool operator==(const SScanResult&) const = default;
};

SScanResult PathMembers(const COrbaGame& game, int first, int second) {
    return {first, second, game.m_nSegments, game.m_ptCorner1, game.m_ptCorner2};
}

// The pair scan as plainly written: every ordered pair of equal faces, searched in turn.
SScanResult PlainScan(COrbaGame& game) {
    for (int i = 0; i < kCellCount; ++i)
        for (int j = 0; j < kCellCount; ++j)
            if (j != i && game.m_balls[i].m_bAlive == 1 && game.m_balls[j].m_bAlive == 1 &&
                game.m_balls[i].m_nFace == game.m_balls[j].m_nFace && game.FindPath(i, j) == 1)
                return PathMembers(game, i, j);
    // With no pair found, the path members hold what the last failed FindPath left, or the
    // caller's presets if no search ran. ShowHint has to match that too.
    return PathMembers(game, -1, -1);
}

TEST(PairScan, FindsWhatThePlainScanFindsAndLeavesTheSamePath) {
    // Many faces make few equal pairs, so that dead boards come up too.
    const int kFaceRanges[] = {36, 400, 2000};
    // A fixed seed repeats the boards from run to run. The standard fixes the output of mt19937
    // but not of bernoulli_distribution, so another standard library may remove other balls.
    std::mt19937 random(144);
    CTestGame game;
    // Must be above zero, because the loop recognises a found pair by the drop in time.
    game.m_nHintPenalty = 400;
    int dead = 0;
    for (int board = 0; board < 2000; ++board) {
        // The share of removed balls runs from 0 to 0.48 in steps of 0.02. As 25 and 3 have no
        // common factor, each share meets each face range.
        std::bernoulli_distribution removed(0.02 * (board % 25));
        for (CBall& ball : game.m_balls)
            ball.m_bAlive = removed(random) ? 0 : 1;
        for (int i = 0; i < kCellCount; ++i)
            game.m_balls[i].m_nFace = static_cast<int>(random() % kFaceRanges[board % 3]);
        game.m_nSegments = 2;
        game.m_ptCorner1 = game.m_ptCorner2 = {5, 5};
        const SScanResult expected = PlainScan(game);
        // Both scans need the same starting values, since a board without a search leaves them
        // untouched.
        game.m_nSegments = 2;
        game.m_ptCorner1 = game.m_ptCorner2 = {5, 5};
        // Refilled for each board; otherwise one earlier hint would make every later board look as
        // if it had a move.
        game.m_timeBar.m_nValue = 10000;
        game.ShowHint();
        const bool found = game.m_timeBar.m_nValue < 10000;
        const SScanResult actual =
            PathMembers(game, found ? game.m_nHintFirst : -1, found ? game.m_nHintSecond : -1);
        ASSERT_EQ(actual, expected) << BoardText(game);
        dead += found ? 0 : 1;
    }
    // Guards the test itself: both boards with a move and boards without one must come up often
    // enough to count.
    EXPECT_GT(dead, 200);
    EXPECT_LT(dead, 1800);
}

} // namespace
