/*
 * Turns the bytes of an uncompressed bitmap into a QImage, settling every offset before it touches
 * a pixel. ParseDib wraps the bytes in a ByteReader, and ReadLayout reads the headers through its
 * checked reads and proves that the palette and all rows lie inside the data. The palette and row
 * readers then use the unchecked Byte, relying on that proof. Anyone who loosens a check in
 * IsSupported or ReadLayout must therefore make sure those later reads still stay in range.
 */
#include "platform/gdi/dib.h"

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
        // The sum is done in 64 bits, so an offset near the 32-bit limit cannot wrap round and
        // pass the test.
        if (at < 0 || at + 4 > m_bytes.size()) {
            return std::nullopt;
        }
        return Byte(at) | (Byte(at + 1) << 8) | (Byte(at + 2) << 16) | (Byte(at + 3) << 24);
    }
    std::optional<std::uint16_t> U16(std::int64_t at) const {
        if (at < 0 || at + 2 > m_bytes.size()) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8));
    }
    // Does no range check; the caller must know that `at` is inside the data. The cast to an
    // unsigned byte stops 0xFF from being sign-extended to 0xFFFFFFFF, which would spoil the
    // shifts in U32.
    std::uint32_t Byte(std::int64_t at) const {
        return static_cast<std::uint8_t>(m_bytes[static_cast<qsizetype>(at)]);
    }
    std::int64_t Size() const { return m_bytes.size(); }

private:
    // A reference, not a copy: the byte array must outlive the reader.
    const QByteArray& m_bytes;
};

// Offsets count from the start of the bytes, file header included, and `stride` is in bytes.
// ReadLayout hands one out only after its checks pass.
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

// A bare information header starts with its own size; for the usual 40 the first byte is '(', so
// it is not taken for "BM".
bool HasFileHeader(const QByteArray& bytes) {
    return bytes.size() >= kFileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M';
}

// The fields of the information header that matter here.
struct InfoHeader {
    // Width and height are held in 64 bits so that negating the lowest 32-bit height, or
    // multiplying by the bit count, cannot overflow.
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t colorsUsed = 0;
};

std::optional<InfoHeader> ReadInfo(const ByteReader& in, std::int64_t at) {
    // The colour count is the last field read; when it is there, so are the others.
    if (!in.U32(at + 32)) {
        return std::nullopt;
    }
    InfoHeader info;
    info.size = *in.U32(at);
    // The sides are stored signed: 0xFFFFFFF0 in the height field becomes -16, a top-down picture
    // of 16 rows.
    info.width = static_cast<std::int32_t>(*in.U32(at + 4));
    info.height = static_cast<std::int32_t>(*in.U32(at + 8));
    info.planes = *in.U16(at + 12);
    info.bitCount = *in.U16(at + 14);
    info.compression = *in.U32(at + 16);
    info.sizeImage = *in.U32(at + 20);
    info.colorsUsed = *in.U32(at + 32);
    return info;
}

// The side limits bound the later arithmetic: the largest 24-bit picture has rows of 49152 bytes
// and 805306368 bytes in all. The limit of 256 colours keeps ReadPalette inside its array.
bool IsSupported(const InfoHeader& info) {
    return info.size >= kInfoHeaderSize && info.planes == 1 && info.compression == kUncompressed &&
           (info.bitCount == 8 || info.bitCount == 24) && info.width >= 1 &&
           info.width <= kMaxDibSide && info.height != 0 &&
           std::llabs(info.height) <= kMaxDibSide && (info.bitCount != 8 || info.colorsUsed <= 256);
}

// Checks the headers against each other and against the size; nothing when they disagree.
std::optional<DibLayout> ReadLayout(const ByteReader& in, bool fileHeader) {
    const std::int64_t at = fileHeader ? kFileHeaderSize : 0;
    const auto info = ReadInfo(in, at);
    if (!info || !IsSupported(*info) || at + info->size > in.Size()) {
        return std::nullopt;
    }
    DibLayout layout;
    layout.width = static_cast<int>(info->width);
    layout.height = static_cast<int>(std::llabs(info->height));
    layout.bottomUp = info->height > 0;
    layout.bitCount = info->bitCount;
    layout.paletteAt = at + info->size;
    const bool paletted = info->bitCount == 8;
    // A stored colour count of 0 means the full 256 entries.
    layout.paletteEntries =
        !paletted ? 0 : (info->colorsUsed == 0 ? 256 : static_cast<int>(info->colorsUsed));
    // A true-colour picture may still carry a colour table, which the pixels follow.
    const std::int64_t tableBytes =
        4 * (paletted ? layout.paletteEntries : std::int64_t{info->colorsUsed});
    const std::int64_t headersEnd = layout.paletteAt + tableBytes;
    // Rows are padded to a multiple of 4 bytes. Five pixels of 24 bits take 15 bytes: (120 + 31) /
    // 32 * 4 = 16.
    layout.stride = (info->width * info->bitCount + 31) / 32 * 4;
    const std::int64_t pixelBytes = layout.stride * layout.height;
    const auto offBits = fileHeader ? in.U32(10) : std::optional<std::uint32_t>{};
    // The file header's pixel offset may leave a gap after the colour table but may not point into
    // the headers. Without a file header the pixels follow the table directly.
    if (fileHeader && (!offBits || *offBits < headersEnd)) {
        return std::nullopt;
    }
    layout.pixelsAt = fileHeader ? std::int64_t{*offBits} : headersEnd;
    // A stored image size of 0 counts as not given; one larger than the rows need is accepted, a
    // smaller one is refused.
    if (headersEnd > in.Size() || layout.pixelsAt + pixelBytes > in.Size() ||
        (info->sizeImage != 0 && info->sizeImage < pixelBytes)) {
        return std::nullopt;
    }
    return layout;
}

std::array<QRgb, 256> ReadPalette(const ByteReader& in, const DibLayout& layout) {
    std::array<QRgb, 256> palette;
    // Entries that the file does not store keep this black.
    palette.fill(qRgb(0, 0, 0));
    for (int i = 0; i < layout.paletteEntries; ++i) {
        const std::int64_t at = layout.paletteAt + 4 * i;
        // An entry is stored as blue, green, red and a fourth byte that is ignored.
        palette[i] = qRgb(static_cast<int>(in.Byte(at + 2)), static_cast<int>(in.Byte(at + 1)),
                          static_cast<int>(in.Byte(at)));
    }
    return palette;
}

void ReadIndexRow(const ByteReader& in, const DibLayout& layout, std::int64_t at, uchar* row) {
    for (int x = 0; x < layout.width; ++x) {
        row[x] = static_cast<uchar>(in.Byte(at + x));
    }
}

void ReadColourRow(const ByteReader& in, const DibLayout& layout, std::int64_t at, QRgb* row) {
    for (int x = 0; x < layout.width; ++x) {
        const std::int64_t p = at + 3 * x;
        row[x] = qRgb(static_cast<int>(in.Byte(p + 2)), static_cast<int>(in.Byte(p + 1)),
                      static_cast<int>(in.Byte(p)));
    }
}

} // namespace

QImage ParseDib(const QByteArray& bytes) {
    const ByteReader in(bytes);
    const auto layout = ReadLayout(in, HasFileHeader(bytes));
    if (!layout) {
        return {};
    }
    const bool paletted = layout->bitCount == 8;
    QImage image(layout->width, layout->height,
                 paletted ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    // The image is null when its memory cannot be allocated, and scanLine must not be used then.
    if (image.isNull()) {
        return {};
    }
    if (paletted) {
        const auto palette = ReadPalette(in, *layout);
        image.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    }
    for (int y = 0; y < layout->height; ++y) {
        // QImage rows run from the top down. In a bottom-up picture of 3 rows, row 0 is read from
        // stored row 2.
        const int stored = layout->bottomUp ? layout->height - 1 - y : y;
        const std::int64_t at = layout->pixelsAt + layout->stride * stored;
        if (paletted) {
            ReadIndexRow(in, *layout, at, image.scanLine(y));
        } else {
            ReadColourRow(in, *layout, at, reinterpret_cast<QRgb*>(image.scanLine(y)));
        }
    }
    return image;
}
