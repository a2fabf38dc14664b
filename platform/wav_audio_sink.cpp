/*
 * Plays a clip on the default audio output through a sink that pulls samples from memory.
 * OpenDefaultAudioSink asks the device about the format first, then starts the stream and hands it
 * out only when the start raised no error. The returned object holds samples, buffer and sink
 * together, so destroying it ends the sound.
 */
#include "platform/wav_audio_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace {

QAudioFormat ToAudioFormat(const WavFormat& format) {
    QAudioFormat audio;
    audio.setSampleRate(format.sampleRate);
    audio.setChannelCount(format.channels);
    audio.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return audio;
}

// Pulls the clip's samples from a buffer it owns; the sink is declared last so that it stops
// before the buffer goes.
class AudioSinkStream : public SoundSink {
public:
    AudioSinkStream(const QAudioDevice& device, const WavClip& clip)
        : samples_(clip.samples), sink_(device, ToAudioFormat(clip.format)) {
        buffer_.setBuffer(&samples_);
        buffer_.open(QIODevice::ReadOnly);
        sink_.start(&buffer_);
    }

    bool Started() const { return sink_.error() == QAudio::NoError; }
    // When the buffer runs out the sink leaves ActiveState, so a finished clip reads as not
    // playing.
    bool IsPlaying() const override { return sink_.state() == QAudio::ActiveState; }

private:
    QByteArray samples_;
    QBuffer buffer_;
    QAudioSink sink_;
};

} // namespace

std::unique_ptr<SoundSink> OpenDefaultAudioSink(const WavClip& clip) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(ToAudioFormat(clip.format)))
        return nullptr;
    auto stream = std::make_unique<AudioSinkStream>(device, clip);
    if (!stream->Started())
        return nullptr;
    return stream;
}
