/*
 * Holds at most one stream, dropping the current one before the factory opens the next; a null
 * stream means silence.
 */
#include "platform/sound/wav_player.h"

#include <utility>

WavPlayer::WavPlayer(SoundSinkFactory factory) : factory_(std::move(factory)) {}

bool WavPlayer::Play(const WavClip& clip) {
    Stop();
    if (clip.samples.isEmpty())
        return true;
    current_ = factory_(clip);
    return current_ != nullptr;
}

void WavPlayer::Stop() {
    current_.reset();
}

bool WavPlayer::IsPlaying() const {
    return current_ && current_->IsPlaying();
}
