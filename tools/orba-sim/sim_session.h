#pragma once
// One run of the headless driver: a game on a fixed clock, driven by one command a line.

#include "game/game_clock.h"
#include "game/headless_game.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The calendar seconds a session's clock may be set to. A deal is seeded from the low 32 bits
// of its second, so these tell every deal apart, and a clock set to one can always move on.
inline constexpr std::int64_t kFirstSimSecond = 0;
inline constexpr std::int64_t kLastSimSecond = 0xFFFF'FFFF;

// The headless game, with a say in how long its dialogs stay open.
class CSimGame : public CHeadlessGame {
public:
    using CHeadlessGame::CHeadlessGame;
    // Runs while a message box or the leaderboard of the rules is open; null: it closes at once.
    std::function<void()> onDialog;

protected:
    void ShowGameMessage(EGameMessage message) override;
    void OpenLeaderboard(int score, int mode) override;
};

// An input token as an error line shows it: quoted, control bytes, bytes that are not valid
// UTF-8 and backslashes escaped ("\0", "\x1b", "\xff", "\\"), and one longer than a few
// dozen bytes cut, its length told.
std::string ShownToken(std::string_view token);

class CSimSession {
public:
    // Starts like the program: level 1 dealt in second `startSecond`, one of the seconds above.
    explicit CSimSession(std::int64_t startSecond);

    // Runs every command of `in`, printing answers to `out`; returns the exit status:
    // 0 at the end of input, 2 after reporting a bad line on `err`. A dialog that the rules
    // open stays open over the lines from an "open" line right after the command that
    // opened it to the matching "close"; without one it closes at once.
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

private:
    using Tokens = std::vector<std::string>;

    std::optional<std::string> ReadLine(std::istream& in);
    void RunDialog(std::istream& in, std::ostream& out);
    void Execute(const Tokens& words, std::istream& in, std::ostream& out);
    bool ExecuteInput(const Tokens& words);
    bool ExecuteQuery(const Tokens& words, std::istream& in, std::ostream& out);
    void MoveHover(int cell);
    void FireTimer(UINT id, int count);
    void ReadLayout(std::istream& in);
    void PrintBoard(std::ostream& out) const;
    void PrintState(std::ostream& out) const;
    void PrintPath(int a, int b, std::ostream& out);
    void PrintEvents(std::ostream& out);
    void KeepEvents();

    CFixedClock m_clock;
    CSimGame m_game;
    int m_lineNumber = 0;
    // A line read ahead to look for "open" that was something else.
    std::optional<std::string> m_aheadLine;
    // Dialogs within dialogs, each a level of the call stack: a game opens two at most.
    static constexpr int kMaxOpenDialogs = 16;
    int m_openDialogs = 0;
    // The events "events" prints: the last kKeptEvents since it was last asked, so that a
    // script of any length runs in the same memory; older ones are only counted.
    static constexpr std::size_t kKeptEvents = 10'000;
    std::deque<std::string> m_events;
    std::uint64_t m_droppedEvents = 0;
};

// The answers of "board" and "state" for any game, its timers given, so that a window's game
// can be compared with a replay.
void WriteBoard(const COrbaGame& game, std::ostream& out);
void WriteState(const COrbaGame& game, bool clockTimer, bool flashTimer, std::ostream& out);
