/*
 * Keeps the three game sounds as resource handles that exist only while sound is on; switching it
 * loads or drops them together with m_bSoundOn, and playing picks one by event.
 */
#include "platform/sound/sound.h"
#include "res/resource.h"
#include "ui/orba_wnd.h"

namespace {

HGLOBAL LoadWave(int id) {
    const HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(static_cast<WORD>(id)), "WAVE");
    return LoadResource(nullptr, found);
}

} // namespace

void COrbaWnd::LoadSounds() {
    m_hSndMatch = LoadWave(IDR_WAVE_MATCH);
    m_hSndLevel = LoadWave(IDR_WAVE_LEVEL);
    m_hSndTimeOut = LoadWave(IDR_WAVE_TIMEOUT);
    m_bSoundOn = TRUE;
}

void COrbaWnd::ReleaseSounds() {
    m_hSndMatch = nullptr;
    m_hSndLevel = nullptr;
    m_hSndTimeOut = nullptr;
    m_bSoundOn = FALSE;
}

void COrbaWnd::ToggleSound() {
    if (m_bSoundOn)
        ReleaseSounds();
    else
        LoadSounds();
    // The repaint adds or removes the stroke through the speaker.
    InvalidatePlayArea();
}

// While sound is off the handle is null, and playing null stops whatever still sounds.
void COrbaWnd::PlayGameSound(EGameSound sound) {
    const HGLOBAL handle = sound == EGameSound::Match   ? m_hSndMatch
                           : sound == EGameSound::Level ? m_hSndLevel
                                                        : m_hSndTimeOut;
    // SND_ASYNC returns at once, so the wave memory must stay valid while it plays.
    sndPlaySound(LockResource(handle), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
}
