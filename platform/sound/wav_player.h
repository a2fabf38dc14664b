#pragma once
// One sound at a time: starting a sound stops the one before it. The output stream is made by
// a factory, so the player's rules hold without an audio device.

#include "platform/sound/wav.h"

#include <functional>
#include <memory>

// An output stream that is playing one clip; destroying it stops the sound at once.
class SoundSink {
public:
    virtual ~SoundSink() = default;
    // True while samples are still being played.
    virtual bool IsPlaying() const = 0;
};

// Starts `clip` on a new output stream; null when there is no output or it refuses the clip.
using SoundSinkFactory = std::function<std::unique_ptr<SoundSink>(const WavClip& clip)>;

class WavPlayer {
public:
    explicit WavPlayer(SoundSinkFactory factory);

    // Stops the sound playing, then starts `clip`; false when the output refuses it (silence).
    // A clip without samples only stops.
    bool Play(const WavClip& clip);
    // Stops the sound playing, if any.
    void Stop();
    // True while a sound started by Play has not yet finished or been stopped.
    bool IsPlaying() const;

private:
    SoundSinkFactory factory_;
    std::unique_ptr<SoundSink> current_;
};
