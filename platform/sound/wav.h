#pragma once
// Reading a RIFF WAVE image held in memory: uncompressed PCM, 8-bit unsigned or 16-bit signed
// samples, one or two channels. Nothing here touches an audio device.

#include <cstddef>
#include <optional>

#include <QByteArray>

struct WavFormat {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)

    // Bytes of one frame: one sample of every channel.
    int BlockAlign() const { return channels * bitsPerSample / 8; }
    friend bool operator==(const WavFormat&, const WavFormat&) = default;
};

// A parsed sound: its format and a copy of its whole frames of sample data.
struct WavClip {
    WavFormat format;
    QByteArray samples;
};

// Parses the image of `size` bytes at `image`; reads nothing outside it. Refuses (no value) an
// image that is not RIFF WAVE, whose RIFF or chunk sizes run past its end, that lacks a "fmt "
// or "data" chunk, or whose format is not PCM 8/16-bit mono/stereo at 1000 to 192000 Hz with a
// consistent block alignment. Bytes after the RIFF size are ignored; a partial last frame is
// dropped.
std::optional<WavClip> ParseWav(const void* image, std::size_t size);

// The length a RIFF image claims for itself (its RIFF size plus the 8-byte chunk header),
// reading only the 8 header bytes the caller vouches for; 0 when they do not start "RIFF".
std::size_t RiffClaimedSize(const void* header);
