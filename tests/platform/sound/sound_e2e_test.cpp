// Plays through a private PulseAudio server into a null sink and listens on its monitor.

#include "platform/sound/sound.h"
#include "platform/sound/sound_resource.h"
#include "wav_builder.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr UINT kGameFlags = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;
constexpr int kRecordRate = 11025;

// A PulseAudio daemon of its own in a temporary directory, with one null sink "orbatest" as
// the default output; stopped when this goes. PULSE_SERVER points this process at it.
class PrivatePulseServer {
public:
    PrivatePulseServer() {
        environment_.insert("HOME", dir_.path());
        environment_.insert("XDG_RUNTIME_DIR", dir_.path());
        environment_.remove("DBUS_SESSION_BUS_ADDRESS");
        environment_.insert("PULSE_SERVER", "unix:" + dir_.filePath("native"));
        daemon_.setProcessEnvironment(environment_);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Should this test die, the server goes with it instead of holding its output open.
        daemon_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon_.start(
            "pulseaudio",
            {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
             "--realtime=no", "--high-priority=no", "--disable-shm=yes", "--log-level=error", "-L",
             "module-native-protocol-unix auth-anonymous=1 socket=" + dir_.filePath("native")});
        qputenv("PULSE_SERVER", environment_.value("PULSE_SERVER").toUtf8());
    }
    ~PrivatePulseServer() {
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) {
            daemon_.kill();
            daemon_.waitForFinished(1000);
        }
    }

    // Waits for the server to answer, then adds the null sink; false when either fails.
    bool Ready() {
        if (!daemon_.waitForStarted(5000))
            return false;
        bool answered = QTest::qWaitFor([this] { return Pactl({"info"}); }, 10000);
        return answered && Pactl({"load-module", "module-null-sink", "sink_name=orbatest"}) &&
               Pactl({"set-default-sink", "orbatest"});
    }

    const QProcessEnvironment& environment() const { return environment_; }

private:
    bool Pactl(const QStringList& args) {
        QProcess pactl;
        pactl.setProcessEnvironment(environment_);
        pactl.start("pactl", args);
        return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
               pactl.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess daemon_;
};

// Records the null sink's monitor as 16-bit mono samples while the event loop runs.
class MonitorRecorder {
public:
    explicit MonitorRecorder(const QProcessEnvironment& environment) {
        parec_.setProcessEnvironment(environment);
        QObject::connect(&parec_, &QProcess::readyReadStandardOutput,
                         [this] { recorded_ += parec_.readAllStandardOutput(); });
        parec_.start("parec", {"-d", "orbatest.monitor", "--raw", "--format=s16le",
                               "--rate=" + QString::number(kRecordRate), "--channels=1"});
    }
    ~MonitorRecorder() {
        parec_.kill();
        parec_.waitForFinished(1000);
    }

    bool Started() { return parec_.waitForStarted(5000); }
    void Forget() { recorded_.clear(); }

    // Recorded samples whose magnitude shows a sound rather than silence or noise.
    int LoudSamples() const {
        int loud = 0;
        for (qsizetype i = 0; i + 1 < recorded_.size(); i += 2) {
            const auto lo = static_cast<std::uint8_t>(recorded_[i]);
            const auto hi = static_cast<std::uint8_t>(recorded_[i + 1]);
            const auto sample = static_cast<std::int16_t>(lo | (hi << 8));
            loud += std::abs(sample) > 2000 ? 1 : 0;
        }
        return loud;
    }

private:
    QProcess parec_;
    QByteArray recorded_;
};

const void* LockedWave(int id) {
    return LockResource(LoadResource(nullptr, FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE")));
}

TEST(SoundOnServer, SamplesReachTheSinkAndNullStopsThem) {
    PrivatePulseServer server;
    ASSERT_TRUE(server.Ready());
    MonitorRecorder recorder(server.environment());
    ASSERT_TRUE(recorder.Started());

    ASSERT_EQ(sndPlaySound(LockedWave(134), kGameFlags), TRUE);
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.LoudSamples() > 500; }, 10000));

    WavLayout longSound;
    longSound.sampleRate = 22050;
    longSound.bitsPerSample = 8;
    longSound.samples = SquareWave(22050 * 3, 8);
    const std::vector<std::uint8_t> image = MakeWav(longSound);
    recorder.Forget();
    ASSERT_EQ(sndPlaySound(image.data(), kGameFlags), TRUE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.LoudSamples() > 500; }, 10000));

    ASSERT_EQ(sndPlaySound(nullptr, kGameFlags), TRUE);
    QTest::qWait(500);
    recorder.Forget();
    QTest::qWait(1000);
    EXPECT_EQ(recorder.LoudSamples(), 0);
}

} // namespace
