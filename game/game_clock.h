#pragma once
// Where the rules learn the calendar time in whole seconds, which seeds every deal and
// every reshuffle. Tests and the headless driver put a fixed clock in its place.

#include <cstdint>

class IGameClock {
public:
    virtual ~IGameClock() = default;

    // The current calendar time in whole seconds.
    virtual std::int64_t NowSeconds() = 0;

    // Returns once NowSeconds() has moved past the second it returned before the call.
    virtual void WaitForNextSecond() = 0;
};

// The machine's real clock.
class CSystemClock final : public IGameClock {
public:
    std::int64_t NowSeconds() override;
    void WaitForNextSecond() override;
};

// A clock that stands still until it is set or waited on; waiting moves it on one second.
class CFixedClock final : public IGameClock {
public:
    explicit CFixedClock(std::int64_t seconds) : m_seconds(seconds) {}

    std::int64_t NowSeconds() override { return m_seconds; }
    void WaitForNextSecond() override { ++m_seconds; }
    void Set(std::int64_t seconds) { m_seconds = seconds; }

private:
    std::int64_t m_seconds;
};
