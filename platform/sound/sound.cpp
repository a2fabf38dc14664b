#include "platform/sound/sound.h"

#include "platform/sound/sound_resource.h"
#include "platform/sound/wav.h"
#include "platform/sound/wav_audio_sink.h"
#include "platform/sound/wav_player.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace {

// An image that is no loaded resource may claim at most this much.
constexpr std::size_t kLargestForeignImage = std::size_t{16} << 20;

// The program's one player; a child of the application, so its streams close before Qt does.
class SoundService : public QObject {
public:
    explicit SoundService(QObject* parent)
        : QObject(parent),
          player([this](const WavClip& clip) { return OpenDefaultAudioSink(clip, this); }) {}
    WavPlayer player;
};

WavPlayer* ProgramPlayer() {
    // Never destroyed, so that a destructor run after the application's may still ask.
    static QPointer<SoundService>& service = *new QPointer<SoundService>;
    if (service.isNull() && QCoreApplication::instance() != nullptr)
        service = new SoundService(QCoreApplication::instance());
    return service.isNull() ? nullptr : &service->player;
}

std::size_t ImageExtent(const void* image) {
    if (const std::size_t loaded = LoadedResourceBytesFrom(image))
        return loaded;
    const std::size_t claimed = RiffClaimedSize(image);
    return claimed <= kLargestForeignImage ? claimed : 0;
}

} // namespace

BOOL PlaySoundImage(WavPlayer& player, const void* sound, UINT flags) {
    player.Stop();
    if (sound == nullptr)
        return TRUE;
    if ((flags & SND_MEMORY) == 0)
        return FALSE;
    const std::optional<WavClip> clip = ParseWav(sound, ImageExtent(sound));
    return clip && player.Play(*clip) ? TRUE : FALSE;
}

void PrepareSoundOutput() {
    static bool prepared = false;
    if (prepared || QCoreApplication::instance() == nullptr)
        return;
    prepared = true;
    PrepareDefaultAudioOutput();
}

BOOL sndPlaySound(const void* sound, UINT flags) {
    WavPlayer* player = ProgramPlayer();
    return player != nullptr ? PlaySoundImage(*player, sound, flags) : FALSE;
}
