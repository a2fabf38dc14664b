#pragma once
// Reading device-independent bitmaps: an optional 14-byte file header ("BM"), a 40-byte (or
// larger) information header, uncompressed rows of 8 bits (with a palette) or 24 bits,
// stored bottom-up (or top-down for a negative height).

#include <QByteArray>
#include <QImage>

// The largest width or height accepted, so a lying header cannot ask for a huge image.
inline constexpr int kMaxDibSide = 16384;

// The picture in `bytes`: 8-bit rows as a paletted image of 256 colours (a quarter of the
// memory of 32 bits), 24-bit rows as a 32-bit image; a null image when the data is truncated,
// its headers disagree with its size, or its format is not one of the above. Never reads
// outside `bytes`. A pixel whose palette index lies beyond the stored palette is black.
QImage ParseDib(const QByteArray& bytes);
