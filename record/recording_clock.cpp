/*
 * Moves the recorded clock, either by one second after a wait or straight to the real second.
 */
#include "record/recording_clock.h"

CRecordingClock::CRecordingClock(IGameClock& real) : m_real(real), m_second(real.NowSeconds()) {}

void CRecordingClock::WaitForNextSecond() {
    // Standing at 10 with the real clock at 15, this returns at once and stands at 11.
    while (m_real.NowSeconds() <= m_second)
        m_real.WaitForNextSecond();
    ++m_second;
}

bool CRecordingClock::Catch() {
    const std::int64_t now = m_real.NowSeconds();
    if (now == m_second)
        return false;
    m_second = now;
    return true;
}
