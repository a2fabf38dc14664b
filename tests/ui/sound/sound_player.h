#pragma once
// The platform's player on an output that records what it was asked to play: a sound counts
// as playing from its start until the player stops it.

#include "platform/sound/wav_player.h"

#include <memory>
#include <vector>

class RecordingPlayer {
public:
    // Every clip started, in order.
    std::vector<WavClip> started;
    WavPlayer player{[this](const WavClip& clip) {
        started.push_back(clip);
        return std::make_unique<Sink>();
    }};

private:
    struct Sink : SoundSink {
        bool IsPlaying() const override { return true; }
    };
};
