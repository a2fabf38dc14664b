#include "game/levels.h"
#include "tools/orba-sim/sim_session.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One script with all it should print. The texts are std::string and not plain pointers because
// one input holds a zero byte, which would end a C string.
struct SScript {
    friend void PrintTo(const SScript& s, std::ostream* os) { *os << s.name; }
    const char* name;
    std::string input;
    std::string output;
    std::string error;
    int status;
};

class SimScriptTest : public ::testing::TestWithParam<SScript> {};

TEST_P(SimScriptTest, PrintsTheExpectedAnswers) {
    const SScript& script = GetParam();
    // Every case gets a new session with the same start time, so no script depends on another.
    CSimSession session(1'000'000'000);
    std::istringstream in(script.input);
    std::ostringstream out, err;
    // Run has to come first, as it fills both streams that are compared afterwards.
    EXPECT_EQ(session.Run(in, out, err), script.status);
    EXPECT_EQ(out.str(), script.output);
    EXPECT_EQ(err.str(), script.error);
}

// A layout is the command followed by nine rows of 16 tokens, a dot for an empty cell or the
// number of a face. The two balls of face 4 are cells 1 * 16 + 1 = 17 and 6 * 16 + 13 = 109. The
// lone 35 in the corner keeps the board from being empty once the pair is gone, so the level does
// not end.
const std::string kLayout = "layout\n"
                            ". . . . . . . . . . . . . . . .\n"
                            ". 4 . . . . . . . . . . . . . .\n"
                            ". . . . . . . . . . . . . . . .\n"
                            ". . . . . . . . . . . . . . . .\n"
                            ". . . . . . . . . . . . . . . .\n"
                            ". . . . . . . . . . . . . . . .\n"
                            ". . . . . . . . . . . . . 4 . .\n"
                            ". . . . . . . . . . . . . . . .\n"
                            ". . . . . . . . . . . . . . . 35\n";

// kLayout without its lone 35: one pair, cells 17 and 109, is all that is left.
const std::string kLastPair = kLayout.substr(0, kLayout.rfind(" 35\n")) + " .\n";

INSTANTIATE_TEST_SUITE_P(
    Scripts, SimScriptTest,
    ::testing::Values(
        SScript{
            "StartsLikeTheProgram", "# comment\n\nstate\nevents\n",
            "{\"level\":1,\"score\":1000,\"clock\":10000,\"timeStep\":7,\"pairBonus\":75,"
            "\"hintPenalty\":400,\"shiftMode\":0,\"faces\":18,\"paused\":0,\"selCell\":-1,"
            "\"hoverCell\":-1,\"flashCount\":0,\"hintFirst\":-1,\"hintSecond\":-1,\"segments\":1,"
            "\"clockTimer\":1,\"flashTimer\":0,\"selected\":[]}\n"
            "settimer 2004 100\n.\n",
            "", 0},
        SScript{"DealsTheBoardOfTheSecond", "board\n",
                "14 6 12 1 16 5 14 0 3 15 15 14 2 15 5 11\n"
                "11 8 8 9 4 13 13 6 14 17 0 8 1 17 15 15\n"
                "13 1 1 17 11 14 1 2 8 5 6 16 10 9 9 6\n"
                "4 2 6 6 11 8 8 16 3 12 3 9 8 10 0 9\n"
                "7 15 4 3 5 17 13 10 15 10 10 10 5 4 13 7\n"
                "7 12 3 7 17 3 5 0 13 4 5 13 2 11 8 15\n"
                "14 4 16 10 9 14 12 4 11 3 2 0 16 16 12 9\n"
                "4 2 0 12 1 7 16 17 7 14 12 17 13 11 11 6\n"
                "0 2 1 17 16 9 0 12 1 3 5 7 2 10 6 7\n",
                "", 0},
        SScript{"PlaysAPairOnALayout",
                kLayout +
                    "findpath 17 109\nevents\nclick 17\nclick 109\nboard\nhasnomove\nevents\n",
                "1 2 1 6\nsettimer 2004 100\n.\n"
                ". . . . . . . . . . . . . . . .\n. . . . . . . . . . . . . . . .\n"
                ". . . . . . . . . . . . . . . .\n. . . . . . . . . . . . . . . .\n"
                ". . . . . . . . . . . . . . . .\n. . . . . . . . . . . . . . . .\n"
                ". . . . . . . . . . . . . . . .\n. . . . . . . . . . . . . . . .\n"
                ". . . . . . . . . . . . . . . 35\n"
                "1\n"
                "redraw 17\nredraw 109\nsound match\ndrawpath 17 109\ninvalidate\n.\n",
                "", 0},
        SScript{
            "TimersThatDoNotRunAreNotDelivered", "pause\ntick 5\nflash\nstate\n",
            "{\"level\":1,\"score\":1000,\"clock\":10000,\"timeStep\":7,\"pairBonus\":75,"
            "\"hintPenalty\":400,\"shiftMode\":0,\"faces\":18,\"paused\":1,\"selCell\":-1,"
            "\"hoverCell\":-1,\"flashCount\":0,\"hintFirst\":-1,\"hintSecond\":-1,\"segments\":1,"
            "\"clockTimer\":0,\"flashTimer\":0,\"selected\":[]}\n",
            "", 0},
        SScript{"UnknownCommand", "hasnomove\nfly 3\nstate\n", "0\n",
                "orba-sim: line 2: unknown command 'fly'\n", 2},
        SScript{"CellOutOfRange", "click 144\n", "",
                "orba-sim: line 1: cell 144 out of range 0 ... 143\n", 2},
        SScript{"MissingArgument", "\nfindpath 3\n", "",
                "orba-sim: line 2: missing argument to 'findpath'\n", 2},
        SScript{"MalformedNumber", "tick 2x\n", "", "orba-sim: line 1: malformed number '2x'\n", 2},
        SScript{"NegativeCount", "flash -1\n", "",
                "orba-sim: line 1: count -1 out of range 0 ... 10000\n", 2},
        SScript{"CountAtTheLimit", "flash 10000\n", "", "", 0},
        // Each firing is recorded, and the clock restarts after a time-out, so a count this
        // large ran out of memory.
        SScript{"CountPastTheLimit", "tick 215405272\n", "",
                "orba-sim: line 1: count 215405272 out of range 0 ... 10000\n", 2},
        SScript{"ExtraArgument", "board now\n", "",
                "orba-sim: line 1: unexpected argument 'now' to 'board'\n", 2},
        // A clock at the last representable second could not move on when a dead board
        // waited for the next one.
        SScript{"TimeOutOfRange", "time 9223372036854775807\n", "",
                "orba-sim: line 1: time 9223372036854775807 out of range 0 ... 4294967295\n", 2},
        SScript{"LevelOutOfRange", "level " + std::to_string(kLevelCount + 1) + "\n", "",
                "orba-sim: line 1: level " + std::to_string(kLevelCount + 1) +
                    " out of range 1 ... " + std::to_string(kLevelCount) + "\n",
                2},
        SScript{"FaceOutOfRangeInALayoutRow", "layout\n" + std::string(16 * 2, ' ') + "\n", "",
                "orba-sim: line 2: layout row needs 16 tokens, got 0\n", 2},
        SScript{"LayoutFaceOutOfRange", "layout\n36 . . . . . . . . . . . . . . .\n", "",
                "orba-sim: line 2: face 36 out of range 0 ... 35\n", 2},
        SScript{"LayoutCutShort", "layout\n. . . . . . . . . . . . . . . .\n", "",
                "orba-sim: line 3: layout ended after 1 of 9 rows\n", 2},
        // The last pair opens the level-clear box; the next level is dealt when it closes.
        SScript{"DialogStaysOpenUntilClose",
                kLastPair + "click 17\nclick 109\nopen\nhasnomove\nclose\nhasnomove\n", "1\n0\n",
                "", 0},
        SScript{"DialogWithoutOpenClosesAtOnce", kLastPair + "click 17\nclick 109\nhasnomove\n",
                "0\n", "", 0},
        SScript{"RecordingEndsInsideADialog", kLastPair + "click 17\nclick 109\nopen\nhasnomove\n",
                "1\n", "", 0},
        SScript{"DialogsNestedTooDeep",
                [] {
                    std::string script;
                    for (int i = 0; i < 17; ++i)
                        script += kLastPair + "click 17\nclick 109\nopen\n";
                    return script;
                }(),
                "", "orba-sim: line 221: more than 16 dialogs open at once\n", 2},
        SScript{"CloseOutsideADialog", "hasnomove\nclose\n", "0\n",
                "orba-sim: line 2: 'close' without a dialog of the rules\n", 2},
        SScript{"RepaintsTakeRecorded", "repaints later\n", "",
                "orba-sim: line 1: 'repaints' takes 'recorded', not 'later'\n", 2},
        SScript{"HoverOutOfRange", "hover 144\n", "",
                "orba-sim: line 1: cell 144 out of range -1 ... 143\n", 2},
        // Error lines show the bytes a token holds, never raw control bytes, and only the
        // start of a token long enough to flood the terminal.
        SScript{"NulInAToken", std::string("click 1\0x\n", 10), "",
                "orba-sim: line 1: malformed number '1\\0x'\n", 2},
        SScript{"ControlBytesInACommand", "fl\x1b[2Jy\\\n", "",
                "orba-sim: line 1: unknown command 'fl\\x1b[2Jy\\\\'\n", 2},
        // Bytes that are no valid UTF-8 are escaped; well-formed characters stand as they are.
        SScript{"InvalidUtf8InACommand", "\xff\xE4\xB8\x80\xC0\xAFx\xED\xA0\x80\xE4\xB8\n", "",
                "orba-sim: line 1: unknown command "
                "'\\xff\xE4\xB8\x80\\xc0\\xafx\\xed\\xa0\\x80\\xe4\\xb8'\n",
                2},
        SScript{"OverlongNumber", "tick " + std::string(5'000'000, '7') + "\n", "",
                "orba-sim: line 1: malformed number '" + std::string(40, '7') +
                    "'... (5000000 bytes)\n",
                2},
        SScript{"OverlongNumberOfZeros", "click " + std::string(5'000'000, '0') + "200\n", "",
                "orba-sim: line 1: cell 200 out of range 0 ... 143\n", 2},
        SScript{"OverlongChineseCommandIsCutBetweenCharacters",
                "\xE4\xB8\x80"
                "" +
                    [] {
                        std::string word;
                        for (int i = 0; i < 20; ++i)
                            word += "\xE4\xB8\x80";
                        return word;
                    }() +
                    "\n",
                "",
                "orba-sim: line 1: unknown command '" +
                    [] {
                        std::string word;
                        for (int i = 0; i < 13; ++i)
                            word += "\xE4\xB8\x80";
                        return word;
                    }() +
                    "'... (63 bytes)\n",
                2}),
    [](const auto& info) { return std::string(info.param.name); });

// Splits output into lines without their newlines. An end of text right after a newline adds no
// empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Events asked for after a long run are the last ten thousand, told after how many were
// dropped, so that memory does not grow with the script.
TEST(SimSession, EventsKeepTheLatestAndCountTheRest) {
    // Asking for the events after each half empties the store before it reaches its limit, so this
    // session delivers the full list to compare with.
    std::istringstream each("tick 6000\nevents\ntick 6000\nevents\n");
    std::ostringstream eachOut, err;
    ASSERT_EQ(CSimSession(1'000'000'000).Run(each, eachOut, err), 0);
    std::vector<std::string> all;
    // The dot that closes each answer is left out, which joins both halves into one unbroken list.
    for (const std::string& line : Lines(eachOut.str()))
        if (line != ".")
            all.push_back(line);
    // Guards the arithmetic below, which steps back ten thousand entries from the end of this
    // list.
    ASSERT_GT(all.size(), 12'000u);

    // The same ticks from the same start time give the same events, but now they are asked for
    // only once, at the end.
    std::istringstream once("tick 6000\ntick 6000\nevents\n");
    std::ostringstream onceOut;
    ASSERT_EQ(CSimSession(1'000'000'000).Run(once, onceOut, err), 0);
    const std::vector<std::string> kept = Lines(onceOut.str());
    // One line with the number dropped, ten thousand events and the closing dot.
    ASSERT_EQ(kept.size(), 10'002u);
    EXPECT_EQ(kept.front(), "dropped " + std::to_string(all.size() - 10'000));
    // Skipping the first and last line leaves the events themselves, which must be the newest ones
    // in their original order.
    EXPECT_TRUE(std::equal(kept.begin() + 1, kept.end() - 1, all.end() - 10'000));
    EXPECT_EQ(kept.back(), ".");
}

TEST(SimSession, BadLayoutLeavesTheBoardAlone) {
    CSimSession session(1'000'000'000);
    // Blank lines stand where the rows should be, and a row without its 16 tokens is an error. The
    // run ends there, so the board command after it prints nothing that this test relies on.
    std::istringstream in("layout\n" + std::string(8, '\n') + "board\n");
    std::ostringstream out, err;
    EXPECT_EQ(session.Run(in, out, err), 2);
    // A second Run on the same session shows the board as the failed layout left it. A new session
    // would deal afresh and prove nothing.
    std::istringstream again("board\n");
    std::ostringstream board, none;
    session.Run(again, board, none);
    // These are the first three faces of the board dealt for this start time, the same as in the
    // script that prints the whole deal. Had the blank rows been taken over, dots would stand
    // here.
    EXPECT_EQ(board.str().substr(0, 8), "14 6 12 ");
}

} // namespace
