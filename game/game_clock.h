#pragma once
// Where the rules learn the calendar time in whole seconds, which seeds every deal and
// every reshuffle, and the steady time that paces the game clock's ticks. Tests and the
// headless driver put a fixed clock in its place.

#include <cstdint>

class IGameClock {
public:
    virtual ~IGameClock() = default;

    // The current calendar time in whole seconds.
    virtual std::int64_t NowSeconds() = 0;

    // Returns once NowSeconds() has moved past the second it returned before the call.
    virtual void WaitForNextSecond() = 0;

    // A steady time in milliseconds from an arbitrary start, never going back.
    virtual std::int64_t NowMilliseconds() = 0;
};

// The machine's real clock.
class CSystemClock final : public IGameClock {
public:
    std::int64_t NowSeconds() override;
    void WaitForNextSecond() override;
    std::int64_t NowMilliseconds() override;
};

// A clock that stands still until it is set or waited on; waiting moves it on one second.
// Its steady time stands still too until it is set, so no tick of the game clock falls due
// by itself.
class CFixedClock final : public IGameClock {
public:
    explicit CFixedClock(std::int64_t seconds) : m_seconds(seconds) {}

    std::int64_t NowSeconds() override { return m_seconds; }
    void WaitForNextSecond() override { ++m_seconds; }
    std::int64_t NowMilliseconds() override { return m_milliseconds; }
    void Set(std::int64_t seconds) { m_seconds = seconds; }
    void SetMilliseconds(std::int64_t milliseconds) { m_milliseconds = milliseconds; }

private:
    std::int64_t m_seconds;
    std::int64_t m_milliseconds = 0;
};

// The running game clock's grid of ticks, one every `periodMs` from the moment it started:
// which are due and not run yet, and when the next ones fall due. Times are steady
// milliseconds.
class CTickGrid {
public:
    explicit CTickGrid(int periodMs) : m_periodMs(periodMs) {}

    // The grid starts anew at `nowMs` with no tick run.
    void Restart(std::int64_t nowMs);
    // True, counting it as run, when a tick is due by `nowMs` that has not run.
    bool TakeDueTick(std::int64_t nowMs);
    // Counts one tick as run for a timer that fired: the first due one, or, when none is due
    // yet, one run early that the grid is moved on for, so the next falls due a period later.
    void TakeFiredTick(std::int64_t nowMs);
    // Milliseconds from `nowMs` until `ticks` more than those run are due; 0 when they are.
    std::int64_t MillisecondsUntil(int ticks, std::int64_t nowMs) const;

private:
    int m_periodMs;
    std::int64_t m_startMs = 0;
    std::int64_t m_ticksRun = 0;
};
