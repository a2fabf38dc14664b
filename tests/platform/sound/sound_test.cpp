#include "platform/sound/sound.h"
#include "platform/sound/sound_resource.h"
#include "platform/sound/wav_player.h"
#include "wav_builder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <QCoreApplication>

namespace {

constexpr UINT kGameFlags = SND_ASYNC | SND_NODEFAULT | SND_MEMORY;
constexpr std::size_t kToneFileSize = 6658;

const void* LockedWave(int id) {
    return LockResource(LoadResource(nullptr, FindResource(nullptr, MAKEINTRESOURCE(id), "WAVE")));
}

TEST(WaveResource, LockedBytesAreTheWholeFileAndStayPut) {
    // The type matches in either case: "wave" and "WAVE" give the same handle.
    const HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(134), "wave");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(FindResource(nullptr, MAKEINTRESOURCE(134), "WAVE"), found);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, 4), "RIFF");
    // Counts the bytes left in the resource's block: 6658 at its start, 6648 ten bytes in, 0 just
    // past its end.
    EXPECT_EQ(LoadedResourceBytesFrom(bytes), kToneFileSize);
    EXPECT_EQ(LoadedResourceBytesFrom(bytes + 10), kToneFileSize - 10);
    EXPECT_EQ(LoadedResourceBytesFrom(bytes + kToneFileSize), 0u);
    // FreeResource releases nothing, so a pointer locked earlier stays good and locking again
    // gives the same address.
    EXPECT_EQ(FreeResource(LoadResource(nullptr, found)), FALSE);
    EXPECT_EQ(LockedWave(134), bytes);
}

TEST(WaveResource, WhatIsNotAWaveResourceIsNull) {
    // The number must exist under that very type, and the text "134" is not the number 134.
    const struct {
        LPCSTR name;
        LPCSTR type;
    } cases[] = {{MAKEINTRESOURCE(999), "WAVE"},
                 {MAKEINTRESOURCE(134), "BITMAP"},
                 {MAKEINTRESOURCE(134), nullptr},
                 {MAKEINTRESOURCE(134), MAKEINTRESOURCE(2)},
                 {"134", "WAVE"}};
    for (const auto& c : cases)
        EXPECT_EQ(FindResource(nullptr, c.name, c.type), nullptr);
    // Null passes through the chain, so LockedWave gives null for an unknown id.
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

// A player whose output records the format of what it was asked to play.
class PlayImageTest : public testing::Test {
protected:
    // Claims to play forever, so the player's IsPlaying turns false only when a call stops it, not
    // because the clip ran out.
    struct Sink : SoundSink {
        bool IsPlaying() const override { return true; }
    };
    std::optional<WavFormat> started;
    WavPlayer player{[this](const WavClip& clip) {
        started = clip.format;
        return std::make_unique<Sink>();
    }};

    // Clears the recorded format once a sound plays, so a later value can come only from the call
    // under test.
    void StartSomething() {
        ASSERT_EQ(PlaySoundImage(player, LockedWave(134), kGameFlags), TRUE);
        started.reset();
    }
};

TEST_F(PlayImageTest, LockedResourcePlaysInItsOwnFormat) {
    EXPECT_EQ(PlaySoundImage(player, LockedWave(134), kGameFlags), TRUE);
    EXPECT_EQ(started, (WavFormat{11025, 1, 16}));
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(PlayImageTest, NullOnlyStops) {
    StartSomething();
    EXPECT_EQ(PlaySoundImage(player, nullptr, kGameFlags), TRUE);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(started);
}

// The resource's header claims a megabyte; its block holds 84 bytes, and bounds the read.
TEST_F(PlayImageTest, ResourceLyingAboutItsSizeIsRefusedAndSilences) {
    StartSomething();
    EXPECT_EQ(PlaySoundImage(player, LockedWave(135), kGameFlags), FALSE);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(started);
}

TEST_F(PlayImageTest, NameInsteadOfMemoryImageIsRefused) {
    StartSomething();
    // Without SND_MEMORY the pointer is a name; the call fails, yet still silences the earlier
    // sound.
    EXPECT_EQ(PlaySoundImage(player, "SystemAsterisk", SND_ASYNC | SND_NODEFAULT), FALSE);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(PlayImageTest, ForeignImageIsBoundByItsHeader) {
    WavLayout layout;
    layout.sampleRate = 22050;
    layout.bitsPerSample = 8;
    // The vector dies with this statement, so the pointer is good only during the call.
    EXPECT_EQ(PlaySoundImage(player, MakeWav(layout).data(), kGameFlags), TRUE);
    EXPECT_EQ(started, (WavFormat{22050, 1, 8}));
    // The header now claims 33,554,432 bytes, far more than the image holds.
    layout.riffSize = 32u << 20;
    EXPECT_EQ(PlaySoundImage(player, MakeWav(layout).data(), kGameFlags), FALSE);
}

// An unreadable map gives an empty string, and so false.
bool MultimediaIsMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string all{std::istreambuf_iterator<char>(maps), {}};
    return all.find("libQt6Multimedia") != std::string::npos;
}

// The first test in this file to play on the program's own player (ctest runs each alone).
TEST(SoundWithoutServer, LoadsTheMultimediaLibrariesOnlyWhenTheOutputIsReadied) {
    // Holds only in a process that has not readied the output yet.
    ASSERT_FALSE(MultimediaIsMapped());
    EXPECT_EQ(sndPlaySound(nullptr, kGameFlags), TRUE);
    EXPECT_FALSE(MultimediaIsMapped());
    PrepareSoundOutput();
    EXPECT_TRUE(MultimediaIsMapped());
    EXPECT_EQ(sndPlaySound(LockedWave(134), kGameFlags), FALSE);
}

// PULSE_SERVER names a socket that does not exist (see main).
TEST(SoundWithoutServer, IsSilentAndReturns) {
    EXPECT_EQ(sndPlaySound(LockedWave(134), kGameFlags), FALSE);
    EXPECT_EQ(sndPlaySound(nullptr, kGameFlags), TRUE);
}

} // namespace

int main(int argc, char** argv) {
    // No sound server is ever reached, so these tests are silent on any machine.
    qputenv("PULSE_SERVER", "unix:/nonexistent/orba-no-sound");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
