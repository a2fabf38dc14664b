#pragma once
// The desktop C runtime's pseudo-random generator, reproduced exactly so that a board dealt
// in a given second is the same board the original program deals in that second.

#include <cstdint>

class CRandom {
public:
    static constexpr int kMax = 32767;

    void Seed(std::uint32_t seed) { m_state = seed; }

    // The next value, 0 ... 32767.
    int Next() {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFF);
    }

private:
    std::uint32_t m_state = 1;
};
