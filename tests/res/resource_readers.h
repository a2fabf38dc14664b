#pragma once
// Independent readers of the resource file formats, so the tests check the bytes the game
// ships rather than what a toolkit makes of them.

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include <QByteArray>

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// Little-endian field at `offset`; 0 when the bytes end before it.
std::uint32_t ReadU32(const QByteArray& bytes, qsizetype offset);
std::uint16_t ReadU16(const QByteArray& bytes, qsizetype offset);
std::int32_t ReadI32(const QByteArray& bytes, qsizetype offset);

// A device-independent bitmap file: 14-byte file header, 40-byte information header,
// optional palette, then the rows bottom-up, each padded to a multiple of 4 bytes.
struct Dib {
    QByteArray bytes;
    std::uint32_t fileSize = 0, pixelOffset = 0, infoSize = 0, compression = 0, colorsUsed = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::vector<Rgb> palette; // the entries between the headers and the pixels

    int Stride() const { return (width * bitCount + 31) / 32 * 4; }
    // The colour at (x, y), y counted from the top; black when outside the stored bytes.
    Rgb Pixel(int x, int y) const;
};
// Nullopt unless the bytes start with "BM" and hold both headers.
std::optional<Dib> ParseDib(const QByteArray& bytes);

struct RiffChunk {
    QByteArray id;
    std::uint32_t size = 0;
    qsizetype offset = 0; // of the chunk's data
};

// A RIFF WAVE file split into its chunks; `endsCleanly` tells whether the chunks (with their
// pad bytes) end exactly where the file does.
struct Wave {
    QByteArray bytes;
    QByteArray riffTag, waveTag;
    std::uint32_t riffSize = 0;
    std::vector<RiffChunk> chunks;
    bool endsCleanly = false;

    const RiffChunk* Chunk(const char* id) const;
    // The PCM samples of the data chunk, centred on zero: 8-bit values less 128, 16-bit as is.
    std::vector<int> Samples() const;
};
Wave ParseWave(const QByteArray& bytes);

struct IcoEntry {
    int width = 0, height = 0, colorCount = 0, planes = 0, bitCount = 0;
    std::uint32_t bytesInRes = 0, imageOffset = 0;
};
struct Ico {
    int reserved = -1, type = -1;
    std::vector<IcoEntry> entries;
};
Ico ParseIco(const QByteArray& bytes);
