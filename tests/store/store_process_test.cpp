// The store under several game processes: saves in turn, two players saving at the same
// moment, and a writer killed at random moments during its saves.

#include "store/hero_store.h"
#include "store_home.h"
#include "store_scores.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// A store_player process with pipes to its standard input and output; a `launcher` (a
// program found on PATH and its arguments, such as "prlimit …") starts it.
class Player {
public:
    explicit Player(std::vector<std::string> args, std::vector<std::string> launcher = {}) {
        int in[2] = {-1, -1}, out[2] = {-1, -1};
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        args.insert(args.begin(), STORE_PLAYER);
        args.insert(args.begin(), launcher.begin(), launcher.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (::posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~Player() {
        if (m_pid > 0) {
            Kill();
            Wait();
        }
        Start();
        ::close(m_out);
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool Running() const { return m_pid > 0; }
    // Lets a player that waits for its start go: closes its standard input.
    void Start() {
        if (m_in >= 0)
            ::close(m_in);
        m_in = -1;
    }
    // Blocks until the player writes a line; false when its output ends first.
    bool WaitForLine() const {
        char c = 0;
        while (::read(m_out, &c, 1) == 1) {
            if (c == '\n')
                return true;
        }
        return false;
    }
    void Kill() const { Signal(SIGKILL); }
    void Signal(int signal) const { ::kill(m_pid, signal); }
    // The wait status once the player has ended; `block` false returns -1 while it runs.
    int Wait(bool block = true) {
        int status = 0;
        if (m_pid <= 0 || ::waitpid(m_pid, &status, block ? 0 : WNOHANG) != m_pid)
            return -1;
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

bool ExitedCleanly(int status) {
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class StoreProcessTest : public StoreHome {
protected:
    HeroTable Table() const { return ReadHeroTable(m_app.Profile(), "PC"); }
    // A complete table in descending order: all twenty values there.
    ::testing::AssertionResult Whole() const {
        const ProfileEntries entries = m_app.Profile().ReadSection("MyOrba");
        const HeroTable table = Table();
        if (entries.size() != 2 * HERO_RANKS)
            return ::testing::AssertionFailure() << entries.size() << " values";
        if (!std::is_sorted(table.begin(), table.end(),
                            [](const auto& a, const auto& b) { return a.point > b.point; }))
            return ::testing::AssertionFailure() << TableText(table);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(StoreProcessTest, TwoGamesSavingInTurn) {
    WriteFile(TableFile("A:500 B:100"));
    for (const auto& [score, name] : {std::pair{"300", "甲"}, {"200", "乙"}, {"250", "丙"}}) {
        Player player({"insert", score, name});
        ASSERT_TRUE(ExitedCleanly(player.Wait()));
    }
    EXPECT_EQ(TableText(Table()), "A:500 甲:300 丙:250 乙:200 B:100 PC:0 PC:0 PC:0 PC:0 PC:0");
}

// Each save of the climbing player puts a new best entry on top; a table shifted only part
// of the way would repeat an entry or break the run of scores.
TEST_F(StoreProcessTest, KilledWriterLeavesTheOldTableOrTheNew) {
    WriteFile(TableFile("n10:10 n9:9 n8:8 n7:7 n6:6 n5:5 n4:4 n3:3 n2:2 n1:1"));
    std::mt19937 random(20041);
    int best = 10;
    for (int kill = 0; kill < 40; ++kill) {
        Player player({"climb", "1000000"});
        ASSERT_TRUE(player.WaitForLine());
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        player.Kill();
        ASSERT_TRUE(WIFSIGNALED(player.Wait()));
        ASSERT_TRUE(Whole());
        const HeroTable table = Table();
        for (int rank = 1; rank <= HERO_RANKS; ++rank) {
            ASSERT_EQ(table[rank - 1].point, table[0].point - rank + 1) << TableText(table);
            ASSERT_EQ(table[rank - 1].name, "n" + std::to_string(table[rank - 1].point));
        }
        ASSERT_GT(table[0].point, best);
        best = table[0].point;
    }
}

// Two players confirm entries at the same moment, many times over; the file reads as a whole
// table whenever it is looked at, and in the end holds the ten best of all the entries.
TEST_F(StoreProcessTest, TwoPlayersAtOnceLoseNothing) {
    constexpr int kEntries = 150;
    Player even({"confirm", std::to_string(kEntries), "0", "a"});
    Player odd({"confirm", std::to_string(kEntries), "1", "b"});
    ASSERT_TRUE(even.Running() && odd.Running());
    even.Start();
    odd.Start();
    int evenStatus = -1, oddStatus = -1;
    while (evenStatus < 0 || oddStatus < 0) {
        if (!m_app.Profile().ReadSection("MyOrba").empty()) {
            ASSERT_TRUE(Whole());
        }
        evenStatus = evenStatus < 0 ? even.Wait(false) : evenStatus;
        oddStatus = oddStatus < 0 ? odd.Wait(false) : oddStatus;
    }
    ASSERT_TRUE(ExitedCleanly(evenStatus) && ExitedCleanly(oddStatus));

    std::vector<HeroEntry> all;
    for (int i = 0; i < kEntries; ++i) {
        all.push_back({"a" + std::to_string(i), PlayerScore(i, 0)});
        all.push_back({"b" + std::to_string(i), PlayerScore(i, 1)});
    }
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.point > b.point; });
    HeroTable best;
    std::copy_n(all.begin(), HERO_RANKS, best.begin());
    EXPECT_EQ(TableText(Table()), TableText(best));
}

// A game saving into a store that is no regular file: it ends at once, without waiting on a
// FIFO for a writer, and leaves what stands there as it was, with no lock file beside it.
struct NodeCase {
    const char* label;
    mode_t type;
};

class NodeStoreTest : public StoreProcessTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(NodeStoreTest, TheGameEndsAndLeavesTheNodeAlone) {
    const NodeCase& c = GetParam();
    WriteFile("");
    const std::string node = m_home.string() + "/node";
    if (::mknod(node.c_str(), c.type | 0666, c.type == S_IFCHR ? makedev(1, 3) : 0) != 0)
        GTEST_SKIP() << "mknod is refused here: " << std::strerror(errno);
    std::filesystem::remove(StoreFile());
    std::filesystem::create_symlink(node, StoreFile());
    Player player({"insert", "1000", "x"});
    ASSERT_TRUE(ExitedCleanly(player.Wait()));
    struct stat status {};
    ASSERT_EQ(::lstat(node.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & S_IFMT, c.type);
    EXPECT_FALSE(std::filesystem::exists(node + ".flock"));
    EXPECT_TRUE(std::filesystem::is_symlink(StoreFile()));
}

const NodeCase kNodes[] = {
    {"a_FIFO", S_IFIFO},
    {"a_device_node", S_IFCHR},
};

INSTANTIATE_TEST_SUITE_P(Store, NodeStoreTest, ::testing::ValuesIn(kNodes),
                         [](const auto& info) { return std::string(info.param.label); });

// A store grown far past any table (here a line of 128 MiB before the table) is read and saved
// by a game held to an address space smaller than the file (util-linux's prlimit): what the
// store keeps in memory is bounded by the table, not by the file.
TEST_F(StoreProcessTest, AHugeStoreIsSavedInMemoryBoundedByTheTable) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves far more address space than the limit";
#endif
    constexpr std::size_t kLine = std::size_t(128) << 20;
    WriteFile("[Other]\nkey=" + std::string(kLine, 'a') + "\n" + TableFile("Zhao:5000"));
    Player player({"insert", "1000", "Li"}, {"prlimit", "--as=" + std::to_string(100 << 20)});
    ASSERT_TRUE(ExitedCleanly(player.Wait()));
    EXPECT_EQ(TableText(Table()), "Zhao:5000 Li:1000 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
    EXPECT_GT(std::filesystem::file_size(StoreFile()), kLine);
}

// Another instance holds the lock in the middle of its save, and the game saves an entry:
// it gives up after a short wait with a reason naming the lock, and writes nothing, whether
// the holder is running or stopped; a holder that lets go during the wait is waited for.
struct HolderCase {
    const char* label;
    bool stopped; // the holder is stopped (SIGSTOP) while it holds the lock
    bool letsGo;  // the holder finishes its save while the game waits
};

class HeldLockTest : public StoreProcessTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(HeldLockTest, GivesUpOrWaitsButNeverHalfWrites) {
    const HolderCase& c = GetParam();
    WriteFile(TableFile("A:500 B:100"));
    const std::string before = FileBytes();
    Player holder({"hold", "900", "Holder"});
    ASSERT_TRUE(holder.WaitForLine());
    if (c.stopped)
        holder.Signal(SIGSTOP);
    std::thread release;
    if (c.letsGo)
        release = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            holder.Start();
        });
    ProfileFailure failure;
    const BOOL stored = InsertHero(2, "Li", 300, "PC", &failure);
    if (release.joinable())
        release.join();
    if (c.letsGo) {
        EXPECT_EQ(stored, TRUE) << failure.text;
        ASSERT_TRUE(ExitedCleanly(holder.Wait()));
        // The holder's save (rank 1 replaced) came first, the game's was made over it.
        EXPECT_EQ(TableText(Table()), "Holder:900 Li:300 B:100 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0 PC:0");
        return;
    }
    EXPECT_EQ(stored, FALSE);
    EXPECT_EQ(failure.text,
              m_app.Profile().LockPath() + ": still locked by another process after 2 s");
    EXPECT_EQ(failure.cause, ProfileFailure::Cause::Locked);
    holder.Kill();
    holder.Wait();
    EXPECT_EQ(FileBytes(), before);
}

const HolderCase kHolders[] = {
    {"a_running_holder", false, false},
    {"a_stopped_holder", true, false},
    {"a_holder_that_lets_go", false, true},
};

INSTANTIATE_TEST_SUITE_P(Store, HeldLockTest, ::testing::ValuesIn(kHolders),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
