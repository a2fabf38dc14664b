// A game played on the rules with the recorder attached, replayed through the headless
// driver: the replay must end in the very board and state the game ended in.

#include "record/game_recorder.h"
#include "record/record_file.h"
#include "tests/record/pair_chooser.h"
#include "tools/orba-sim/sim_session.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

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

// A file that opens but cannot take the lines (here one at the size the process may write)
// stops the recording with the system's reason.
TEST(RecordFile, StopsOnAFileThatCannotGrowAndSaysWhy) {
    const std::string path = ::testing::TempDir() + "record_file_full.txt";
    std::string error;
    int failures = 0;
    std::string reason;
    std::unique_ptr<CRecordFile> file =
        CRecordFile::Open(path, &error, [&](const std::string& why) {
            ++failures;
            reason = why;
        });
    ASSERT_NE(file, nullptr) << error;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1, limit.rlim_max};
    // The write past the limit fails with EFBIG instead of ending the process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    CHeadlessGame game(file->Recorder().Clock());
    game.SetRecorder(&file->Recorder());
    file->Recorder().Begin(game, "a file that cannot grow");
    game.SetupLevel();
    game.ShowHint();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(file->Recorder().Failed());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(reason, "File too large");
    std::remove(path.c_str());
}

// What is no regular file is refused at once with the reason, never waited on (a FIFO without
// a reader would hold the game's start for good) nor written; a link to a regular file is
// followed.
struct NotRegularCase {
    const char* label;
    const char* kind;  // what stands at the path
    const char* error; // the reason given; "" when the recording opens
};

class RecordFileRefusal : public ::testing::TestWithParam<NotRegularCase> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/record-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};

TEST_P(RecordFileRefusal, RefusesWhatIsNoRegularFile) {
    const NotRegularCase& c = GetParam();
    const std::string kind = c.kind, path = m_dir + "/game.txt";
    int reader = -1;
    mode_t type = S_IFREG;
    if (kind == "fifo" || kind == "fifo with a reader") {
        type = S_IFIFO;
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        if (kind == "fifo with a reader") {
            ASSERT_GE(reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), 0);
        }
    } else if (kind == "device") {
        type = S_IFCHR;
        if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            GTEST_SKIP() << "mknod is refused here: " << std::strerror(errno);
    } else if (kind == "socket") {
        type = S_IFSOCK;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    } else if (kind == "directory") {
        type = S_IFDIR;
        ASSERT_TRUE(std::filesystem::create_directory(path));
    } else {
        std::ofstream(m_dir + "/target.txt") << "old\n";
        std::filesystem::create_symlink("target.txt", path);
    }
    std::string error;
    const std::unique_ptr<CRecordFile> file = CRecordFile::Open(path, &error);
    EXPECT_EQ(file == nullptr, *c.error != '\0');
    EXPECT_EQ(error, c.error);
    if (reader >= 0) {
        char byte = 0;
        EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written into the FIFO";
        ::close(reader);
    }
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, type == S_IFREG ? S_IFLNK : type);
    if (type == S_IFREG) {
        EXPECT_EQ(std::filesystem::file_size(m_dir + "/target.txt"), 0u) << "opened afresh";
    }
}

const NotRegularCase kNotRegular[] = {
    {"a_FIFO_without_a_reader", "fifo", "Is a FIFO, not a regular file"},
    {"a_FIFO_with_a_reader", "fifo with a reader", "Is a FIFO, not a regular file"},
    {"a_device_node", "device", "Is a device, not a regular file"},
    {"a_socket", "socket", "Is a socket, not a regular file"},
    {"a_directory", "directory", "Is a directory"},
    {"a_link_to_a_regular_file", "link", ""},
};

INSTANTIATE_TEST_SUITE_P(RecordFile, RecordFileRefusal, ::testing::ValuesIn(kNotRegular),
                         [](const auto& info) { return std::string(info.param.label); });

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
