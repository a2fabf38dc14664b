/*
 * Turns lines of text into calls on a windowless game and prints what is asked about it. Run()
 * splits each line into words and hands them to Execute(), which tries the playing commands first
 * and then the queries, and afterwards collects the events the game recorded. When the rules open
 * a dialog in the middle of a command, the game calls back into RunDialog(), which reads further
 * lines from the same input before the rules go on, so commands can nest. The first bad line
 * throws SBadLine through all of these levels and ends the run.
 */
#include "tools/orba-sim/sim_session.h"

#include "game/levels.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// A bad input line; the message is what follows "line N: ".
struct SBadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits on any run of white space. A carriage return counts as white space too, so lines with
// CRLF endings give the same words.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool IsSkipped(const std::vector<std::string>& words) {
    // Split() yields no empty words, so words[0][0] exists. Only a '#' that begins the first word
    // makes a comment; later in the line it is part of an argument.
    return words.empty() || words[0][0] == '#';
}

std::int64_t ParseInteger(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole token must be used up: "12x" stops early at 'x', and a number too large for 64
    // bits sets ec. Both are reported as malformed. A minus sign is accepted, a leading plus is
    // not.
    if (ec != std::errc() || ptr != end)
        throw SBadLine("malformed number " + ShownToken(text));
    return value;
}

std::int64_t ParseInRange(const std::string& text, const char* what, std::int64_t low,
                          std::int64_t high) {
    const std::int64_t value = ParseInteger(text);
    if (value < low || value > high)
        throw SBadLine(std::string(what) + " " + std::to_string(value) + " out of range " +
                       std::to_string(low) + " ... " + std::to_string(high));
    return value;
}

int ParseInRange(const std::string& text, const char* what, int low, int high) {
    // The braces select the 64-bit overload; plain int arguments would make this function call
    // itself for ever. The narrowing cast loses nothing, because the result already lies between
    // two int limits.
    return static_cast<int>(ParseInRange(text, what, std::int64_t{low}, std::int64_t{high}));
}

// Checks that the command has exactly `wanted` arguments, or up to that many when `optional`.
void ExpectArguments(const std::vector<std::string>& words, std::size_t wanted,
                     bool optional = false) {
    // The words must include the command itself, or this unsigned subtraction would wrap round.
    const std::size_t given = words.size() - 1;
    if (given < wanted && !(optional && given == 0))
        throw SBadLine("missing argument to " + ShownToken(words[0]));
    // Arguments start at words[1], so the first surplus one is words[wanted + 1]: for "click 5 6"
    // with one wanted, that is words[2], the "6".
    if (given > wanted)
        throw SBadLine("unexpected argument " + ShownToken(words[wanted + 1]) + " to " +
                       ShownToken(words[0]));
}

// Cells are numbered row by row from 0, the order in which WriteBoard() prints them.
int ParseCell(const std::string& text) {
    return ParseInRange(text, "cell", 0, kCellCount - 1);
}

// Firings of one timer command: four full clocks at the smallest time step. The clock goes on
// running after every time-out, so a larger count would only let the recorded events outgrow
// memory.
constexpr int kMaxFirings = 10'000;

// A bare "tick" or "flash" means one firing; an explicit 0 is valid and fires nothing.
int ParseCount(const std::vector<std::string>& words) {
    ExpectArguments(words, 1, true);
    if (words.size() == 1)
        return 1;
    return ParseInRange(words[1], "count", 0, kMaxFirings);
}

// Tokens are cut to this many bytes in error lines.
constexpr std::size_t kMaxShownBytes = 40;

// The length of the token's first bytes that fit the cut, not splitting a UTF-8 sequence.
std::size_t ShownLength(std::string_view token) {
    if (token.size() <= kMaxShownBytes)
        return token.size();
    std::size_t length = kMaxShownBytes;
    // The byte just after the cut tells whether a sequence is split. If a three-byte character
    // starts at index 39, token[40] is a continuation byte, so the length drops to 39 and the
    // whole character is left out.
    while (length > 0 && (static_cast<unsigned char>(token[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

// The length of the well-formed UTF-8 sequence at `i` (1 for an ASCII byte); 0 for a byte that
// starts none: a stray continuation byte, an overlong form, a surrogate, a code past U+10FFFF,
// or a sequence cut short.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so two-byte leads start at 0xC2.
    // Everything from 0x80 to 0xC1 gets length 0.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((at(k) & 0xC0) != 0x80)
            return 0;
    // The second byte's range rules out overlong forms, surrogates and codes past U+10FFFF.
    const unsigned char second = at(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

// Quotes a token for an error line. Well-formed multi-byte characters are copied as they are,
// while control bytes and broken UTF-8 are escaped, so a byte 0xFF appears as \xff. The size given
// after a cut is that of the whole token in bytes, not of the shown part.
std::string ShownToken(std::string_view token) {
    static const char hex[] = "0123456789abcdef";
    const std::string_view shownPart = token.substr(0, ShownLength(token));
    std::string shown = "'";
    for (std::size_t i = 0; i < shownPart.size();) {
        if (const std::size_t length = Utf8SequenceAt(shownPart, i); length > 1) {
            shown += shownPart.substr(i, length);
            i += length;
            continue;
        }
        const char c = shownPart[i++];
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            shown += "\\0";
        else if (c == '\\')
            shown += "\\\\";
        else if (byte < 0x20 || byte >= 0x7F)
            shown += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
        else
            shown += c;
    }
    shown += '\'';
    if (shownPart.size() < token.size())
        shown += "... (" + std::to_string(token.size()) + " bytes)";
    return shown;
}

// The dialog's lines are read before this returns, so the rules that opened it wait as they would
// for a modal window. onDialog is empty until Run() sets it, hence the test.
void CSimGame::ShowGameMessage(EGameMessage message) {
    CHeadlessGame::ShowGameMessage(message);
    if (onDialog)
        onDialog();
}

void CSimGame::OpenLeaderboard(int score, int mode) {
    CHeadlessGame::OpenLeaderboard(score, mode);
    if (onDialog)
        onDialog();
}

// Members are built in the order of their declaration, so m_clock has to be declared before
// m_game, which is given it.
CSimSession::CSimSession(std::int64_t startSecond) : m_clock(startSecond), m_game(m_clock) {
    m_game.SetupLevel();
}

int CSimSession::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    m_game.onDialog = [&] { RunDialog(in, out); };
    try {
        while (const std::optional<std::string> line = ReadLine(in)) {
            const Tokens words = Split(*line);
            if (!IsSkipped(words))
                Execute(words, in, out);
        }
    } catch (const SBadLine& bad) {
        // Flushed first so that the answers to earlier commands come out ahead of the error
        // message.
        out.flush();
        err << "orba-sim: line " << m_lineNumber << ": " << bad.what() << '\n';
        return 2;
    }
    return 0;
}

std::optional<std::string> CSimSession::ReadLine(std::istream& in) {
    // Counted even when the input has ended, so an error about missing lines names the line that
    // should have come next.
    ++m_lineNumber;
    if (m_aheadLine)
        return std::exchange(m_aheadLine, std::nullopt);
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    return line;
}

// A recorded game writes "open" as the line after the command whose rules opened the dialog,
// then what happened while it was open, then "close". A recording that ends inside ends it.
void CSimSession::RunDialog(std::istream& in, std::ostream& out) {
    std::optional<std::string> line = ReadLine(in);
    // Only the very next line can open the dialog; even a blank line or a comment in between means
    // that it was closed at once.
    if (!line || Split(*line) != Tokens{"open"}) {
        m_aheadLine = std::move(line);
        --m_lineNumber;
        return;
    }
    // Each open dialog is a further level of recursion through Execute() and the rules, so this
    // limit also bounds the stack.
    if (m_openDialogs == kMaxOpenDialogs)
        throw SBadLine("more than " + std::to_string(kMaxOpenDialogs) + " dialogs open at once");
    ++m_openDialogs;
    while ((line = ReadLine(in))) {
        const Tokens words = Split(*line);
        if (IsSkipped(words))
            continue;
        // Handled here, so a "close" ends the innermost dialog and reaches ExecuteInput() only
        // when none is open.
        if (words[0] == "close") {
            ExpectArguments(words, 0);
            break;
        }
        Execute(words, in, out);
    }
    --m_openDialogs;
}

void CSimSession::Execute(const Tokens& words, std::istream& in, std::ostream& out) {
    if (!ExecuteInput(words) && !ExecuteQuery(words, in, out))
        throw SBadLine("unknown command " + ShownToken(words[0]));
    // Commands inside a dialog come through here as well, so events recorded before the dialog are
    // collected ahead of those made in it, and the order is kept.
    KeepEvents();
}

// The commands that play: what the window's input, timers and clock do. False for others.
bool CSimSession::ExecuteInput(const Tokens& words) {
    const std::string& command = words[0];
    if (command == "time") {
        ExpectArguments(words, 1);
        m_clock.Set(ParseInRange(words[1], "time", kFirstSimSecond, kLastSimSecond));
    } else if (command == "level") {
        ExpectArguments(words, 1);
        // The level number must be in place before SetupLevel() runs.
        m_game.m_nLevel = ParseInRange(words[1], "level", 1, kLevelCount);
        m_game.SetupLevel();
    } else if (command == "start") {
        ExpectArguments(words, 0);
        m_game.OnStartGame();
    } else if (command == "pause") {
        ExpectArguments(words, 0);
        m_game.OnPause();
    } else if (command == "hint") {
        ExpectArguments(words, 0);
        m_game.OnHint();
    } else if (command == "click") {
        ExpectArguments(words, 1);
        // Parsed before the pause test, so a bad cell number is an error even while the game is
        // paused and the click itself is ignored.
        const int cell = ParseCell(words[1]);
        if (m_game.m_bPaused != 1)
            m_game.TryPair(cell);
    } else if (command == "rclick") {
        ExpectArguments(words, 0);
        m_game.CancelSelection();
    } else if (command == "hover") {
        ExpectArguments(words, 1);
        MoveHover(ParseInRange(words[1], "cell", -1, kCellCount - 1));
    } else if (command == "tick") {
        FireTimer(TIMER_CLOCK, ParseCount(words));
    } else if (command == "flash") {
        FireTimer(TIMER_FLASH, ParseCount(words));
    } else if (command == "repaints") {
        ExpectArguments(words, 1);
        if (words[1] != "recorded")
            throw SBadLine("'repaints' takes 'recorded', not " + ShownToken(words[1]));
        // No command switches this back on; from here the recording's own "repaint" lines do the
        // painting.
        m_game.repaintOnInvalidate = false;
    } else if (command == "repaint") {
        ExpectArguments(words, 0);
        m_game.Repaint();
    } else if (command == "open" || command == "close") {
        throw SBadLine("'" + command + "' without a dialog of the rules");
    } else {
        return false;
    }
    return true;
}

// The commands that set up or look at the board. False for others.
bool CSimSession::ExecuteQuery(const Tokens& words, std::istream& in, std::ostream& out) {
    const std::string& command = words[0];
    if (command == "layout") {
        ExpectArguments(words, 0);
        ReadLayout(in);
    } else if (command == "board") {
        ExpectArguments(words, 0);
        PrintBoard(out);
    } else if (command == "state") {
        ExpectArguments(words, 0);
        PrintState(out);
    } else if (command == "findpath") {
        ExpectArguments(words, 2);
        // Parsed in a statement of its own because C++ leaves the order of evaluating arguments
        // open. With two bad cells, the error names the first.
        const int a = ParseCell(words[1]);
        PrintPath(a, ParseCell(words[2]), out);
    } else if (command == "hasnomove") {
        ExpectArguments(words, 0);
        out << m_game.HasNoMove() << '\n';
    } else if (command == "events") {
        ExpectArguments(words, 0);
        PrintEvents(out);
    } else {
        return false;
    }
    return true;
}

// The hover frame moves as the pointer moved it in the window; -1 takes it off every ball.
void CSimSession::MoveHover(int cell) {
    const int old = m_game.m_nHoverCell;
    // Clearing comes before setting, so hovering over the same cell again leaves its flag on.
    if (old >= 0)
        m_game.m_balls[old].m_bHover = 0;
    if (cell >= 0)
        m_game.m_balls[cell].m_bHover = 1;
    m_game.m_nHoverCell = cell;
}

void CSimSession::FireTimer(UINT id, int count) {
    // The timer is checked before each firing, since the rules may stop it during one; the
    // remaining count is then dropped without an error.
    for (int i = 0; i < count && m_game.IsTimerRunning(id); ++i) {
        if (id == TIMER_CLOCK)
            m_game.ClockTick();
        else
            m_game.FlashTick();
    }
}

// Reads the nine rows that follow "layout", checks them all, then replaces the faces and
// the on-board flags; nothing else of the cells changes.
void CSimSession::ReadLayout(std::istream& in) {
    struct SCell {
        int face;
        bool alive;
    };
    // Rows are gathered here first, so a bad one throws before any ball has changed.
    std::vector<SCell> cells;
    for (int row = 0; row < kBoardRows; ++row) {
        const std::optional<std::string> line = ReadLine(in);
        if (!line)
            throw SBadLine("layout ended after " + std::to_string(row) + " of 9 rows");
        const Tokens tokens = Split(*line);
        // Blank lines and comments are not skipped inside a layout; they count as rows and fail
        // this test.
        if (tokens.size() != kBoardColumns)
            throw SBadLine("layout row needs 16 tokens, got " + std::to_string(tokens.size()));
        for (const std::string& token : tokens) {
            if (token == ".")
                cells.push_back({0, false});
            else
                cells.push_back({ParseInRange(token, "face", 0, kMaxFaces - 1), true});
        }
    }
    for (int i = 0; i < kCellCount; ++i) {
        CBall& ball = m_game.m_balls[i];
        ball.m_bAlive = cells[i].alive ? 1 : 0;
        // An empty cell keeps its former face; the 0 stored for "." is never copied.
        if (cells[i].alive)
            ball.m_nFace = cells[i].face;
    }
}

void CSimSession::PrintBoard(std::ostream& out) const {
    WriteBoard(m_game, out);
}

void CSimSession::PrintState(std::ostream& out) const {
    WriteState(m_game, m_game.IsTimerRunning(TIMER_CLOCK), m_game.IsTimerRunning(TIMER_FLASH), out);
}

// The output has the form that "layout" reads, so a printed board can be fed back in.
void WriteBoard(const COrbaGame& game, std::ostream& out) {
    for (int row = 0; row < kBoardRows; ++row) {
        for (int column = 0; column < kBoardColumns; ++column) {
            const CBall& ball = game.m_balls[row * kBoardColumns + column];
            if (column > 0)
                out << ' ';
            if (ball.m_bAlive == 1)
                out << ball.m_nFace;
            else
                out << '.';
        }
        out << '\n';
    }
}

// Writes one line of JSON. The timer states are passed in, so the function needs nothing but a
// COrbaGame.
void WriteState(const COrbaGame& g, bool clockTimer, bool flashTimer, std::ostream& out) {
    out << "{\"level\":" << g.m_nLevel << ",\"score\":" << g.m_nScore
        << ",\"clock\":" << g.m_timeBar.m_nValue << ",\"timeStep\":" << g.m_nTimeStep
        << ",\"pairBonus\":" << g.m_nPairBonus << ",\"hintPenalty\":" << g.m_nHintPenalty
        << ",\"shiftMode\":" << g.m_nShiftMode << ",\"faces\":" << g.m_nFaces
        << ",\"paused\":" << g.m_bPaused << ",\"selCell\":" << g.m_nSelCell
        << ",\"hoverCell\":" << g.m_nHoverCell << ",\"flashCount\":" << g.m_nFlashCount
        << ",\"hintFirst\":" << g.m_nHintFirst << ",\"hintSecond\":" << g.m_nHintSecond
        << ",\"segments\":" << g.m_nSegments << ",\"clockTimer\":" << (clockTimer ? 1 : 0)
        << ",\"flashTimer\":" << (flashTimer ? 1 : 0) << ",\"selected\":[";
    // Empty before the first cell and a comma afterwards: cells 5 and 9 give [5,9], no selection
    // gives [].
    const char* separator = "";
    for (int i = 0; i < kCellCount; ++i) {
        if (g.m_balls[i].m_bSelected == 1) {
            out << separator << i;
            separator = ",";
        }
    }
    out << "]}\n";
}

void CSimSession::PrintPath(int a, int b, std::ostream& out) {
    // FindPath() leaves its result in the game's own fields. The answer is "0", or "1" with the
    // segment count and one corner fewer than segments: none for 1, one for 2, two for 3.
    if (m_game.FindPath(a, b) == 0) {
        out << "0\n";
        return;
    }
    const POINT p = m_game.m_ptCorner1, q = m_game.m_ptCorner2;
    out << "1 " << m_game.m_nSegments;
    if (m_game.m_nSegments >= 2)
        out << ' ' << p.x << ' ' << p.y;
    if (m_game.m_nSegments == 3)
        out << ' ' << q.x << ' ' << q.y;
    out << '\n';
}

void CSimSession::PrintEvents(std::ostream& out) {
    // Needed when "events" is the first command in a dialog: the events of the command that opened
    // it are still in the game.
    KeepEvents();
    if (m_droppedEvents > 0)
        out << "dropped " << m_droppedEvents << '\n';
    for (const std::string& event : m_events)
        out << event << '\n';
    // The lone dot marks the end of the list, even when there are no events.
    out << ".\n";
    m_events.clear();
    m_droppedEvents = 0;
}

void CSimSession::KeepEvents() {
    for (std::string& event : m_game.TakeEvents())
        m_events.push_back(std::move(event));
    // The oldest events go first, and their number adds up until the next "events" reports it.
    // Trimming follows the appending, so the list can briefly exceed the limit.
    while (m_events.size() > kKeptEvents) {
        m_events.pop_front();
        ++m_droppedEvents;
    }
}
