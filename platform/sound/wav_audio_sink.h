#pragma once
// The real output stream of the WAV player: the default audio output through Qt Multimedia.

#include "platform/sound/wav_player.h"

class QObject;

// Starts `clip` on the default audio output; null when there is no output device (no sound
// server), the device refuses the format or the stream fails to start. Never waits for a
// device. The Qt objects behind the stream belong to `owner` and go with it at the latest.
std::unique_ptr<SoundSink> OpenDefaultAudioSink(const WavClip& clip, QObject* owner);
