#include "game/levels.h"
#include "tests/game/board_text.h"
#include "tests/game/test_game.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// A started game (level 1, board dealt, clock running) with the start-up events dropped.
class PlayTest : public ::testing::Test {
protected:
    // SetupLevel records events of its own, such as the start of the clock, so the list is emptied
    // after it and not before.
    void SetUp() override {
        game.SetupLevel();
        game.TakeEvents();
    }
    CTestGame game;
};

// Two balls of face 3 that join straight; everything else a wall of face 1.
const std::string kPairBoard = std::string(20, '1') + "33" + std::string(122, '1');

TEST(SetupLevel, CopiesEveryLevelRow) {
    CTestGame game;
    for (int level = 1; level <= kLevelCount; ++level) {
        const SLevel& row = kLevels[level - 1];
        game.m_nLevel = level;
        game.m_timeBar.m_nValue = 5;
        game.m_bPaused = 1;
        game.m_nFlashCount = 8;
        game.SetupLevel();
        EXPECT_EQ(game.m_nFaces, row.nFaces) << level;
        EXPECT_EQ(game.m_nTimeStep, row.nTimeStep) << level;
        EXPECT_EQ(game.m_nHintPenalty, row.nHintPenalty) << level;
        EXPECT_EQ(game.m_nShiftMode, row.nShiftMode) << level;
        EXPECT_EQ(game.m_nPairBonus, row.nPairBonus) << level;
        EXPECT_EQ(game.m_timeBar.m_nValue, kFullClock);
        EXPECT_EQ(game.m_bPaused, 0);
        EXPECT_EQ(game.m_nFlashCount, 0);
        EXPECT_TRUE(game.IsTimerRunning(TIMER_CLOCK));
    }
}

// The game's own ten levels, as the players know them; a level added later goes after them.
TEST(Levels, TheFirstTenAreTheGamesOwn) {
    const SLevel expected[] = {{18, 7, 400, 0, 75}, {18, 7, 400, 1, 75}, {24, 6, 400, 0, 75},
                               {24, 6, 400, 1, 75}, {24, 6, 400, 2, 75}, {24, 5, 400, 3, 75},
                               {36, 4, 500, 1, 75}, {36, 4, 500, 2, 75}, {36, 4, 600, 3, 75},
                               {36, 5, 700, 4, 75}};
    ASSERT_GE(kLevelCount, 10);
    for (int i = 0; i < 10; ++i) {
        const SLevel& row = kLevels[i];
        EXPECT_EQ((std::array{row.nFaces, row.nTimeStep, row.nHintPenalty, row.nShiftMode,
                              row.nPairBonus}),
                  (std::array{expected[i].nFaces, expected[i].nTimeStep, expected[i].nHintPenalty,
                              expected[i].nShiftMode, expected[i].nPairBonus}))
            << "level " << i + 1;
    }
}

// The check the level table passes at compile time, on face counts it must refuse.
TEST(Levels, OnlyFaceCountsThatDealEveryFaceInPairsAreAccepted) {
    const struct {
        int faces;
        bool accepted;
    } cases[] = {{1, true},   {18, true},  {24, true},  {36, true}, {0, false},
                 {30, false}, {72, false}, {37, false}, {48, false}};
    for (const auto& c : cases)
        EXPECT_EQ(DealsEveryFaceInPairs({c.faces, 7, 400, 0, 75}), c.accepted) << c.faces;
}

TEST_F(PlayTest, MatchRemovesThePairAndScores) {
    SetBoard(game, kPairBoard);
    game.TryPair(20);
    game.TryPair(21);
    EXPECT_EQ(game.TakeEvents(), (Events{"redraw 20", "redraw 21", "sound match",
                                         "pair removed 20 21", "drawpath 20 21", "invalidate"}));
    EXPECT_EQ(game.m_balls[20].m_bAlive, 0);
    EXPECT_EQ(game.m_balls[21].m_bAlive, 0);
    EXPECT_EQ(game.m_nScore, 1100);
    EXPECT_EQ(game.m_nSelCell, -1);
    EXPECT_EQ(game.m_timeBar.m_nValue, 10000)
        << "the bonus above a full clock is lost at the repaint";
}

TEST_F(PlayTest, MatchOnAShiftingLevelPacksTheBoard) {
    // The two balls of face 3 leave rows 3 and 4 of column 4. Under mode 2 the balls above them
    // drop two rows, so a moves from row 0 to row 2, while d to g stay.
    const std::string before = "1111a11111111111\n"
                               "1111b11111111111\n"
                               "1111c11111111111\n"
                               "1111311111111111\n"
                               "1111311111111111\n"
                               "1111d11111111111\n"
                               "1111e11111111111\n"
                               "1111f11111111111\n"
                               "1111g11111111111\n";
    const std::string after = "1111.11111111111\n"
                              "1111.11111111111\n"
                              "1111a11111111111\n"
                              "1111b11111111111\n"
                              "1111c11111111111\n"
                              "1111d11111111111\n"
                              "1111e11111111111\n"
                              "1111f11111111111\n"
                              "1111g11111111111\n";
    SetBoard(game, before);
    // Level 1 has shift mode 0, so the mode is set by hand.
    game.m_nShiftMode = 2;
    game.TryPair(3 * 16 + 4);
    game.TryPair(4 * 16 + 4);
    EXPECT_EQ(BoardText(game), after);
}

TEST_F(PlayTest, BonusIsKeptBelowAFullClock) {
    SetBoard(game, kPairBoard);
    game.m_timeBar.m_nValue = 9000;
    game.TryPair(20);
    game.TryPair(21);
    EXPECT_EQ(game.m_timeBar.m_nValue, 9075);
}

// Cell 19 has face 1 and cell 20 face 3. The new ball is redrawn before the old one loses its
// highlight, hence 19, 20, 19.
TEST_F(PlayTest, SecondClickOnAnotherFaceMovesTheSelection) {
    SetBoard(game, kPairBoard);
    game.TryPair(19);
    game.TryPair(20);
    EXPECT_EQ(game.TakeEvents(), (Events{"redraw 19", "redraw 20", "redraw 19"}));
    EXPECT_EQ(game.m_balls[19].m_bSelected, 0);
    EXPECT_EQ(game.m_balls[20].m_bSelected, 1);
    EXPECT_EQ(game.m_nSelCell, 20);
}

TEST_F(PlayTest, ClickOnTheSelectedBallOrAnEmptyCellChangesNothing) {
    SetBoard(game, kPairBoard);
    game.m_balls[50].m_bAlive = 0;
    game.TryPair(20);
    game.TakeEvents();
    game.TryPair(20);
    game.TryPair(50);
    EXPECT_EQ(game.TakeEvents(), Events{});
    EXPECT_EQ(game.m_nSelCell, 20);
}

// Cells 20 and 81 lie at (4, 1) and (1, 5), both enclosed by the wall of face 1. The second click
// then acts as it does on a ball of another face.
TEST_F(PlayTest, EquallyFacedBallsWithoutAPathMoveTheSelection) {
    SetBoard(game, std::string(20, '1') + "3" + std::string(60, '1') + "3" + std::string(62, '1'));
    game.TryPair(20);
    game.TryPair(81);
    EXPECT_EQ(game.m_balls[20].m_bAlive, 1);
    EXPECT_EQ(game.m_nSelCell, 81);
}

TEST_F(PlayTest, ClearingTheLastPairClearsTheLevel) {
    SetBoard(game, std::string(70, '.') + "55" + std::string(72, '.'));
    game.m_timeBar.m_nValue = 6000;
    game.TryPair(70);
    game.TryPair(71);
    EXPECT_EQ(game.TakeEvents(),
              (Events{"redraw 70", "redraw 71", "sound match", "pair removed 70 71",
                      "drawpath 70 71", "invalidate", "killtimer 2004", "sound level",
                      "msgbox levelclear", "settimer 2004 100", "invalidate"}));
    EXPECT_EQ(game.m_nLevel, 2);
    EXPECT_EQ(game.m_nScore, 1000 + 100 + 6075);
    EXPECT_EQ(game.IsBoardEmpty(), 0);
    EXPECT_EQ(game.m_timeBar.m_nValue, 10000);
}

TEST_F(PlayTest, TheLastLevelWrapsToLevelOneKeepingTheScore) {
    game.m_nLevel = kLevelCount;
    game.m_nScore = 50000;
    game.m_timeBar.m_nValue = 9990; // the bonus lifts it to 10065, the repaint to 10000
    SetBoard(game, std::string(70, '.') + "55" + std::string(72, '.'));
    game.TryPair(70);
    game.TryPair(71);
    EXPECT_EQ(game.m_nLevel, 1);
    EXPECT_EQ(game.m_nScore, 50000 + 100 + 10000);
}

TEST_F(PlayTest, TimeOutComesOnTheTickThatEmptiesTheClock) {
    // Level 6 takes 5 a tick and reaches exactly 0 after 2000 ticks. Level 1 takes 7: after 1428
    // ticks 4 is left, and the next tick gives -3. Both zero and a negative value must end the
    // game.
    const struct { int level, ticks, lastValue; } cases[] = {{6, 2000, 0}, {1, 1429, -3}};
    for (const auto& c : cases) {
        game.m_nLevel = c.level;
        game.SetupLevel();
        // Runs one tick fewer than the time-out needs, so that the last one can be watched alone.
        for (int i = 1; i < c.ticks; ++i)
            game.ClockTick();
        ASSERT_GT(game.m_timeBar.m_nValue, 0);
        EXPECT_EQ(game.m_timeBar.m_nValue - game.m_nTimeStep, c.lastValue);
        game.m_nScore = 4321;
        game.TakeEvents();
        game.ClockTick();
        // The leaderboard receives the score before the new game puts it back to 1000.
        EXPECT_EQ(game.TakeEvents(),
                  (Events{"killtimer 2004", "sound timeout", "msgbox timeout", "leaderboard 4321 2",
                          "settimer 2004 100", "invalidate", "timebar"}));
        EXPECT_EQ(game.m_nLevel, 1);
        EXPECT_EQ(game.m_nScore, 1000);
        EXPECT_EQ(game.m_timeBar.m_nValue, 10000);
    }
}

// OnPause is a toggle, and either direction repaints the board and returns the focus.
TEST_F(PlayTest, PauseStopsAndResumeRestartsTheClock) {
    game.OnPause();
    EXPECT_EQ(game.TakeEvents(), (Events{"killtimer 2004", "invalidate", "focus"}));
    EXPECT_EQ(game.m_bPaused, 1);
    game.OnPause();
    EXPECT_EQ(game.TakeEvents(), (Events{"settimer 2004 100", "invalidate", "focus"}));
    EXPECT_EQ(game.m_bPaused, 0);
}

// The tray menu's hide and show while a level's end is on the screen pause and resume nothing:
// the clock stays stopped under the box, so the time-out cannot come (and be entered) twice.
class CPausedUnderTheBox : public CTestGame {
protected:
    // Stands in for a user who hides and shows the window while the box is open. The base call
    // comes first so that the box itself is still recorded.
    void ShowGameMessage(EGameMessage message) override {
        CTestGame::ShowGameMessage(message);
        // The flag is set before anything else runs, so a second box opened from the tick below
        // returns here instead of nesting without end.
        if (std::exchange(m_boxSeen, true))
            return;
        OnPause();
        OnPause();
        // If the resume had restarted the clock, this tick would end the game a second time, as
        // the time-out case starts with 1 on the clock.
        if (IsTimerRunning(TIMER_CLOCK))
            ClockTick();
    }

private:
    bool m_boxSeen = false;
};

TEST(PauseUnderTheBox, LeavesTheClockStopped) {
    for (const bool timeOut : {true, false}) {
        CPausedUnderTheBox game;
        game.SetupLevel();
        SetBoard(game, kPairBoard);
        game.m_timeBar.m_nValue = 1;
        // Drops the timer start of SetupLevel, which would otherwise be counted below as a second
        // one.
        game.TakeEvents();
        // For the level-clear case only the pair stays on the board. The time-out case skips the
        // loop.
        for (int cell = 0; cell < kCellCount && !timeOut; ++cell)
            game.m_balls[cell].m_bAlive = cell == 20 || cell == 21 ? 1 : 0;
        if (timeOut) {
            game.ClockTick();
        } else {
            game.TryPair(20);
            game.TryPair(21);
        }
        const Events events = game.TakeEvents();
        // One stop and one start belong to the change of level itself. A pause or resume that took
        // effect under the box would add to these counts.
        EXPECT_EQ(std::count(events.begin(), events.end(), "killtimer 2004"), 1) << timeOut;
        EXPECT_EQ(std::count(events.begin(), events.end(), "settimer 2004 100"), 1) << timeOut;
        EXPECT_EQ(game.m_bPaused, 0);
        EXPECT_EQ(game.m_nLevel, timeOut ? 1 : 2);
    }
}

TEST_F(PlayTest, NewGameWhilePausedStartsLevelOneRunning) {
    game.m_nLevel = 5;
    game.m_nScore = 7777;
    game.OnPause();
    game.TakeEvents();
    game.OnStartGame();
    // No timer is stopped here because the pause has already done so.
    EXPECT_EQ(game.TakeEvents(), (Events{"settimer 2004 100", "invalidate", "focus"}));
    EXPECT_EQ(game.m_nLevel, 1);
    EXPECT_EQ(game.m_nScore, 1000);
    EXPECT_EQ(game.m_bPaused, 0);
    EXPECT_TRUE(game.IsTimerRunning(TIMER_CLOCK));
}

TEST_F(PlayTest, RightButtonCancelsTheSelection) {
    SetBoard(game, kPairBoard);
    game.TryPair(5);
    game.TakeEvents();
    game.CancelSelection();
    EXPECT_EQ(game.TakeEvents(), Events{"redraw 5"});
    EXPECT_EQ(game.m_balls[5].m_bSelected, 0);
    EXPECT_EQ(game.m_nSelCell, -1);
    // Without a selection there is nothing to redraw, so a second call must leave no event.
    game.CancelSelection();
    EXPECT_EQ(game.TakeEvents(), Events{});
}

} // namespace
