#pragma once
// Playing a waveform image from memory, as the platform's sound call does: one sound at a time,
// in the background, on the default audio output. GUI thread only; needs a Qt application.

#include "base/types.h"

inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_MEMORY = 0x0004;

// Stops the sound playing and, with SND_MEMORY, starts the RIFF WAVE image at `sound`; returns
// at once (playback is always in the background) and never plays a default sound. A null
// `sound` only stops. The image's extent is the loaded resource it lies in (LockResource), else
// the size its RIFF header states, which the caller must make good. FALSE, with silence, for a
// malformed image, a name instead of SND_MEMORY, no Qt application or no audio output.
BOOL sndPlaySound(const void* sound, UINT flags);

// Readies the default audio output now (loads it and reaches the audio server), so that the
// first sndPlaySound does not wait for that; only the first call does anything, and nothing
// without a Qt application. The program starts without it: the first frame does not need it.
void PrepareSoundOutput();

class WavPlayer;

// What sndPlaySound does, on the given player instead of the program's own.
BOOL PlaySoundImage(WavPlayer& player, const void* sound, UINT flags);
