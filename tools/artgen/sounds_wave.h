#pragma once
// Building blocks of the game's synthesised sounds: a mono sample buffer in floating point
// (full scale is -1 ... 1), the shaping steps every sound shares, and the RIFF WAVE encoder.

#include <vector>

#include <QByteArray>

using Samples = std::vector<double>;

// The number of samples that lasts `seconds` at `sampleRate`, rounded to the nearest one.
int SampleCount(int sampleRate, double seconds);

// Multiplies the first `fadeIn` and the last `fadeOut` seconds by a raised-cosine ramp, so
// the very first and last samples are exactly zero and the sound starts and stops without
// a click.
void FadeEdges(Samples& samples, int sampleRate, double fadeIn, double fadeOut);

// Scales the samples so that the largest magnitude becomes exactly `peak` (0 < peak <= 1);
// silence stays silence.
void NormalisePeak(Samples& samples, double peak);

// A complete RIFF WAVE file of the samples, mono PCM: the RIFF header, a 16-byte "fmt "
// chunk and one "data" chunk, nothing else (a data chunk of odd length is followed by the
// one pad byte RIFF requires). 8-bit samples are unsigned around 128, 16-bit ones signed
// little-endian around 0; each is rounded to the nearest step of 1/127 or 1/32767 of full
// scale and clamped. 8-bit samples get triangular dither first, so that a quiet ring-out
// turns into a faint, even hiss instead of a gritty staircase; samples of exactly zero are
// written as zero. The dither is the same on every run.
QByteArray EncodeWave(const Samples& samples, int sampleRate, int bitsPerSample);
