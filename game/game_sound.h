#pragma once
// The game's sound effects, one row each: what the rules ask for, the WAVE resource that
// sounds it, and the word a recorded hook writes for it.

#include "res/resource.h"

#include <array>
#include <cstddef>

enum class EGameSound { Match, Level, TimeOut };

struct SGameSound {
    EGameSound sound;
    int resourceId;
    const char* name;
};

// In the order of EGameSound, so a sound's row is its value as an index.
inline constexpr auto kGameSounds = std::to_array<SGameSound>({
    {EGameSound::Match, IDR_WAVE_MATCH, "match"},
    {EGameSound::Level, IDR_WAVE_LEVEL, "level"},
    {EGameSound::TimeOut, IDR_WAVE_TIMEOUT, "timeout"},
});

inline constexpr std::size_t kGameSoundCount = kGameSounds.size();

constexpr std::size_t GameSoundIndex(EGameSound sound) {
    return static_cast<std::size_t>(sound);
}

constexpr const SGameSound& GameSoundRow(EGameSound sound) {
    return kGameSounds[GameSoundIndex(sound)];
}

static_assert(
    [] {
        for (std::size_t i = 0; i < kGameSoundCount; ++i)
            if (GameSoundIndex(kGameSounds[i].sound) != i)
                return false;
        return true;
    }(),
    "kGameSounds lists every sound in the order of EGameSound");
