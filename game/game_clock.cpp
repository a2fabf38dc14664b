#include "game/game_clock.h"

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
        const auto now = system_clock::now();
        std::this_thread::sleep_until(ceil<seconds>(now + milliseconds(1)));
    }
}
