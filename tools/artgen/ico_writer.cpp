/*
 * Encodes pictures at several sizes and depths into one icon file. Each picture first becomes a
 * complete body of header, optional palette, colour rows and mask; the directory is then written
 * with the size and offset of each body, and the bodies follow in the same order. Palette
 * reduction and little-endian output come from the bitmap writer.
 */
#include "ico_writer.h"

#include "dib_writer.h"

namespace {

constexpr int kDirectoryBytes = 6;
constexpr int kEntryBytes = 16;
constexpr int kOpaqueAlpha = 128;

// Bytes per mask row at one bit per pixel, rounded up to 4: a width of 48 gives (48 + 31) / 32 = 2
// words, so 8 bytes.
int MaskStride(int width) {
    return ((width + 31) / 32) * 4;
}

// Sets a bit for each pixel whose alpha is below 128. The leftmost pixel is the highest bit: x =
// 10 falls in byte 1 as 0x80 >> 2 = 0x20.
QByteArray AndMask(const QImage& img) {
    const int stride = MaskStride(img.width());
    QByteArray mask;
    for (int y = img.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) < kOpaqueAlpha)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        mask.append(row);
    }
    return mask;
}

// Needs `img` as straight ARGB32, which EncodeIco provides. Four bytes per pixel need no row
// padding. The header height is doubled because it counts the colour rows and the mask rows
// together.
QByteArray TrueColourImage(const QImage& img) {
    QByteArray pixels;
    for (int y = img.height() - 1; y >= 0; --y)
        for (int x = 0; x < img.width(); ++x)
            AppendU32(pixels, img.pixel(x, y)); // blue, green, red, alpha
    QByteArray out;
    const QByteArray mask = AndMask(img);
    AppendInfoHeader(out, img.width(), 2 * img.height(), 32, uint32_t(pixels.size() + mask.size()),
                     0);
    return out + pixels + mask;
}

// Masked-out pixels are black in the colour plane, so the AND-then-XOR display leaves the
// background under them untouched.
QByteArray PaletteImage(const QImage& img) {
    QImage flat(img.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            flat.setPixel(x, y, qAlpha(c) < kOpaqueAlpha ? qRgb(0, 0, 0) : c);
        }
    // Quantising the flattened copy keeps the colours of masked-out pixels from taking palette
    // entries.
    const IndexedImage indexed = QuantiseTo256(flat);
    const int stride = ((img.width() + 3) / 4) * 4;
    QByteArray pixels;
    for (int y = img.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < img.width(); ++x)
            row[x] = char(indexed.indices[size_t(y) * img.width() + x]);
        pixels.append(row);
    }
    QByteArray out;
    const QByteArray mask = AndMask(img);
    // Zero colours used stands for the full 256 at 8 bits, which is the number of entries written
    // next.
    AppendInfoHeader(out, img.width(), 2 * img.height(), 8, uint32_t(pixels.size() + mask.size()),
                     0);
    for (QRgb c : indexed.palette)
        AppendU32(out, c & 0x00ffffffu);
    return out + pixels + mask;
}

} // namespace

QByteArray EncodeIco(const std::vector<IcoImage>& images) {
    // The bodies are built first because the directory in front of them states their sizes and
    // offsets.
    std::vector<QByteArray> bodies;
    for (const IcoImage& image : images) {
        const QImage img = image.picture.convertToFormat(QImage::Format_ARGB32);
        bodies.push_back(image.bitCount == 8 ? PaletteImage(img) : TrueColourImage(img));
    }
    QByteArray out;
    AppendU16(out, 0);
    AppendU16(out, 1); // icon, not cursor
    AppendU16(out, uint16_t(images.size()));
    // The first body follows the directory: with three images that is 6 + 3 * 16 = 54.
    uint32_t offset = kDirectoryBytes + kEntryBytes * uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].picture.width();
        // One byte cannot hold 256, so the format writes that size as 0. The height relies on the
        // width's test, which holds because the pictures are square.
        out.append(char(size >= 256 ? 0 : size));
        out.append(char(size >= 256 ? 0 : images[i].picture.height()));
        out.append(char(0)); // 256 colours or more
        out.append(char(0));
        AppendU16(out, 1);
        AppendU16(out, uint16_t(images[i].bitCount));
        AppendU32(out, uint32_t(bodies[i].size()));
        AppendU32(out, offset);
        offset += uint32_t(bodies[i].size());
    }
    for (const QByteArray& body : bodies)
        out.append(body);
    return out;
}
