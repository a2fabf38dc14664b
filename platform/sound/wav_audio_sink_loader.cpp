#include "platform/sound/wav_audio_sink.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

namespace {

struct SAudioModule {
    QLibrary* library = nullptr; // never deleted or unloaded
    OpenAudioSinkEntry open = nullptr;
    PrepareAudioEntry prepare = nullptr;
};

// The installed module, else the one beside the program (a build tree); loaded once, on the
// first use, and never unloaded: streams and Qt Multimedia's globals live until the end.
const SAudioModule& AudioModule() {
    static const SAudioModule module = [] {
        const QString here = QCoreApplication::applicationDirPath();
        const QString candidates[] = {
            here + QStringLiteral("/" ORBA_AUDIO_MODULE_INSTALLED_DIR "/" ORBA_AUDIO_MODULE_FILE),
            here + QStringLiteral("/" ORBA_AUDIO_MODULE_FILE)};
        for (const QString& path : candidates) {
            auto* library = new QLibrary(path);
            SAudioModule loaded{
                library,
                reinterpret_cast<OpenAudioSinkEntry>(library->resolve(kOpenAudioSinkEntry)),
                reinterpret_cast<PrepareAudioEntry>(library->resolve(kPrepareAudioEntry))};
            if (loaded.open && loaded.prepare)
                return loaded;
            delete library;
        }
        return SAudioModule{};
    }();
    return module;
}

} // namespace

std::unique_ptr<SoundSink> OpenDefaultAudioSink(const WavClip& clip, QObject* owner) {
    const SAudioModule& module = AudioModule();
    return std::unique_ptr<SoundSink>(module.open ? module.open(clip, owner) : nullptr);
}

void PrepareDefaultAudioOutput() {
    if (const SAudioModule& module = AudioModule(); module.prepare)
        module.prepare();
}
