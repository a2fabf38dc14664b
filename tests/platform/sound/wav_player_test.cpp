/*
 * WavPlayer is driven here through a factory that hands it fake sinks, so the tests can watch
 * sound output as text. A sink writes its start to the shared log when it is made and its stop
 * when it is destroyed, which turns sink lifetimes into an ordered record. Two fixture flags let a
 * test refuse the output or end a sound from outside, while the answers of Play and IsPlaying show
 * what the player made of it.
 */
#include "platform/sound/wav_player.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the fake output saw, in order: "start <first sample>" and "stop <first sample>".
using Log = std::vector<std::string>;

class FakeSink : public SoundSink {
public:
    FakeSink(Log& log, std::string name, const bool& playing)
        : log_(log), name_(std::move(name)), playing_(playing) {
        log_.push_back("start " + name_);
    }
    ~FakeSink() override { log_.push_back("stop " + name_); }
    bool IsPlaying() const override { return playing_; }

private:
    Log& log_;
    std::string name_;
    // A reference, so that a test's later change of stillPlaying reaches a sink that already
    // exists.
    const bool& playing_;
};

class WavPlayerTest : public testing::Test {
protected:
    Log log;
    bool outputWorks = true;
    bool stillPlaying = true;
    // Last, so that its sink is gone before the log it writes to.
    WavPlayer player{[this](const WavClip& clip) -> std::unique_ptr<SoundSink> {
        if (!outputWorks)
            return nullptr;
        return std::make_unique<FakeSink>(log, clip.samples.left(1).toStdString(), stillPlaying);
    }};

    static WavClip Clip(const char* name) { return WavClip{{11025, 1, 8}, QByteArray(name)}; }
};

TEST_F(WavPlayerTest, NewSoundStopsTheOneBeforeItFirst) {
    EXPECT_TRUE(player.Play(Clip("a")));
    EXPECT_TRUE(player.Play(Clip("b")));
    // The stop ahead of the second start shows that the old sink is destroyed before the factory
    // makes the next.
    EXPECT_EQ(log, (Log{"start a", "stop a", "start b"}));
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(WavPlayerTest, StopEndsTheSoundAndIsHarmlessWhenSilent) {
    player.Play(Clip("a"));
    player.Stop();
    player.Stop();
    EXPECT_EQ(log, (Log{"start a", "stop a"}));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(WavPlayerTest, ClipWithoutSamplesOnlyStops) {
    player.Play(Clip("a"));
    // The factory would log a start if it were asked, so the unchanged log shows that an empty
    // clip makes no sink, although Play answers true.
    EXPECT_TRUE(player.Play(WavClip{{11025, 1, 8}, {}}));
    EXPECT_EQ(log, (Log{"start a", "stop a"}));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(WavPlayerTest, RefusingOutputLeavesSilence) {
    player.Play(Clip("a"));
    outputWorks = false;
    EXPECT_FALSE(player.Play(Clip("b")));
    EXPECT_EQ(log, (Log{"start a", "stop a"}));
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(WavPlayerTest, FinishedSoundIsNoLongerPlaying) {
    player.Play(Clip("a"));
    stillPlaying = false;
    EXPECT_FALSE(player.IsPlaying());
}

} // namespace
