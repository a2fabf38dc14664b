// Every resource is present under its number, in the kind, size and format the game loads.

#include "platform/resources.h"
#include "res/resource.h"
#include "resource_readers.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct BitmapCase {
    int id;
    int width, height, bitCount;
};

const BitmapCase kBitmaps[] = {
    {IDB_BALLS, 84, 1728, 24}, {IDB_LOGO, 446, 360, 8},  {IDB_TOPBAR, 782, 64, 8},
    {IDB_PAUSE, 200, 100, 8},  {IDB_ABOUT, 510, 421, 8}, {IDB_STAR, 17, 14, 24},
};

// Each header field is checked against the table, and the file's length is then worked out from
// those fields, so missing or extra bytes show up too.
TEST(ResourceFormats, BitmapsAreUncompressedBottomUpDibs) {
    for (const BitmapCase& c : kBitmaps) {
        SCOPED_TRACE(c.id);
        const std::optional<Dib> dib = ParseDib(LoadResourceBytes(ResourceKind::Bitmap, c.id));
        ASSERT_TRUE(dib.has_value());
        // An 8-bit picture has 256 palette entries of 4 bytes, which puts its pixels at 54 + 1024
        // = 1078. A 24-bit one has none, and its pixels start at 54.
        const int paletteEntries = c.bitCount == 8 ? 256 : 0;
        EXPECT_EQ(dib->fileSize, dib->bytes.size());
        EXPECT_EQ(ReadU32(dib->bytes, 6), 0u) << "reserved words";
        EXPECT_EQ(dib->infoSize, 40u);
        EXPECT_EQ(dib->width, c.width);
        EXPECT_EQ(dib->height, c.height) << "a positive height stores the rows bottom-up";
        EXPECT_EQ(dib->planes, 1);
        EXPECT_EQ(dib->bitCount, c.bitCount);
        EXPECT_EQ(dib->compression, 0u);
        // A stored 0 stands for the full palette of the depth, so both values are accepted.
        EXPECT_TRUE(dib->colorsUsed == 0 || dib->colorsUsed == 256u) << dib->colorsUsed;
        EXPECT_EQ(dib->pixelOffset, 54u + 4u * paletteEntries);
        // Rows are padded to 4 bytes. The star is 17 pixels wide, 51 bytes padded to 52, so its
        // file has 54 + 52 * 14 = 782 bytes.
        EXPECT_EQ(dib->bytes.size(), dib->pixelOffset + qsizetype{dib->Stride()} * c.height);
    }
}

struct WaveCase {
    int id;
    int sampleRate, bitsPerSample;
    double seconds;
};

const WaveCase kWaves[] = {
    {IDR_WAVE_MATCH, 11025, 16, 0.233},
    {IDR_WAVE_LEVEL, 22050, 8, 2.206},
    {IDR_WAVE_TIMEOUT, 22050, 8, 2.140},
};

// The two chunks must also come in a fixed order, format first, because they are picked by index.
TEST(ResourceFormats, SoundsAreMonoPcmWithOneFormatAndOneDataChunk) {
    for (const WaveCase& c : kWaves) {
        SCOPED_TRACE(c.id);
        const Wave wave = ParseWave(LoadResourceBytes(ResourceKind::Wave, c.id));
        EXPECT_EQ(wave.riffTag, "RIFF");
        EXPECT_EQ(wave.waveTag, "WAVE");
        // The RIFF size leaves out the 8 bytes of the tag and of the size field itself.
        EXPECT_EQ(wave.riffSize, wave.bytes.size() - 8);
        EXPECT_TRUE(wave.endsCleanly);
        ASSERT_EQ(wave.chunks.size(), 2u);
        const RiffChunk& fmt = wave.chunks[0];
        const RiffChunk& data = wave.chunks[1];
        ASSERT_EQ(fmt.id, "fmt ");
        ASSERT_EQ(data.id, "data");
        // With one channel a block is one sample: 2 bytes at 16 bits, 1 byte at 8 bits.
        const int blockAlign = c.bitsPerSample / 8;
        EXPECT_EQ(fmt.size, 16u);
        EXPECT_EQ(ReadU16(wave.bytes, fmt.offset), 1) << "PCM";
        EXPECT_EQ(ReadU16(wave.bytes, fmt.offset + 2), 1) << "mono";
        EXPECT_EQ(ReadU32(wave.bytes, fmt.offset + 4), std::uint32_t(c.sampleRate));
        EXPECT_EQ(ReadU32(wave.bytes, fmt.offset + 8), std::uint32_t(c.sampleRate * blockAlign));
        EXPECT_EQ(ReadU16(wave.bytes, fmt.offset + 12), blockAlign);
        EXPECT_EQ(ReadU16(wave.bytes, fmt.offset + 14), c.bitsPerSample);
        // The table gives seconds to three decimals, and rounding recovers the exact count: 11025
        // * 0.233 = 2568.8 gives 2569 samples, or 5138 bytes.
        const long samples = std::lround(c.sampleRate * c.seconds);
        EXPECT_EQ(data.size, std::uint32_t(samples * blockAlign));
    }
}

struct IconImageCase {
    int size, bitCount;
};

// The order of the images in the group is part of the format the desktop reads.
const IconImageCase kIconImages[] = {{32, 8}, {48, 8}, {16, 32}, {32, 32}, {48, 32}};

// Entries are matched with the table by position, so the same images in another order fail.
TEST(ResourceFormats, IconHoldsFiveImagesEachWithItsMask) {
    const QByteArray bytes = LoadResourceBytes(ResourceKind::Icon, IDI_APP);
    const Ico ico = ParseIco(bytes);
    EXPECT_EQ(ico.reserved, 0);
    EXPECT_EQ(ico.type, 1);
    ASSERT_EQ(ico.entries.size(), std::size(kIconImages));
    for (std::size_t i = 0; i < ico.entries.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const IcoEntry& entry = ico.entries[i];
        const auto [size, bitCount] = kIconImages[i];
        EXPECT_EQ(entry.width, size);
        EXPECT_EQ(entry.height, size);
        EXPECT_EQ(entry.colorCount, 0) << "256 colours or more are stored as 0";
        EXPECT_EQ(entry.planes, 1);
        EXPECT_EQ(entry.bitCount, bitCount);
        const std::uint32_t palette = bitCount == 8 ? 256 * 4 : 0;
        // Colour rows need no padding here, since widths of 16, 32 and 48 at 8 or 32 bits already
        // fill multiples of 4 bytes.
        const std::uint32_t colourRows = size * (size * bitCount / 8);
        // The mask has one bit per pixel, with rows padded to 4 bytes: a 48-pixel row takes 8
        // bytes and the mask 384. The 48-pixel 8-bit image thus has 40 + 1024 + 2304 + 384 = 3752
        // bytes.
        const std::uint32_t maskRows = size * ((size + 31) / 32 * 4);
        EXPECT_EQ(entry.bytesInRes, 40 + palette + colourRows + maskRows);
        // The sum is done in qsizetype so that it is not cut to 32 bits. Stopping here keeps a bad
        // offset from showing up as misleading zeros in the reads below.
        ASSERT_LE(qsizetype{entry.imageOffset} + entry.bytesInRes, bytes.size());
        EXPECT_EQ(ReadU32(bytes, entry.imageOffset), 40u);
        EXPECT_EQ(ReadI32(bytes, entry.imageOffset + 4), size);
        EXPECT_EQ(ReadI32(bytes, entry.imageOffset + 8), 2 * size) << "colours and mask";
        EXPECT_EQ(ReadU16(bytes, entry.imageOffset + 14), bitCount);
    }
}

} // namespace
