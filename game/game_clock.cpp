/*
 * Reads calendar seconds and steady milliseconds, and keeps a tick grid as a start time plus a
 * count of ticks run. Due ticks follow from elapsed time, so a late caller loses none and takes
 * them one per call.
 */
#include "game/game_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

std::int64_t CSystemClock::NowSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

void CSystemClock::WaitForNextSecond() {
    const std::int64_t start = NowSeconds();
    while (NowSeconds() == start) {
        using namespace std::chrono;
        // The extra millisecond keeps a call exactly on a second boundary from choosing a wake
        // time already reached.
        const auto now = system_clock::now();
        std::this_thread::sleep_until(ceil<seconds>(now + milliseconds(1)));
    }
}

std::int64_t CSystemClock::NowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CTickGrid::Restart(std::int64_t nowMs) {
    m_startMs = nowMs;
    m_ticksRun = 0;
}

bool CTickGrid::TakeDueTick(std::int64_t nowMs) {
    // With period 1000, start 5000 and 2 run, 7999 gives 2 and nothing is due; 8000 gives 3.
    if ((nowMs - m_startMs) / m_periodMs <= m_ticksRun)
        return false;
    ++m_ticksRun;
    return true;
}

void CTickGrid::TakeFiredTick(std::int64_t nowMs) {
    // The failed call left the count alone, so it rises once, and the start shifts to put that
    // tick exactly at `nowMs`.
    if (!TakeDueTick(nowMs))
        m_startMs = nowMs - ++m_ticksRun * m_periodMs;
}

std::int64_t CTickGrid::MillisecondsUntil(int ticks, std::int64_t nowMs) const {
    return std::max<std::int64_t>(m_startMs + (m_ticksRun + ticks) * m_periodMs - nowMs, 0);
}
