/*
 * Shapes a buffer of floating-point samples in place and turns it into the bytes of a sound file.
 * The fade and the peak scaling change the caller's buffer, while the encoder just reads it: it
 * writes the header field by field through the little-endian helpers, then sends the samples one
 * at a time through the 8-bit or the 16-bit quantiser. The 8-bit one alone draws on the noise
 * generator.
 */
#include "sounds_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <QtEndian>

namespace {

void AppendTag(QByteArray& out, const char (&tag)[5]) {
    out.append(tag, 4);
}

void AppendU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void AppendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Triangular dither of one step peak to peak either way, from a generator whose output the
// language fixes, so every machine writes the same samples.
class Dither {
public:
    double Next() { return Uniform() - Uniform(); }

private:
    // The top 53 bits of the engine's output fill a double's mantissa exactly, giving 0 <= value <
    // 1. The standard distributions would leave the result to the library.
    double Uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    std::mt19937_64 engine_{20040611};
};

void AppendPcm8(QByteArray& out, double sample, Dither& dither) {
    // Digital silence stays silence: the first and last samples of every sound are zero.
    const double noise = sample == 0.0 ? 0.0 : dither.Next();
    // The noise is added after scaling, so it counts in output steps. It can push full scale past
    // 127, hence the second clamp, which keeps the bytes within 1 ... 255.
    const long step = std::lround(std::clamp(sample, -1.0, 1.0) * 127.0 + noise);
    out.append(static_cast<char>(128 + std::clamp(step, -127L, 127L)));
}

void AppendPcm16(QByteArray& out, double sample) {
    const double clamped = std::clamp(sample, -1.0, 1.0);
    // Full negative scale becomes -32767, stored as the bytes 01 80; -32768 is not used.
    AppendU16(out, static_cast<quint16>(static_cast<qint16>(std::lround(clamped * 32767.0))));
}

double RaisedCosine(double position) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * position);
}

} // namespace

int SampleCount(int sampleRate, double seconds) {
    return static_cast<int>(std::lround(sampleRate * seconds));
}

void FadeEdges(Samples& samples, int sampleRate, double fadeIn, double fadeOut) {
    const int count = static_cast<int>(samples.size());
    // A length of at least one avoids dividing by zero and still silences the end sample when the
    // fade is zero.
    const int inLength = std::max(1, SampleCount(sampleRate, fadeIn));
    const int outLength = std::max(1, SampleCount(sampleRate, fadeOut));
    for (int i = 0; i < std::min(inLength, count); ++i)
        samples[i] *= RaisedCosine(static_cast<double>(i) / inLength);
    for (int i = 0; i < std::min(outLength, count); ++i)
        samples[count - 1 - i] *= RaisedCosine(static_cast<double>(i) / outLength);
}

void NormalisePeak(Samples& samples, double peak) {
    double largest = 0.0;
    for (double sample : samples)
        largest = std::max(largest, std::abs(sample));
    if (largest == 0.0)
        return;
    for (double& sample : samples)
        sample *= peak / largest;
}

QByteArray EncodeWave(const Samples& samples, int sampleRate, int bitsPerSample) {
    const quint16 blockAlign = static_cast<quint16>(bitsPerSample / 8);
    const quint32 dataBytes = static_cast<quint32>(samples.size()) * blockAlign;
    const quint32 padBytes = dataBytes % 2;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(44 + dataBytes + padBytes));
    AppendTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field but counts the pad byte, which the data
    // size does not: 101 8-bit samples give 138 here and 101 there.
    AppendU32(out, 36 + dataBytes + padBytes);
    AppendTag(out, "WAVE");
    AppendTag(out, "fmt ");
    AppendU32(out, 16);
    AppendU16(out, 1); // PCM
    AppendU16(out, 1); // mono
    AppendU32(out, static_cast<quint32>(sampleRate));
    AppendU32(out, static_cast<quint32>(sampleRate) * blockAlign);
    AppendU16(out, blockAlign);
    AppendU16(out, static_cast<quint16>(bitsPerSample));
    AppendTag(out, "data");
    AppendU32(out, dataBytes);
    Dither dither;
    for (double sample : samples) {
        if (bitsPerSample == 8)
            AppendPcm8(out, sample, dither);
        else
            AppendPcm16(out, sample);
    }
    if (padBytes != 0)
        out.append('\0');
    return out;
}
