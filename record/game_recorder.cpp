#include "record/game_recorder.h"

#include "game/orba_game.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <utility>

namespace {

std::string InputLine(EPlayInput input, int cell) {
    switch (input) {
    case EPlayInput::Click:
        return "click " + std::to_string(cell);
    case EPlayInput::RightClick:
        return "rclick";
    case EPlayInput::Hint:
        return "hint";
    case EPlayInput::Pause:
        return "pause";
    case EPlayInput::Start:
        return "start";
    case EPlayInput::ClockTick:
        return "tick";
    case EPlayInput::FlashTick:
        return "flash";
    }
    return {};
}

} // namespace

CGameRecorder::CGameRecorder(std::ostream& out, IGameClock& realClock,
                             std::function<void(const std::string&)> onFailure)
    : m_out(out), m_clock(realClock), m_onFailure(std::move(onFailure)) {}

void CGameRecorder::Begin(const COrbaGame& game, const std::string& heading) {
    WriteLine("# " + heading);
    WriteLine("repaints recorded");
    m_clock.Catch();
    WriteLine("time " + std::to_string(m_clock.NowSeconds()));
    WriteLine("level " + std::to_string(game.m_nLevel));
    // The deal fills the clock.
    m_replayClock = game.m_timeBar.m_nMax;
}

void CGameRecorder::Finish(const COrbaGame& game) {
    CatchUpHover(game);
    CatchUpRepaint(game);
}

void CGameRecorder::InputBegins(const COrbaGame& game, EPlayInput input, int cell) {
    CatchUp(game);
    WriteLine(InputLine(input, cell));
}

// The replay runs the operation too, so afterwards it is where the game is.
void CGameRecorder::InputEnds(const COrbaGame& game) {
    Replayed(game);
}

void CGameRecorder::DialogOpens(const COrbaGame& game) {
    Replayed(game);
    WriteLine("open");
}

// The rules go on after the dialog, and may deal, in the second it closed.
void CGameRecorder::DialogCloses(const COrbaGame& game) {
    CatchUp(game);
    WriteLine("close");
}

// What happened since the replay was last where the game is: the pointer moved, the window
// repainted, the second changed.
void CGameRecorder::CatchUp(const COrbaGame& game) {
    CatchUpHover(game);
    CatchUpRepaint(game);
    CatchUpTime();
}

void CGameRecorder::Replayed(const COrbaGame& game) {
    m_replayHover = game.m_nHoverCell;
    m_replayClock = game.m_timeBar.m_nValue;
}

void CGameRecorder::CatchUpRepaint(const COrbaGame& game) {
    if (game.m_timeBar.m_nValue == m_replayClock)
        return;
    m_replayClock = game.m_timeBar.m_nValue;
    WriteLine("repaint");
}

void CGameRecorder::CatchUpTime() {
    if (m_clock.Catch())
        WriteLine("time " + std::to_string(m_clock.NowSeconds()));
}

void CGameRecorder::CatchUpHover(const COrbaGame& game) {
    if (game.m_nHoverCell == m_replayHover)
        return;
    m_replayHover = game.m_nHoverCell;
    WriteLine("hover " + std::to_string(m_replayHover));
}

void CGameRecorder::WriteLine(const std::string& line) {
    if (m_failed)
        return;
    // The stream keeps no reason of its own; the failed write left it in errno.
    errno = 0;
    m_out << line << '\n' << std::flush;
    m_failed = !m_out;
    if (m_failed && m_onFailure)
        m_onFailure(errno != 0 ? std::strerror(errno) : "it cannot be written");
}
