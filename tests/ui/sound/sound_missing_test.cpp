// The sound switch in a program that holds only the pair sound: the two missing effects stay
// silent, and sound counts as on all the same.

#include "components/game_sounds.h"
#include "platform/sound/sound_resource.h"
#include "sound_player.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundWithMissingResources, MissingHandlesStayNullAndSoundIsOn) {
    RecordingPlayer out;
    CGameSounds sounds(out.player);
    sounds.LoadSounds();
    EXPECT_EQ(sounds.m_bSoundOn, 1);
    EXPECT_NE(sounds.HandleOf(EGameSound::Match), nullptr);
    EXPECT_EQ(sounds.HandleOf(EGameSound::Level), nullptr);
    EXPECT_EQ(sounds.HandleOf(EGameSound::TimeOut), nullptr);

    sounds.PlayEffect(EGameSound::Match);
    ASSERT_EQ(out.started.size(), 1u);
    EXPECT_TRUE(out.player.IsPlaying());
    sounds.PlayEffect(EGameSound::TimeOut);
    EXPECT_FALSE(out.player.IsPlaying());
    EXPECT_EQ(out.started.size(), 1u);
}

} // namespace
