// The sound switch with the game's own three WAVE resources, heard on the platform's player.

#include "components/game_sounds.h"
#include "platform/sound/sound_resource.h"
#include "platform/sound/wav.h"
#include "res/resource.h"
#include "sound_player.h"

#include <gtest/gtest.h>

namespace {

HGLOBAL Resource(int id) {
    return LoadResource(nullptr, FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE"));
}

// The samples of resource `id` as the player receives them.
WavClip ClipOf(int id) {
    const void* image = LockResource(Resource(id));
    return ParseWav(image, LoadedResourceBytesFrom(image)).value();
}

struct Effect {
    EGameSound sound;
    int resource;
    HGLOBAL CGameSounds::*handle;
};
const Effect kEffects[] = {{EGameSound::Match, IDR_WAVE_MATCH, &CGameSounds::m_hSndMatch},
                           {EGameSound::Level, IDR_WAVE_LEVEL, &CGameSounds::m_hSndLevel},
                           {EGameSound::TimeOut, IDR_WAVE_TIMEOUT, &CGameSounds::m_hSndTimeOut}};

class SoundSwitchTest : public testing::Test {
protected:
    void SetUp() override {
        for (const Effect& e : kEffects)
            ASSERT_NE(Resource(e.resource), nullptr) << e.resource;
        sounds.LoadSounds();
    }

    void ExpectOn() {
        EXPECT_EQ(sounds.m_bSoundOn, 1);
        for (const Effect& e : kEffects)
            EXPECT_EQ(sounds.*e.handle, Resource(e.resource)) << e.resource;
    }

    RecordingPlayer out;
    CGameSounds sounds{out.player};
};

TEST(SoundSwitch, StartsOffWithoutHandlesUntilLoaded) {
    RecordingPlayer out;
    CGameSounds sounds(out.player);
    EXPECT_EQ(sounds.m_bSoundOn, 0);
    EXPECT_EQ(sounds.m_hSndMatch, nullptr);
    EXPECT_EQ(sounds.m_hSndLevel, nullptr);
    EXPECT_EQ(sounds.m_hSndTimeOut, nullptr);
}

TEST_F(SoundSwitchTest, LoadingSwitchesOnWithTheThreeResources) {
    ExpectOn();
}

TEST_F(SoundSwitchTest, EachEffectPlaysItsOwnResource) {
    for (const Effect& e : kEffects) {
        sounds.PlayEffect(e.sound);
        ASSERT_FALSE(out.started.empty());
        const WavClip expected = ClipOf(e.resource);
        EXPECT_EQ(out.started.back().format, expected.format) << e.resource;
        EXPECT_EQ(out.started.back().samples, expected.samples) << e.resource;
        EXPECT_TRUE(out.player.IsPlaying());
    }
    EXPECT_EQ(out.started.size(), std::size(kEffects));
}

TEST_F(SoundSwitchTest, OffNullsEveryHandleAndOnReloadsThem) {
    sounds.ToggleSound();
    EXPECT_EQ(sounds.m_bSoundOn, 0);
    for (const Effect& e : kEffects)
        EXPECT_EQ(sounds.*e.handle, nullptr) << e.resource;
    sounds.ToggleSound();
    ExpectOn();
    sounds.PlayEffect(EGameSound::Match);
    EXPECT_EQ(out.started.size(), 1u);
}

// Switching off lets the tail of a sound play on; the next play step, with nothing to play,
// silences it.
TEST_F(SoundSwitchTest, PlayWhileOffStopsWhatPlaysAndStartsNothing) {
    for (const Effect& e : kEffects) {
        sounds.LoadSounds();
        sounds.PlayEffect(EGameSound::Level);
        sounds.ToggleSound();
        EXPECT_TRUE(out.player.IsPlaying());
        out.started.clear();
        sounds.PlayEffect(e.sound);
        EXPECT_FALSE(out.player.IsPlaying()) << e.resource;
        EXPECT_TRUE(out.started.empty()) << e.resource;
    }
}

} // namespace
