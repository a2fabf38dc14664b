#include "art.h"
#include "sounds_voice.h"
#include "sounds_wave.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

constexpr int kMatchRate = 11025;
constexpr double kMatchSeconds = 0.233;
constexpr double kMatchPeak = 0.355; // -9 dB of full scale
constexpr int kLevelRate = 22050;
constexpr double kLevelSeconds = 2.206;
constexpr int kTimeOutRate = 22050;
constexpr double kTimeOutSeconds = 2.140;

// Equal-tempered pitch of the note `semitones` above A4 (440 Hz).
double Pitch(int semitones) {
    return 440.0 * std::pow(2.0, semitones / 12.0);
}

// A glass tap: it chirps up a fourth to A6 as it is struck, rings with an inharmonic partial
// 2.76 times higher, as a struck glass does, and has died away to under 2 % of its peak after
// 0.2 s. Heard some seventy times a level, it is kept well below full scale.
Samples MatchSamples() {
    Samples samples(SampleCount(kMatchRate, kMatchSeconds));
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kMatchRate;
        const double frequency = Pitch(24) - (Pitch(24) - Pitch(19)) * std::exp(-t / 0.006);
        const double level = (1.0 - std::exp(-t / 0.0015)) * std::exp(-t / 0.045);
        const double ring = 0.6 * std::exp(-t / 0.03);
        samples[i] = level * (std::sin(phase) + ring * std::sin(2.76 * phase));
        phase += kTwoPi * frequency / kMatchRate;
    }
    FadeEdges(samples, kMatchRate, 0.001, 0.015);
    NormalisePeak(samples, kMatchPeak);
    return samples;
}

// A mallet with a little shimmer: the fundamental rings, the upper partials die quickly.
Voice Mallet(double ring) {
    return {
        {{1.0, 1.0, ring}, {2.0, 0.30, ring / 3.0}, {3.0, 0.12, ring / 6.0}, {4.16, 0.06, 0.05}},
        0.003,
        0.06,
        0.0025,
        5.5,
        0.0};
}

// A rising C-major run, then a rolled final chord struck harder than anything before it
// and a quiet twinkle on top, so the tune is loudest in its second half.
Samples LevelSamples() {
    Samples samples(SampleCount(kLevelRate, kLevelSeconds));
    const Voice run = Mallet(0.35);
    const double step = 0.12;
    const int melody[] = {3, 7, 10, 15, 12, 15, 17, 19};
    for (int i = 0; i < 8; ++i)
        AddNote(samples, kLevelRate, run, {i * step, step * 1.6, Pitch(melody[i]), 0.42});
    Voice chord = Mallet(0.9);
    chord.vibratoDepth = 0.003;
    const int chordNotes[] = {15, 19, 22, 27};
    for (int i = 0; i < 4; ++i) {
        const double strike = 1.14 + 0.025 * i;
        const double hold = kLevelSeconds - strike - chord.release;
        AddNote(samples, kLevelRate, chord, {strike, hold, Pitch(chordNotes[i]), 0.5});
    }
    const int twinkle[] = {31, 34, 39};
    for (int i = 0; i < 3; ++i)
        AddNote(samples, kLevelRate, run, {1.45 + 0.07 * i, 0.2, Pitch(twinkle[i]), 0.16});
    FadeEdges(samples, kLevelRate, 0.002, 0.08);
    NormalisePeak(samples, 0.92);
    return samples;
}

// A soft glass chime that sounds like a loss: three quiet high bells falling through a minor
// triad, G6, E-flat 6, C6, the last one left to ring out with a slow tremolo.
Samples TimeOutSamples() {
    Samples samples(SampleCount(kTimeOutRate, kTimeOutSeconds));
    const Voice bell{
        {{1.0, 1.0, 0.7}, {2.0, 0.18, 0.25}, {3.0, 0.05, 0.12}}, 0.012, 0.15, 0.0015, 4.0, 0.0};
    AddNote(samples, kTimeOutRate, bell, {0.0, 0.55, Pitch(22), 0.8});
    AddNote(samples, kTimeOutRate, bell, {0.42, 0.55, Pitch(18), 0.85});
    Voice last = bell;
    last.partials[0].decay = 1.1;
    last.vibratoDepth = 0.002;
    AddNote(samples, kTimeOutRate, last, {0.84, 1.2, Pitch(15), 1.0});
    FadeEdges(samples, kTimeOutRate, 0.003, 0.12);
    // The loudest peak is a fifth of full scale: 25 steps of an 8-bit sample, 26 at most
    // once the dither is added.
    NormalisePeak(samples, 25.0 / 127.0);
    return samples;
}

} // namespace

QByteArray SynthesiseMatchWave() {
    return EncodeWave(MatchSamples(), kMatchRate, 16);
}

QByteArray SynthesiseLevelWave() {
    return EncodeWave(LevelSamples(), kLevelRate, 8);
}

QByteArray SynthesiseTimeOutWave() {
    return EncodeWave(TimeOutSamples(), kTimeOutRate, 8);
}
