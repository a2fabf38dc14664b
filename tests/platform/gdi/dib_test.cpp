/*
 * Builds small DIBs in memory, checks what ParseDib makes of them, and checks that CBitmap loads a
 * picture by its resource number. MakeDib turns a DibLayout into bytes, and Pixels flattens the
 * parsed image into one top-down list to compare with the expected colours. The refusal tests
 * start from such bytes, spoil a header field or cut off the end, and expect a null image. The
 * LoadBitmap tests need a resource 7 and no resource 8.
 */
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_qt.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A DIB written the way the art files are: honest headers, rows bottom-up, each row padded
// to four bytes. `rows` are given top-down, one byte a palette index (8 bits) or three bytes
// blue, green, red a pixel (24 bits).
struct DibLayout {
    int width = 0;
    int height = 0;
    int bits = 24;
    std::vector<QRgb> palette;
    std::vector<std::vector<std::uint8_t>> rows;
    bool fileHeader = true;
};

// Overwrites four existing bytes, lowest byte first, so `at + 3` must lie inside the array.
// Writing 1000 at 10 stores E8 03 00 00 in bytes 10 to 13.
void Put32(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void Append32(QByteArray& bytes, std::uint32_t value) {
    bytes.append(4, '\0');
    Put32(bytes, bytes.size() - 4, value);
}

void Append16(QByteArray& bytes, std::uint16_t value) {
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>(value >> 8));
}

QByteArray MakeDib(const DibLayout& layout) {
    QByteArray pixels;
    // The layout lists the top row first and the file stores the bottom row first, hence the
    // reverse walk. The sign of the height is not looked at: with height -2 the last row is still
    // written first, so ParseDib must return that row on top.
    for (auto row = layout.rows.rbegin(); row != layout.rows.rend(); ++row) {
        pixels.append(reinterpret_cast<const char*>(row->data()),
                      static_cast<qsizetype>(row->size()));
        // The outer % 4 keeps a row that already fills whole groups of four from gaining four more
        // bytes: a row of 8 gives 4 - 0 = 4, then 0. A row of 3 gets 1 byte and a row of 9 gets 3.
        pixels.append(static_cast<qsizetype>((4 - row->size() % 4) % 4), '\0');
    }
    QByteArray info;
    // A negative height survives the cast as its two's complement, so -2 is stored as 0xFFFFFFFE.
    for (std::uint32_t v : {40u, static_cast<std::uint32_t>(layout.width),
                            static_cast<std::uint32_t>(layout.height)}) {
        Append32(info, v);
    }
    Append16(info, 1);
    Append16(info, static_cast<std::uint16_t>(layout.bits));
    for (std::uint32_t v : {0u, static_cast<std::uint32_t>(pixels.size()), 2835u, 2835u,
                            static_cast<std::uint32_t>(layout.palette.size()), 0u}) {
        Append32(info, v);
    }
    for (QRgb color : layout.palette) {
        Append32(info, color & 0x00FFFFFFu); // blue, green, red, 0 in the file's byte order
    }
    QByteArray file;
    if (layout.fileHeader) {
        file = "BM";
        // For the 3 × 2 paletted picture `info` is 40 + 3 × 4 = 52 bytes and the padded rows take
        // 8, so the file size is 74 and the pixel offset written below is 66.
        Append32(file, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
        Append32(file, 0);
        Append32(file, static_cast<std::uint32_t>(14 + info.size()));
    }
    return file + info + pixels;
}

// 3 × 2, 8 bits: rows of 3 indexes padded to 4 bytes.
DibLayout Paletted(bool fileHeader) {
    return {3,
            2,
            8,
            {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
            {{0, 1, 2}, {2, 2, 1}},
            fileHeader};
}

// 3 × 2, 24 bits: rows of 9 bytes padded to 12.
DibLayout TrueColour(bool fileHeader) {
    // Bytes run blue, green, red, so 0, 0, 255 is a red pixel, and 9, 8, 7 at the start of the
    // lower row is expected back as qRgb(7, 8, 9).
    return {3,
            2,
            24,
            {},
            {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {9, 8, 7, 0, 0, 0, 255, 255, 255}},
            fileHeader};
}

std::vector<QRgb> Pixels(const QImage& image) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Forcing the alpha to 255 limits the comparison to the colour and matches qRgb, which
            // sets it too.
            pixels.push_back(image.pixel(x, y) | 0xFF000000u);
        }
    }
    return pixels;
}

struct ReadCase {
    const char* name;
    DibLayout layout;
    std::vector<QRgb> pixels; // top-down
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class DibReads : public testing::TestWithParam<ReadCase> {};

TEST_P(DibReads, TopRowFirstWithPaletteOrTrueColour) {
    const ReadCase& c = GetParam();
    const QImage image = ParseDib(MakeDib(c.layout));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(c.layout.width, std::abs(c.layout.height)));
    EXPECT_EQ(Pixels(image), c.pixels);
}

const std::vector<QRgb> kPaletted = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                     qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 255, 0)};
const std::vector<QRgb> kTrueColour = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                       qRgb(7, 8, 9),   qRgb(0, 0, 0),   qRgb(255, 255, 255)};

INSTANTIATE_TEST_SUITE_P(
    Table, DibReads,
    testing::Values(ReadCase{"8 bit file", Paletted(true), kPaletted},
                    ReadCase{"8 bit without file header", Paletted(false), kPaletted},
                    ReadCase{"24 bit file", TrueColour(true), kTrueColour},
                    ReadCase{"24 bit without file header", TrueColour(false), kTrueColour},
                    ReadCase{"top-down rows",
                             {3, -2, 8, Paletted(true).palette, Paletted(true).rows, true},
                             {qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(255, 0, 0),
                              qRgb(0, 255, 0), qRgb(0, 0, 255)}},
                    ReadCase{"index beyond the palette is black",
                             {2, 1, 8, {qRgb(1, 2, 3)}, {{0, 200}}, true},
                             {qRgb(1, 2, 3), qRgb(0, 0, 0)}}));

struct RefuseCase {
    const char* name;
    // Each spoiler changes one field of a file that is otherwise accepted, so a refusal can be put
    // down to that field.
    std::function<void(QByteArray&)> spoil; // applied to the 8-bit file
    friend void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }
};

class DibRefuses : public testing::TestWithParam<RefuseCase> {};

TEST_P(DibRefuses, LyingHeaders) {
    // Intact, this file has 74 bytes, with the palette at 54 to 65 and the pixels from 66. So
    // offset 60 falls inside the palette, height 3 needs 12 pixel bytes where 8 exist, width 5
    // needs two rows of 8, and 256 colours would need 1024 palette bytes.
    QByteArray bytes = MakeDib(Paletted(true));
    GetParam().spoil(bytes);
    EXPECT_TRUE(ParseDib(bytes).isNull());
}

// Offsets in the file: 10 pixel offset; info header at 14: +4 width, +8 height, +12 planes,
// +14 bits, +16 compression, +20 image size, +32 colours used.
INSTANTIATE_TEST_SUITE_P(
    Table, DibRefuses,
    testing::Values(
        RefuseCase{"pixels offset past the end", [](QByteArray& b) { Put32(b, 10, 1000); }},
        RefuseCase{"pixels offset inside the palette", [](QByteArray& b) { Put32(b, 10, 60); }},
        RefuseCase{"height larger than the data", [](QByteArray& b) { Put32(b, 22, 3); }},
        RefuseCase{"width larger than the data", [](QByteArray& b) { Put32(b, 18, 5); }},
        RefuseCase{"zero width", [](QByteArray& b) { Put32(b, 18, 0); }},
        RefuseCase{"negative width", [](QByteArray& b) { Put32(b, 18, 0xFFFFFFFDu); }},
        RefuseCase{"huge height", [](QByteArray& b) { Put32(b, 22, 0x7FFFFFFFu); }},
        RefuseCase{"most negative height", [](QByteArray& b) { Put32(b, 22, 0x80000000u); }},
        RefuseCase{"header size past the end", [](QByteArray& b) { Put32(b, 14, 4000); }},
        RefuseCase{"header size too small", [](QByteArray& b) { Put32(b, 14, 12); }},
        RefuseCase{"two planes", [](QByteArray& b) { b[26] = 2; }},
        RefuseCase{"16 bits", [](QByteArray& b) { b[28] = 16; }},
        RefuseCase{"compressed", [](QByteArray& b) { b[30] = 1; }},
        RefuseCase{"image size smaller than the rows", [](QByteArray& b) { Put32(b, 34, 4); }},
        RefuseCase{"more than 256 colours", [](QByteArray& b) { Put32(b, 46, 257); }},
        RefuseCase{"palette past the end", [](QByteArray& b) { Put32(b, 46, 256); }}));

TEST(DibRefuses, EveryTruncation) {
    for (const DibLayout& layout : {Paletted(true), Paletted(false), TrueColour(true)}) {
        const QByteArray whole = MakeDib(layout);
        // The cuts fall in the headers, the palette and the pixels, and stop one byte short of the
        // whole. For the paletted pictures that last missing byte is only padding, and even then
        // the image must be null.
        for (qsizetype length = 0; length < whole.size(); ++length) {
            // A deep copy, so the sanitizers see a read past the shortened data.
            const QByteArray cut(whole.constData(), length);
            EXPECT_TRUE(ParseDib(cut).isNull()) << layout.bits << " bits, " << length << " bytes";
        }
    }
}

TEST(LoadBitmap, ByNumberFromTheResources) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(MAKEINTRESOURCE(7)));
    BITMAP info;
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(Pixels(*BitmapImage(bitmap)),
              (std::vector<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                 qRgb(255, 255, 255)}));
}

TEST(LoadBitmap, MissingNumberGivesAnEmptyBitmap) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(UINT{7}));
    // The bitmap holds picture 7 at this point. A failed load must drop it, which the checks below
    // see as no BITMAP, a size of 0 × 0 and no image.
    EXPECT_FALSE(bitmap.LoadBitmap(UINT{8}));
    BITMAP info;
    EXPECT_FALSE(bitmap.GetBitmap(&info));
    EXPECT_EQ(bitmap.GetBitmapSize(), (SIZE{0, 0}));
    EXPECT_EQ(BitmapImage(bitmap), nullptr);
}

} // namespace
