#pragma once
// The game's sound effects and their on/off switch, as members the main window takes
// over by deriving from this class: the handles of the WAVE resources, the switch, loading,
// dropping, the play step and the toggle. Drawing the speaker icon is the window's part.

#include "base/types.h"
#include "game/game_sound.h"
#include "platform/sound/sound_resource.h"

#include <array>

class WavPlayer;

class CGameSounds {
public:
    // Plays through the program's sound service.
    CGameSounds() = default;
    // Plays on `player` instead, which must outlive this object.
    explicit CGameSounds(WavPlayer& player) : m_pPlayer(&player) {}

    // Loads every effect's WAVE resource (a missing one leaves its handle null) and switches
    // sound on.
    void LoadSounds();
    // Drops every handle and switches sound off; a sound already playing goes on.
    void ReleaseSounds();
    // Starts the effect's waveform in the background, replacing any sound still playing;
    // while sound is off its null handle stops what plays and starts nothing.
    void PlayEffect(EGameSound sound);
    // Readies the program's sound output ahead of the first effect (its player needs nothing);
    // the game starts without it.
    void PrepareEffects();
    // Switches sound off when it is on and on (reloading the handles) when it is off; the
    // caller repaints the speaker icon.
    void ToggleSound();

    // The handle of `sound`'s resource in the program's image while sound is on; null while off.
    HGLOBAL HandleOf(EGameSound sound) const { return m_hSounds[GameSoundIndex(sound)]; }

    // One handle for each row of kGameSounds, in its order.
    std::array<HGLOBAL, kGameSoundCount> m_hSounds{};
    // 1 exactly when the handles have been loaded.
    BOOL m_bSoundOn = 0;

private:
    WavPlayer* m_pPlayer = nullptr; // null: the program's own sound service
};
