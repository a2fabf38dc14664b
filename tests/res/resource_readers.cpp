/*
 * Decodes bitmap, wave and icon files by hand from their raw bytes into plain structs. Number and
 * colour fields go through small readers that give 0 beyond the end of the data, so a truncated
 * file yields zeros that a test can notice. The bitmap and wave structs keep the bytes they were
 * parsed from, because pixels and samples are decoded later, on request, from the offsets found
 * while parsing. Bad input is reported differently by each parser: no value for a bitmap, missing
 * chunks or an unclean end for a wave, and untouched defaults or fewer entries for an icon.
 */
#include "resource_readers.h"

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "RGB(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
}

std::uint32_t ReadU32(const QByteArray& bytes, qsizetype offset) {
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    std::uint32_t value = 0;
    // The highest byte is taken first and shifted up by the later ones, so 28 00 00 00 gives 40.
    // The cast to unsigned matters because a plain char may be negative and would spill ones into
    // the upper bits.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

std::uint16_t ReadU16(const QByteArray& bytes, qsizetype offset) {
    if (offset < 0 || offset + 2 > bytes.size())
        return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[offset]) |
                                      static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

std::int32_t ReadI32(const QByteArray& bytes, qsizetype offset) {
    return static_cast<std::int32_t>(ReadU32(bytes, offset));
}

namespace {

int ByteAt(const QByteArray& bytes, qsizetype offset) {
    return offset >= 0 && offset < bytes.size() ? static_cast<std::uint8_t>(bytes[offset]) : 0;
}

// Blue, green, red at `offset`, the order of both palette entries and 24-bit pixels.
Rgb BgrAt(const QByteArray& bytes, qsizetype offset) {
    return {ByteAt(bytes, offset + 2), ByteAt(bytes, offset + 1), ByteAt(bytes, offset)};
}

} // namespace

Rgb Dib::Pixel(int x, int y) const {
    // Rows are stored bottom-up, so y = 0 is the last one. In a picture 14 rows high with a stride
    // of 52 and pixels at 54, it starts at 54 + 13 * 52 = 730.
    const qsizetype row = pixelOffset + static_cast<qsizetype>(height - 1 - y) * Stride();
    if (bitCount == 24)
        return BgrAt(bytes, row + 3 * x);
    const int index = ByteAt(bytes, row + x);
    // An index past the stored palette gives black.
    return index < static_cast<int>(palette.size()) ? palette[index] : Rgb{};
}

std::optional<Dib> ParseDib(const QByteArray& bytes) {
    // 54 is the 14-byte file header plus the 40-byte information header, so the field reads below
    // stay inside the data.
    if (bytes.size() < 54 || !bytes.startsWith("BM"))
        return std::nullopt;
    Dib dib;
    dib.bytes = bytes;
    dib.fileSize = ReadU32(bytes, 2);
    dib.pixelOffset = ReadU32(bytes, 10);
    dib.infoSize = ReadU32(bytes, 14);
    dib.width = ReadI32(bytes, 18);
    dib.height = ReadI32(bytes, 22);
    dib.planes = ReadU16(bytes, 26);
    dib.bitCount = ReadU16(bytes, 28);
    dib.compression = ReadU32(bytes, 30);
    dib.colorsUsed = ReadU32(bytes, 46);
    // The palette is whatever lies between the headers and the pixels, so pixels at 1078 give 256
    // entries and pixels at 54 give none. The second bound stops a pixel offset larger than the
    // file from adding entries.
    for (qsizetype at = 54; at + 4 <= dib.pixelOffset && at + 4 <= bytes.size(); at += 4)
        dib.palette.push_back(BgrAt(bytes, at));
    return dib;
}

// The first chunk with that id wins. The pointer leads into this object's own list, so it must not
// outlive the Wave.
const RiffChunk* Wave::Chunk(const char* id) const {
    for (const RiffChunk& chunk : chunks)
        if (chunk.id == id)
            return &chunk;
    return nullptr;
}

std::vector<int> Wave::Samples() const {
    const RiffChunk* fmt = Chunk("fmt ");
    const RiffChunk* data = Chunk("data");
    if (fmt == nullptr || data == nullptr)
        return {};
    const int bits = ReadU16(bytes, fmt->offset + 14);
    std::vector<int> samples;
    for (qsizetype at = data->offset; at < data->offset + data->size; at += bits / 8) {
        if (bits == 8)
            samples.push_back(ByteAt(bytes, at) - 128);
        else
            samples.push_back(static_cast<std::int16_t>(ReadU16(bytes, at)));
    }
    return samples;
}

Wave ParseWave(const QByteArray& bytes) {
    Wave wave;
    wave.bytes = bytes;
    wave.riffTag = bytes.left(4);
    wave.riffSize = ReadU32(bytes, 4);
    wave.waveTag = bytes.mid(8, 4);
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        RiffChunk chunk{bytes.mid(at, 4), ReadU32(bytes, at + 4), at + 8};
        wave.chunks.push_back(chunk);
        // A chunk of odd size is followed by one pad byte that its size does not count: 5 bytes of
        // data at 20 put the next chunk at 26. A size that runs past the file ends the loop and
        // leaves the end unclean.
        at = chunk.offset + chunk.size + chunk.size % 2;
    }
    wave.endsCleanly = at == bytes.size();
    return wave;
}

Ico ParseIco(const QByteArray& bytes) {
    Ico ico;
    // With less than a full header, the reserved and type fields keep their -1, which no stored
    // value can produce.
    if (bytes.size() < 6)
        return ico;
    ico.reserved = ReadU16(bytes, 0);
    ico.type = ReadU16(bytes, 2);
    const int count = ReadU16(bytes, 4);
    // Only directory entries that fit wholly in the file are read, so the list can be shorter than
    // the stored count. Five entries need 6 + 16 * 5 = 86 bytes.
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const qsizetype at = 6 + 16 * i;
        // A stored width or height of 0 means 256.
        const int width = ByteAt(bytes, at) == 0 ? 256 : ByteAt(bytes, at);
        const int height = ByteAt(bytes, at + 1) == 0 ? 256 : ByteAt(bytes, at + 1);
        ico.entries.push_back({width, height, ByteAt(bytes, at + 2), ReadU16(bytes, at + 4),
                               ReadU16(bytes, at + 6), ReadU32(bytes, at + 8),
                               ReadU32(bytes, at + 12)});
    }
    return ico;
}
