/*
 * Looks for joinable pairs and tries out removals on copies of the board, so the game passed to
 * ChoosePair is read and not changed. ChoosePair lists the pairs of one copy and tests each in a
 * trial game until one leaves balls but no move. SecondThatLeadsToAReshuffle deals level 1 for one
 * second after another and plays each deal with ChoosePair.
 */
#include "tests/record/pair_chooser.h"

#include "game/headless_game.h"

#include <vector>

namespace {

// The board of a game, searched without touching the game.
class CBoardCopy {
public:
    explicit CBoardCopy(const COrbaGame& game) {
        m_copy.m_balls = game.m_balls;
        m_copy.m_nShiftMode = game.m_nShiftMode;
    }

    std::vector<SChosenPair> JoinablePairs() {
        std::vector<SChosenPair> pairs;
        // Starting j above i lists each pair once and never joins a cell to itself.
        for (int i = 0; i < kCellCount; ++i)
            for (int j = i + 1; j < kCellCount; ++j)
                if (Alive(i) && Alive(j) && Face(i) == Face(j) && m_copy.FindPath(i, j) == 1)
                    pairs.push_back({i, j, false});
        return pairs;
    }

    // Whether removing the pair and sliding the rest leaves balls but no move.
    bool Deadens(const SChosenPair& pair) const {
        // Each trial gets a new game, because the slide moves balls and the copy must stay intact
        // for the next pair.
        CHeadlessGame trial(m_clock);
        trial.m_balls = m_copy.m_balls;
        trial.m_nShiftMode = m_copy.m_nShiftMode;
        trial.m_balls[pair.first].m_bAlive = 0;
        trial.m_balls[pair.second].m_bAlive = 0;
        trial.ApplyShift();
        // An empty board has no move either, but it is cleared rather than dead.
        return trial.IsBoardEmpty() == 0 && trial.HasNoMove() == 1;
    }

private:
    bool Alive(int cell) const { return m_copy.m_balls[cell].m_bAlive == 1; }
    int Face(int cell) const { return m_copy.m_balls[cell].m_nFace; }

    // No deal happens on the copies, so their clock is never read.
    mutable CFixedClock m_clock{0};
    // Declared after the clock, which must exist first.
    CHeadlessGame m_copy{m_clock};
};

} // namespace

std::optional<SChosenPair> ChoosePair(const COrbaGame& game) {
    CBoardCopy board(game);
    const std::vector<SChosenPair> pairs = board.JoinablePairs();
    if (pairs.empty())
        return std::nullopt;
    for (SChosenPair pair : pairs) {
        if (board.Deadens(pair)) {
            pair.deadensBoard = true;
            return pair;
        }
    }
    return pairs.front();
}

namespace {

bool LevelOneReachesADeadBoard(std::int64_t second) {
    CFixedClock clock(second);
    CHeadlessGame game(clock);
    game.SetupLevel();
    while (game.m_nLevel == 1) {
        const std::optional<SChosenPair> pair = ChoosePair(game);
        if (!pair)
            return false;
        if (pair->deadensBoard)
            return true;
        game.TryPair(pair->first);
        game.TryPair(pair->second);
    }
    return false;
}

} // namespace

std::optional<std::int64_t> SecondThatLeadsToAReshuffle(std::int64_t from, int tries) {
    for (std::int64_t second = from; second < from + tries; ++second)
        if (LevelOneReachesADeadBoard(second))
            return second;
    return std::nullopt;
}
