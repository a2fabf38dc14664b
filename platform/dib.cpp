/*
 * Turns an uncompressed 8-bit or 24-bit DIB, with or without a BMP file header, into a 32-bit
 * QImage. ParseDib first has ReadLayout check the headers against the size of the data.
 * ReadPalette and ReadRow then read bytes without bounds checks and depend on that result. Input
 * that fails a check gives a null image.
 */
#include "platform/dib.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <QRgb>

namespace {

constexpr qsizetype kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;

// Little-endian reads that answer nothing instead of reading past the end.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& bytes) : m_bytes(bytes) {}

    std::optional<std::uint32_t> U32(std::int64_t at) const {
        // Offsets are 64-bit, so adding to a 32-bit value from the file cannot wrap around.
        if (at < 0 || at + 4 > m_bytes.size()) {
            return std::nullopt;
        }
        // The lowest address holds the low byte: hex 28 00 00 00 reads as 40.
        return Byte(at) | (Byte(at + 1) << 8) | (Byte(at + 2) << 16) | (Byte(at + 3) << 24);
    }
    std::optional<std::uint16_t> U16(std::int64_t at) const {
        if (at < 0 || at + 2 > m_bytes.size()) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8));
    }
    // Does no bounds check, so the caller must know the offset is valid. The cast to an unsigned
    // byte keeps values from 128 up from turning negative where char is signed.
    std::uint32_t Byte(std::int64_t at) const {
        return static_cast<std::uint8_t>(m_bytes[static_cast<qsizetype>(at)]);
    }
    std::int64_t Size() const { return m_bytes.size(); }

private:
    // Only a reference, so the byte array must outlive the reader.
    const QByteArray& m_bytes;
};

// The offsets count from the start of the whole buffer, file header included; stride is the bytes
// per stored row with its padding.
struct DibLayout {
    int width = 0;
    int height = 0;
    bool bottomUp = true;
    int bitCount = 0;
    std::int64_t paletteAt = 0;
    int paletteEntries = 0;
    std::int64_t pixelsAt = 0;
    std::int64_t stride = 0;
};

bool HasFileHeader(const QByteArray& bytes) {
    return bytes.size() >= kFileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M';
}

// Checks the headers against each other and against the size; nothing when they disagree.
std::optional<DibLayout> ReadLayout(const ByteReader& in, bool fileHeader) {
    const std::int64_t info = fileHeader ? kFileHeaderSize : 0;
    const auto headerSize = in.U32(info);
    const auto width = in.U32(info + 4);
    const auto height = in.U32(info + 8);
    const auto planes = in.U16(info + 12);
    const auto bitCount = in.U16(info + 14);
    const auto compression = in.U32(info + 16);
    const auto sizeImage = in.U32(info + 20);
    const auto colorsUsed = in.U32(info + 32);
    // colorsUsed lies farthest into the header, so if it could be read, the other fields could too
    // and may be dereferenced.
    if (!headerSize || !colorsUsed || *headerSize < kInfoHeaderSize ||
        info + *headerSize > in.Size() || *planes != 1 || *compression != kUncompressed ||
        (*bitCount != 8 && *bitCount != 24)) {
        return std::nullopt;
    }
    // Both are signed in the header: a height of hex FFFFFFF0 means -16, a picture of 16 rows
    // stored top row first.
    const std::int64_t w = static_cast<std::int32_t>(*width);
    const std::int64_t h = static_cast<std::int32_t>(*height);
    if (w < 1 || w > kMaxDibSide || h == 0 || std::llabs(h) > kMaxDibSide) {
        return std::nullopt;
    }
    // The palette array has 256 entries, so a larger table would be written past its end.
    if (*bitCount == 8 && *colorsUsed > 256) {
        return std::nullopt;
    }
    DibLayout layout;
    layout.width = static_cast<int>(w);
    layout.height = static_cast<int>(std::llabs(h));
    layout.bottomUp = h > 0;
    layout.bitCount = *bitCount;
    layout.paletteAt = info + *headerSize;
    // In an 8-bit picture a count of 0 stands for the full 256 colours.
    layout.paletteEntries =
        *bitCount == 8 ? (*colorsUsed == 0 ? 256 : static_cast<int>(*colorsUsed)) : 0;
    // A 24-bit picture may carry a colour table too. It is not used for pixels, but its bytes must
    // be skipped to find them.
    const std::int64_t paletteBytes = static_cast<std::int64_t>(*colorsUsed) * 4;
    const std::int64_t headersEnd =
        layout.paletteAt + (*bitCount == 8 ? layout.paletteEntries * 4 : paletteBytes);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 15 bytes, and (120 + 31) /
    // 32 * 4 gives 16.
    layout.stride = (w * *bitCount + 31) / 32 * 4;
    const std::int64_t pixelBytes = layout.stride * layout.height;
    if (fileHeader) {
        const auto offBits = in.U32(10);
        // The pixels may start after a gap behind the headers, but never inside them.
        if (!offBits || *offBits < headersEnd) {
            return std::nullopt;
        }
        layout.pixelsAt = *offBits;
    } else {
        layout.pixelsAt = headersEnd;
    }
    // Every row must fit with its padding, the last one included. A stated image size of 0 is
    // accepted as not given.
    if (headersEnd > in.Size() || layout.pixelsAt + pixelBytes > in.Size() ||
        (*sizeImage != 0 && *sizeImage < pixelBytes)) {
        return std::nullopt;
    }
    return layout;
}

std::array<QRgb, 256> ReadPalette(const ByteReader& in, const DibLayout& layout) {
    std::array<QRgb, 256> palette;
    // Pixel values beyond a short colour table come out black.
    palette.fill(qRgb(0, 0, 0));
    for (int i = 0; i < layout.paletteEntries; ++i) {
        const std::int64_t at = layout.paletteAt + 4 * i;
        // Entries are stored as blue, green, red and a fourth byte that is ignored.
        palette[i] = qRgb(static_cast<int>(in.Byte(at + 2)), static_cast<int>(in.Byte(at + 1)),
                          static_cast<int>(in.Byte(at)));
    }
    return palette;
}

void ReadRow(const ByteReader& in, const DibLayout& layout, const std::array<QRgb, 256>& palette,
             std::int64_t at, QRgb* row) {
    for (int x = 0; x < layout.width; ++x) {
        if (layout.bitCount == 8) {
            row[x] = palette[in.Byte(at + x)];
        } else {
            const std::int64_t p = at + 3 * x;
            row[x] = qRgb(static_cast<int>(in.Byte(p + 2)), static_cast<int>(in.Byte(p + 1)),
                          static_cast<int>(in.Byte(p)));
        }
    }
}

} // namespace

QImage ParseDib(const QByteArray& bytes) {
    const ByteReader in(bytes);
    const auto layout = ReadLayout(in, HasFileHeader(bytes));
    if (!layout) {
        return {};
    }
    QImage image(layout->width, layout->height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    const auto palette = ReadPalette(in, *layout);
    for (int y = 0; y < layout->height; ++y) {
        // In a bottom-up picture of 3 rows, image row 0 comes from stored row 2.
        const int stored = layout->bottomUp ? layout->height - 1 - y : y;
        ReadRow(in, *layout, palette, layout->pixelsAt + layout->stride * stored,
                reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}
