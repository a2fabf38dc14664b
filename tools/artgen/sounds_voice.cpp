#include "sounds_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Level of the note `t` seconds after it was struck, before the partials' own decays.
double NoteEnvelope(const Voice& voice, const Note& note, double t) {
    const double rise = 1.0 - std::exp(-t / voice.attack);
    if (t <= note.length)
        return rise;
    const double released = (t - note.length) / voice.release;
    return released >= 1.0 ? 0.0 : rise * (0.5 + 0.5 * std::cos(std::numbers::pi * released));
}

// The sharper copy is kept quieter than the main one, so the two shimmer instead of
// beating down to silence.
constexpr double kDetunedShare = 0.3;

// One sample of the partials at `phase` (radians of the fundamental) and age `t`.
double PartialSum(const Voice& voice, double phase, double t) {
    const double detunedShare = voice.detune > 0.0 ? kDetunedShare : 0.0;
    double sum = 0.0;
    for (const Partial& partial : voice.partials) {
        const double level = partial.amplitude * std::exp(-t / partial.decay);
        sum += level * std::sin(partial.ratio * phase);
        if (detunedShare > 0.0)
            sum += detunedShare * level * std::sin(partial.ratio * phase * (1.0 + voice.detune));
    }
    return sum / (1.0 + detunedShare);
}

} // namespace

void AddNote(Samples& samples, int sampleRate, const Voice& played, const Note& note) {
    // Partials at or above the Nyquist frequency would fold back as out-of-tune whistles.
    Voice voice = played;
    std::erase_if(voice.partials, [&](const Partial& partial) {
        return partial.ratio * note.frequency * (1.0 + played.detune) >= 0.45 * sampleRate;
    });
    const int first = SampleCount(sampleRate, note.start);
    const int last = std::min(static_cast<int>(samples.size()),
                              first + SampleCount(sampleRate, note.length + voice.release));
    double phase = 0.0;
    for (int i = first; i < last; ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        samples[i] += note.gain * NoteEnvelope(voice, note, t) * PartialSum(voice, phase, t);
        const double wobble = voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoRate * t);
        phase += kTwoPi * note.frequency * (1.0 + wobble) / sampleRate;
    }
}
