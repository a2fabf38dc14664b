#pragma once
// The real output stream of the WAV player: the default audio output through Qt Multimedia,
// which lives in a module of its own so that the program starts without the multimedia
// libraries and the audio server's client; the first call loads it.

#include "platform/sound/wav_player.h"

class QObject;

// Starts `clip` on the default audio output; null when the audio module cannot be loaded,
// there is no output device (no sound server), the device refuses the format or the stream
// fails to start. Never waits for a device. The Qt objects behind the stream belong to `owner`
// and go with it at the latest.
std::unique_ptr<SoundSink> OpenDefaultAudioSink(const WavClip& clip, QObject* owner);

// Loads the audio module and reaches the audio server now, so that the first
// OpenDefaultAudioSink waits for neither; harmless when done before or impossible.
void PrepareDefaultAudioOutput();

// The module's entries that those two call; the caller owns the stream the first returns.
using OpenAudioSinkEntry = SoundSink* (*)(const WavClip& clip, QObject* owner);
using PrepareAudioEntry = void (*)();
inline constexpr const char* kOpenAudioSinkEntry = "OrbaOpenDefaultAudioSink";
inline constexpr const char* kPrepareAudioEntry = "OrbaPrepareDefaultAudioOutput";
