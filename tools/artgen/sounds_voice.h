#pragma once
// Struck, bell-like notes made of a few sine partials, each dying away at its own rate,
// mixed into a sample buffer.

#include "sounds_wave.h"

#include <vector>

struct Partial {
    double ratio;     // frequency as a multiple of the note's
    double amplitude; // relative to the fundamental
    double decay;     // seconds for the partial to fall to 1/e
};

struct Voice {
    std::vector<Partial> partials;
    double attack;       // seconds to rise to about two thirds of full level
    double release;      // seconds of the raised-cosine fade after the note's length
    double detune;       // a quieter copy of every partial this much sharper (0.002 = 0.2 %)
    double vibratoRate;  // Hz; 0 for none
    double vibratoDepth; // fraction of the frequency
};

struct Note {
    double start;     // seconds from the beginning of the sound
    double length;    // seconds until the release begins
    double frequency; // Hz
    double gain;      // amplitude of the fundamental
};

// Adds `note` played by `voice` to `samples`; what would fall past the end is dropped.
void AddNote(Samples& samples, int sampleRate, const Voice& voice, const Note& note);
