/*
 * Converts between a game's board and its text form, so that rules tests can set up a position and
 * compare or print the result. SetBoard reads characters into cells in reading order, and
 * BoardText writes them back with a newline after each row, which SetBoard skips.
 */
#include "tests/game/board_text.h"

#include <gtest/gtest.h>

namespace {

int FaceOfDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    return c - 'a' + 10;
}

// Undoes FaceOfDigit for faces 0 to 35, 'z' being 35; larger faces have no digit.
char DigitOfFace(int face) {
    return static_cast<char>(face < 10 ? '0' + face : 'a' + face - 10);
}

} // namespace

void SetBoard(COrbaGame& game, std::string_view text) {
    int cell = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n')
            continue;
        EXPECT_TRUE(c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
        // Checked before the cell is written. ASSERT leaves only SetBoard; the calling test goes
        // on.
        ASSERT_LT(cell, kCellCount) << "board text too long";
        CBall& ball = game.m_balls[cell++];
        ball.m_bAlive = c == '.' ? 0 : 1;
        if (c != '.')
            ball.m_nFace = FaceOfDigit(c);
    }
    ASSERT_EQ(cell, kCellCount) << "board text too short";
}

std::string BoardText(const COrbaGame& game) {
    std::string text;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const CBall& ball = game.m_balls[cell];
        text += ball.m_bAlive == 1 ? DigitOfFace(ball.m_nFace) : '.';
        if (cell % kBoardColumns == kBoardColumns - 1)
            text += '\n';
    }
    return text;
}

std::map<int, int> FaceCounts(const COrbaGame& game) {
    std::map<int, int> counts;
    for (const CBall& ball : game.m_balls)
        if (ball.m_bAlive == 1)
            ++counts[ball.m_nFace];
    return counts;
}
