// The sound switch with the game's own three WAVE resources, heard on the platform's player.

#include "components/game_sounds.h"
#include "platform/sound/sound_resource.h"
#include "platform/sound/wav.h"
#include "sound_player.h"

#include <gtest/gtest.h>

namespace {

// The null module stands for the running program itself. ExpectOn compares these handles for
// equality, so it relies on repeated loads of one resource giving the same handle.
HGLOBAL Resource(int id) {
    return LoadResource(nullptr, FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE"));
}

// The samples of resource `id` as the player receives them.
WavClip ClipOf(int id) {
    const void* image = LockResource(Resource(id));
    return ParseWav(image, LoadedResourceBytesFrom(image)).value();
}

class SoundSwitchTest : public testing::Test {
protected:
    void SetUp() override {
        // Without this check ExpectOn could pass with null on both sides. A failed assertion here
        // leaves SetUp before loading, and the test body is then skipped.
        for (const SGameSound& e : kGameSounds)
            ASSERT_NE(Resource(e.resourceId), nullptr) << e.resourceId;
        sounds.LoadSounds();
    }

    void ExpectOn() {
        EXPECT_EQ(sounds.m_bSoundOn, 1);
        for (const SGameSound& e : kGameSounds)
            EXPECT_EQ(sounds.HandleOf(e.sound), Resource(e.resourceId)) << e.resourceId;
    }

    // Must stay declared before `sounds`, which is constructed from its player and destroyed
    // first.
    RecordingPlayer out;
    CGameSounds sounds{out.player};
};

// Does without the fixture, whose SetUp would already have loaded the sounds.
TEST(SoundSwitch, StartsOffWithoutHandlesUntilLoaded) {
    RecordingPlayer out;
    CGameSounds sounds(out.player);
    EXPECT_EQ(sounds.m_bSoundOn, 0);
    for (const SGameSound& e : kGameSounds)
        EXPECT_EQ(sounds.HandleOf(e.sound), nullptr) << e.resourceId;
}

TEST_F(SoundSwitchTest, LoadingSwitchesOnWithEveryEffectsResource) {
    ExpectOn();
}

TEST_F(SoundSwitchTest, EachEffectPlaysItsOwnResource) {
    for (const SGameSound& e : kGameSounds) {
        sounds.PlayEffect(e.sound);
        // Calling back() on an empty vector is undefined, so stop here if nothing was started.
        ASSERT_FALSE(out.started.empty());
        const WavClip expected = ClipOf(e.resourceId);
        EXPECT_EQ(out.started.back().format, expected.format) << e.resourceId;
        EXPECT_EQ(out.started.back().samples, expected.samples) << e.resourceId;
        EXPECT_TRUE(out.player.IsPlaying());
    }
    EXPECT_EQ(out.started.size(), kGameSoundCount);
}

TEST_F(SoundSwitchTest, OffNullsEveryHandleAndOnReloadsThem) {
    sounds.ToggleSound();
    EXPECT_EQ(sounds.m_bSoundOn, 0);
    for (const SGameSound& e : kGameSounds)
        EXPECT_EQ(sounds.HandleOf(e.sound), nullptr) << e.resourceId;
    sounds.ToggleSound();
    ExpectOn();
    sounds.PlayEffect(EGameSound::Match);
    // Counts from construction: neither loading nor the two toggles started a clip.
    EXPECT_EQ(out.started.size(), 1u);
}

// Switching off lets the tail of a sound play on; the next play step, with nothing to play,
// silences it.
TEST_F(SoundSwitchTest, PlayWhileOffStopsWhatPlaysAndStartsNothing) {
    for (const SGameSound& e : kGameSounds) {
        // The previous round ended switched off; loading again makes the toggle below switch off,
        // not on.
        sounds.LoadSounds();
        sounds.PlayEffect(EGameSound::Level);
        sounds.ToggleSound();
        EXPECT_TRUE(out.player.IsPlaying());
        // Forgets the Level clip, so that the final check sees only what the play while off
        // started.
        out.started.clear();
        sounds.PlayEffect(e.sound);
        EXPECT_FALSE(out.player.IsPlaying()) << e.resourceId;
        EXPECT_TRUE(out.started.empty()) << e.resourceId;
    }
}

} // namespace
