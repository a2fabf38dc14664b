#include "components/game_sounds.h"

#include "platform/sound/sound.h"
#include "platform/wnd/app.h"

namespace {

// Asynchronous, from memory, never the system's default sound in place of a missing one.
constexpr UINT kEffectFlags = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;

HGLOBAL LoadWave(HMODULE module, int id) {
    return LoadResource(module, FindResource(module, MAKEINTRESOURCE(id), "WAVE"));
}

} // namespace

void CGameSounds::LoadSounds() {
    const HMODULE module = AfxGetResourceHandle();
    for (const SGameSound& row : kGameSounds)
        m_hSounds[GameSoundIndex(row.sound)] = LoadWave(module, row.resourceId);
    m_bSoundOn = 1;
}

// The resources belong to the program's image, so dropping a handle frees nothing.
void CGameSounds::ReleaseSounds() {
    m_hSounds.fill(nullptr);
    m_bSoundOn = 0;
}

// The switch is not tested here: while off the handle is null, and a null image stops.
void CGameSounds::PlayEffect(EGameSound sound) {
    const void* image = LockResource(HandleOf(sound));
    if (m_pPlayer != nullptr)
        PlaySoundImage(*m_pPlayer, image, kEffectFlags);
    else
        sndPlaySound(image, kEffectFlags);
}

void CGameSounds::PrepareEffects() {
    if (m_pPlayer == nullptr)
        PrepareSoundOutput();
}

void CGameSounds::ToggleSound() {
    if (m_bSoundOn != 0)
        ReleaseSounds();
    else
        LoadSounds();
}
