#pragma once
// One run of the headless driver: a game on a fixed clock, driven by one command a line.

#include "game/game_clock.h"
#include "game/headless_game.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// The calendar seconds a session's clock may be set to. A deal is seeded from the low 32 bits
// of its second, so these tell every deal apart, and a clock set to one can always move on.
inline constexpr std::int64_t kFirstSimSecond = 0;
inline constexpr std::int64_t kLastSimSecond = 0xFFFF'FFFF;

class CSimSession {
public:
    // Starts like the program: level 1 dealt in second `startSecond`, one of the seconds above.
    explicit CSimSession(std::int64_t startSecond);

    // Runs every command of `in`, printing answers to `out`; returns the exit status:
    // 0 at the end of input, 2 after reporting a bad line on `err`.
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

private:
    using Tokens = std::vector<std::string>;

    void Execute(const Tokens& words, std::istream& in, std::ostream& out);
    void FireTimer(UINT id, int count);
    void ReadLayout(std::istream& in);
    void PrintBoard(std::ostream& out) const;
    void PrintState(std::ostream& out) const;
    void PrintPath(int a, int b, std::ostream& out);
    void PrintEvents(std::ostream& out);

    CFixedClock m_clock;
    CHeadlessGame m_game;
    int m_lineNumber = 0;
};
