// orba-sim: plays the rules of the game without a window, one command a line from
// standard input, for tests, replays and bug reports.

#include "tools/orba-sim/sim_session.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <optional>
#include <string_view>

namespace {

std::optional<std::int64_t> ParseSeconds(std::string_view text) {
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The start second given with --time, or nothing after saying on stderr why it is refused.
std::optional<std::int64_t> StartSecond(const char* text) {
    const std::optional<std::int64_t> seconds = ParseSeconds(text);
    if (!seconds) {
        std::cerr << "orba-sim: malformed --time value " << ShownToken(text) << '\n';
    } else if (*seconds < kFirstSimSecond || *seconds > kLastSimSecond) {
        std::cerr << "orba-sim: --time value " << *seconds << " out of range " << kFirstSimSecond
                  << " ... " << kLastSimSecond << '\n';
        return std::nullopt;
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    std::int64_t start = static_cast<std::int64_t>(std::time(nullptr));
    if (argc == 3 && std::string_view(argv[1]) == "--time") {
        const std::optional<std::int64_t> seconds = StartSecond(argv[2]);
        if (!seconds)
            return 2;
        start = *seconds;
    } else if (argc != 1) {
        std::cerr << "orba-sim: usage: orba-sim [--time SECONDS] < commands\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    CSimSession session(start);
    return session.Run(std::cin, std::cout, std::cerr);
}
