// The audio output module: the one part of the sound layer that needs Qt Multimedia, loaded
// by wav_audio_sink_loader.cpp at the program's first sound.

#include "platform/sound/wav_audio_sink.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

namespace {

QAudioFormat ToAudioFormat(const WavFormat& format) {
    QAudioFormat audio;
    audio.setSampleRate(format.sampleRate);
    audio.setChannelCount(format.channels);
    audio.setSampleFormat(format.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return audio;
}

// Pulls the clip's samples from a buffer that is a child of the sink, so it outlives the
// stream's last read.
class AudioSinkStream : public SoundSink {
public:
    AudioSinkStream(const QAudioDevice& device, const WavClip& clip, QObject* owner)
        : sink_(new QAudioSink(device, ToAudioFormat(clip.format), owner)) {
        auto* buffer = new QBuffer(sink_);
        buffer->setData(clip.samples);
        buffer->open(QIODevice::ReadOnly);
        sink_->start(buffer);
    }

    // Stopping is immediate. The sink's own destructor runs the event loop and would deliver
    // a feed request still queued for the closed stream (which aborts inside the sound
    // library), so those requests are dropped and the sink is deleted later, outside the
    // caller's handler.
    ~AudioSinkStream() override {
        sink_->stop();
        QCoreApplication::removePostedEvents(sink_, QEvent::MetaCall);
        sink_->deleteLater();
    }

    bool Started() const { return sink_->error() == QAudio::NoError; }
    bool IsPlaying() const override { return sink_->state() == QAudio::ActiveState; }

private:
    QAudioSink* sink_;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundSink* OrbaOpenDefaultAudioSink(const WavClip& clip, QObject* owner) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(ToAudioFormat(clip.format)))
        return nullptr;
    auto stream = std::make_unique<AudioSinkStream>(device, clip, owner);
    if (!stream->Started())
        return nullptr;
    return stream.release();
}

extern "C" Q_DECL_EXPORT void OrbaPrepareDefaultAudioOutput() {
    QMediaDevices::defaultAudioOutput();
}
