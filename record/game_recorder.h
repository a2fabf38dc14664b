#pragma once
// Writes the game being played as a script of the headless driver, orba-sim, one line as
// each thing happens, so that the script replayed ends in the same board and state:
//   time S       the second the rules read from here on (before the input that reads it)
//   level N      the deal of level N that the window makes when it opens
//   click N, rclick, hint, pause, start, tick, flash
//                an input or timer operation on the rules, as it starts
//   hover N      the hover frame moved to cell N since the last operation
//   repaints recorded, repaint
//                the window repaints when its event loop gets to it, not at once, and a
//                repaint lowers a clock above the full clock: each repaint that did so
//                since the last operation is told
//   open, close  a dialog of the rules opened by the operation before, and its end; what
//                happened while it was open lies between them
// Every line is flushed as it is written, so a game that ends abruptly leaves a complete
// record up to its last operation.

#include "game/play_recorder.h"
#include "record/recording_clock.h"

#include <functional>
#include <iosfwd>
#include <string>

class CGameRecorder final : public IPlayRecorder {
public:
    // Records onto `out` with the time of `realClock`; both must outlive the recorder.
    // `onFailure` runs once, when the first line cannot be written, with the system's reason
    // ("No space left on device", …).
    CGameRecorder(std::ostream& out, IGameClock& realClock,
                  std::function<void(const std::string& reason)> onFailure = {});

    // The clock the recorded game must read.
    IGameClock& Clock() { return m_clock; }
    // Writes the heading comment, the second and the level that the first deal of `game`
    // will use; call it before the game deals.
    void Begin(const COrbaGame& game, const std::string& heading);
    // Writes where the hover frame ended up; call it when play is over.
    void Finish(const COrbaGame& game);
    // True once a line could not be written; nothing more is tried after that.
    bool Failed() const { return m_failed; }

    void InputBegins(const COrbaGame& game, EPlayInput input, int cell) override;
    void InputEnds(const COrbaGame& game) override;
    void DialogOpens(const COrbaGame& game) override;
    void DialogCloses(const COrbaGame& game) override;

private:
    void CatchUp(const COrbaGame& game);
    void CatchUpTime();
    void CatchUpHover(const COrbaGame& game);
    void CatchUpRepaint(const COrbaGame& game);
    void Replayed(const COrbaGame& game);
    void WriteLine(const std::string& line);

    std::ostream& m_out;
    CRecordingClock m_clock;
    std::function<void(const std::string&)> m_onFailure;
    // Where the replay has the hover frame once it has run every line written so far.
    int m_replayHover = -1;
    // The clock of the replay once it has run every line written so far.
    int m_replayClock = 0;
    bool m_failed = false;
};
