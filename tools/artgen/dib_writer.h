#pragma once
// Windows device-independent bitmap files as the game loads them: a 14-byte file header,
// a 40-byte information header, no compression, rows stored bottom-up and padded to 4 bytes.

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QImage>

// A picture reduced to at most 256 colours: one palette index per pixel, row by row.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;    // exactly 256 entries; unused ones are black
    std::vector<uint8_t> indices; // width * height, top row first
};

// Solid colours beyond this many are quantised like the rest, so gradients keep some entries.
constexpr int kDefaultExactColours = 208;

// Reduces `image` (alpha ignored) to 256 colours. The colours of `mustKeep` that occur, then
// the colours that cover the largest solid areas (pixels with an identical neighbour), up to
// `maxExactColours` in all, keep an exact palette entry and are never dithered; the remaining
// colours get the rest of the palette fitted to them and are mapped with error diffusion.
IndexedImage QuantiseTo256(const QImage& image, const std::vector<QRgb>& mustKeep = {},
                           int maxExactColours = kDefaultExactColours);

// A 24-bit bitmap file of `image`; every pixel is kept exactly, alpha is dropped.
QByteArray EncodeDib24(const QImage& image);

// An 8-bit bitmap file of `image` with a full 256-entry palette (see QuantiseTo256).
QByteArray EncodeDib8(const QImage& image, const std::vector<QRgb>& mustKeep = {},
                      int maxExactColours = kDefaultExactColours);

// Little-endian writers shared by the bitmap and icon files.
void AppendU16(QByteArray& out, uint16_t value);
void AppendU32(QByteArray& out, uint32_t value);

// The 40-byte information header; `height` is written as given (icons double it).
void AppendInfoHeader(QByteArray& out, int width, int height, int bitCount, uint32_t imageBytes,
                      uint32_t coloursUsed);
