#pragma once
// The clock of a recorded game. It stands still between the moments the recorder moves it
// to the real second, so that every second the rules read is one a `time` line of the
// recording names; waiting for the next second moves it on by exactly one, as the headless
// driver's clock does, after the real clock has got there too.

#include "game/game_clock.h"

#include <cstdint>

class CRecordingClock final : public IGameClock {
public:
    // Follows `real`, which must outlive it, starting at its current second.
    explicit CRecordingClock(IGameClock& real);

    // The second it stands at.
    std::int64_t NowSeconds() override { return m_second; }
    // Waits until the real clock has passed the second it stands at, then stands one later.
    void WaitForNextSecond() override;
    // The real clock's steady time: the ticks of the game clock are no seconds the rules read.
    std::int64_t NowMilliseconds() override { return m_real.NowMilliseconds(); }
    // Moves to the real second; true when that is another second than before.
    bool Catch();

private:
    IGameClock& m_real;
    std::int64_t m_second;
};
