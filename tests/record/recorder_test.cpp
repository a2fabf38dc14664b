// A game played on the rules with the recorder attached, replayed through the headless
// driver: the replay must end in the very board and state the game ended in.

#include "record/game_recorder.h"
#include "record/record_file.h"
#include "tests/record/pair_chooser.h"
#include "tools/orba-sim/sim_session.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>

namespace {

constexpr std::int64_t kStart = 1'000'000'000;

// The rules as the window runs them: it repaints when the test says so, as a window does
// when its event loop gets to it; while a dialog of the rules is open, it repaints, seconds
// pass and a running hint flash goes on ticking in the dialog's nested loop.
class CWindowLikeGame : public CHeadlessGame {
public:
    CWindowLikeGame(IGameClock& clock, CFixedClock& realClock)
        : CHeadlessGame(clock), m_real(realClock) {
        repaintOnInvalidate = false;
    }

    void Tick() {
        if (IsTimerRunning(TIMER_CLOCK))
            ClockTick();
    }
    void Flash(int times) {
        for (int i = 0; i < times && IsTimerRunning(TIMER_FLASH); ++i)
            FlashTick();
    }
    // What the window's mouse-move handler does to the hover frame.
    void HoverOver(int cell) {
        if (m_nHoverCell >= 0)
            m_balls[m_nHoverCell].m_bHover = 0;
        m_balls[cell].m_bHover = 1;
        m_nHoverCell = cell;
    }
    void Click(int cell) {
        if (m_bPaused == 0)
            TryPair(cell);
    }
    int dialogs = 0;
    std::int64_t secondAtClose = 0;

protected:
    void ShowGameMessage(EGameMessage message) override {
        CHeadlessGame::ShowGameMessage(message);
        WhileOpen();
    }
    void OpenLeaderboard(int score, int mode) override {
        CHeadlessGame::OpenLeaderboard(score, mode);
        WhileOpen();
    }

private:
    void WhileOpen() {
        ++dialogs;
        Repaint();
        m_real.Set(m_real.NowSeconds() + 1);
        Flash(3);
        m_real.Set(m_real.NowSeconds() + 2);
        secondAtClose = m_real.NowSeconds();
    }
    CFixedClock& m_real;
};

std::string BoardAndState(const CHeadlessGame& game) {
    std::ostringstream out;
    WriteBoard(game, out);
    WriteState(game, game.IsTimerRunning(TIMER_CLOCK), game.IsTimerRunning(TIMER_FLASH), out);
    return out.str();
}

std::string Replay(const std::string& script) {
    CSimSession session(0);
    std::istringstream in(script + "board\nstate\n");
    std::ostringstream out, err;
    EXPECT_EQ(session.Run(in, out, err), 0) << err.str();
    return out.str();
}

// Starts where playing level 1 with ChoosePair reaches a reshuffle.
class RecorderTest : public ::testing::Test {
protected:
    CFixedClock real{SecondThatLeadsToAReshuffle(kStart, 1000).value_or(kStart)};
    std::ostringstream record;
    CGameRecorder recorder{record, real};
    CWindowLikeGame game{recorder.Clock(), real};

    void SetUp() override {
        game.SetRecorder(&recorder);
        recorder.Begin(game, "a test game");
        game.SetupLevel();
    }
    // Plays one chosen pair, a tick between the clicks, and repaints after every other
    // pair; false when none is joinable.
    bool PlayPair(bool* reshuffled) {
        const std::optional<SChosenPair> pair = ChoosePair(game);
        if (!pair)
            return false;
        game.Click(pair->first);
        game.Tick();
        game.Click(pair->second);
        if (++m_pairs % 2 == 0)
            game.Repaint();
        *reshuffled = pair->deadensBoard;
        return true;
    }

private:
    int m_pairs = 0;
};

TEST(PairChooser, FindsADealThatLeadsToAReshuffle) {
    EXPECT_TRUE(SecondThatLeadsToAReshuffle(kStart, 1000).has_value());
}

TEST_F(RecorderTest, ReplayEndsInTheBoardAndStateOfTheGame) {
    game.HoverOver(20);
    game.ShowHint();
    game.Flash(3);
    game.OnPause(); // refused while the hint flashes
    game.Flash(5);
    game.OnPause();
    game.Tick();
    game.OnPause();
    game.Click(0);
    game.CancelSelection();
    bool reshuffled = false;
    for (int pairs = 0; game.m_nLevel == 1; ++pairs) {
        ASSERT_LT(pairs, 72);
        if (pairs % 7 == 0)
            real.Set(real.NowSeconds() + 1);
        if (pairs == 60)
            game.ShowHint(); // so that a flash ticks on in the level-clear box
        bool deadens = false;
        ASSERT_TRUE(PlayPair(&deadens));
        reshuffled = reshuffled || deadens;
    }
    std::ostringstream levelTwo;
    WriteBoard(game, levelTwo);
    game.HoverOver(7);
    recorder.Finish(game);

    EXPECT_TRUE(reshuffled);
    CFixedClock closing(game.secondAtClose);
    CHeadlessGame dealtAtClose(closing);
    dealtAtClose.m_nLevel = 2;
    dealtAtClose.SetupLevel();
    std::ostringstream expectedLevelTwo;
    WriteBoard(dealtAtClose, expectedLevelTwo);
    EXPECT_EQ(levelTwo.str(), expectedLevelTwo.str()) << "level 2 is dealt when the box closes";
    EXPECT_EQ(game.dialogs, 1);
    EXPECT_TRUE(
        std::regex_search(record.str(), std::regex("\nopen\n(repaint\n)?(time [0-9]+\n)?flash\n")))
        << record.str();
    EXPECT_NE(record.str().find("\nrepaint\n"), std::string::npos);
    EXPECT_FALSE(recorder.Failed());
    EXPECT_EQ(Replay(record.str()), BoardAndState(game));
}

TEST_F(RecorderTest, ReplayOfATimeOutGoesThroughBothDialogs) {
    game.ShowHint();
    for (int ticks = 0; game.m_nLevel == 1 && game.m_nScore == kStartScore && ticks < 2000; ++ticks)
        game.Tick();
    EXPECT_EQ(game.dialogs, 2);
    EXPECT_EQ(Replay(record.str()), BoardAndState(game));
}

TEST(RecordingClock, StandsStillUntilCaughtAndWaitsOneSecondAtATime) {
    CFixedClock real(kStart);
    CRecordingClock clock(real);
    real.Set(kStart + 5);
    EXPECT_EQ(clock.NowSeconds(), kStart);
    clock.WaitForNextSecond();
    EXPECT_EQ(clock.NowSeconds(), kStart + 1) << "as the replay's clock does";
    EXPECT_TRUE(clock.Catch());
    EXPECT_EQ(clock.NowSeconds(), kStart + 5);
    EXPECT_FALSE(clock.Catch());
    clock.WaitForNextSecond();
    EXPECT_EQ(real.NowSeconds(), kStart + 6) << "the real clock got there first";
    EXPECT_EQ(clock.NowSeconds(), kStart + 6);
}

TEST(GameRecorder, SaysOnceThatItCannotWriteAndStops) {
    CFixedClock real(kStart);
    std::ostream broken(nullptr);
    int failures = 0;
    std::string reason;
    CGameRecorder recorder(broken, real, [&](const std::string& why) {
        ++failures;
        reason = why;
    });
    CHeadlessGame game(recorder.Clock());
    game.SetRecorder(&recorder);
    recorder.Begin(game, "nowhere");
    game.SetupLevel();
    game.ShowHint();
    EXPECT_TRUE(recorder.Failed());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(reason, "it cannot be written");
}

// A file that opens but cannot take the lines stops the recording with the system's reason.
TEST(RecordFile, StopsOnAFullDeviceAndSaysWhy) {
    std::string error;
    int failures = 0;
    std::string reason;
    std::unique_ptr<CRecordFile> file =
        CRecordFile::Open("/dev/full", &error, [&](const std::string& why) {
            ++failures;
            reason = why;
        });
    if (!file)
        GTEST_SKIP() << "/dev/full cannot be opened here: " << error;
    CHeadlessGame game(file->Recorder().Clock());
    game.SetRecorder(&file->Recorder());
    file->Recorder().Begin(game, "a full disk");
    game.SetupLevel();
    game.ShowHint();
    EXPECT_TRUE(file->Recorder().Failed());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(reason, "No space left on device");
}

TEST(RecordFile, OpensAWritableFileAndNamesTheReasonForOneThatIsNot) {
    std::string error;
    EXPECT_EQ(CRecordFile::Open("/nonexistent-directory/game.txt", &error), nullptr);
    EXPECT_EQ(error, "No such file or directory");
    const std::string path = ::testing::TempDir() + "record_file_test.txt";
    std::unique_ptr<CRecordFile> file = CRecordFile::Open(path, &error);
    ASSERT_NE(file, nullptr);
    CHeadlessGame game(file->Recorder().Clock());
    file->Recorder().Begin(game, "heading");
    std::ifstream written(path);
    std::string first;
    std::getline(written, first);
    EXPECT_EQ(first, "# heading") << "each line is in the file as soon as it is written";
    std::remove(path.c_str());
}

} // namespace
