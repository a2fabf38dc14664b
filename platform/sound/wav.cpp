/*
 * Checks a RIFF WAVE image in memory and copies out its samples. ParseWav first settles how much
 * of the image counts, then walks the chunks inside that range, and only then reads the format and
 * cuts the data to whole frames. Each step relies on the bounds proved by the one before, so their
 * order matters.
 */
#include "platform/sound/wav.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtMinimum = 16;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint32_t kMinRate = 1000;
constexpr std::uint32_t kMaxRate = 192000;

std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsTag(const unsigned char* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

struct Span {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// The chunks found between the "WAVE" tag and the end of the RIFF image.
struct Chunks {
    Span fmt;
    Span data;
    bool hasFmt = false;
    bool hasData = false;
};

// Walks the chunk list in [p, end); false when a chunk claims more bytes than are left.
bool WalkChunks(const unsigned char* p, const unsigned char* end, Chunks& found) {
    while (static_cast<std::size_t>(end - p) >= kChunkHeader) {
        const std::size_t size = ReadU32(p + 4);
        const unsigned char* body = p + kChunkHeader;
        // Comparing with the bytes left, instead of adding size to the pointer, avoids forming an
        // address past the image.
        if (size > static_cast<std::size_t>(end - body))
            return false;
        // The first "fmt " and the first "data" chunk win; repeats and other chunks are stepped
        // over.
        if (IsTag(p, "fmt ") && !found.hasFmt) {
            found.fmt = {body, size};
            found.hasFmt = true;
        } else if (IsTag(p, "data") && !found.hasData) {
            found.data = {body, size};
            found.hasData = true;
        }
        // Chunks are padded to an even length, so a size of 5 advances 6 bytes. The minimum lets a
        // last odd chunk come without its pad byte.
        const std::size_t padded = size + (size & 1);
        p = body + std::min(padded, static_cast<std::size_t>(end - body));
    }
    return true;
}

std::optional<WavFormat> ParseFormat(Span fmt) {
    if (fmt.size < kFmtMinimum || ReadU16(fmt.data) != kFormatPcm)
        return std::nullopt;
    WavFormat format;
    format.channels = ReadU16(fmt.data + 2);
    const std::uint32_t rate = ReadU32(fmt.data + 4);
    // A rate above the maximum becomes 0, which the minimum test below rejects; this also keeps
    // huge values from turning negative in an int.
    format.sampleRate = rate <= kMaxRate ? static_cast<int>(rate) : 0;
    format.bitsPerSample = ReadU16(fmt.data + 14);
    const int blockAlign = ReadU16(fmt.data + 12);
    const bool supported = (format.channels == 1 || format.channels == 2) &&
                           (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
                           format.sampleRate >= static_cast<int>(kMinRate);
    // Two channels of 16 bits must state 4 bytes a frame. Passing this test also means BlockAlign
    // is at least 1, which ParseWav needs for its division.
    if (!supported || blockAlign != format.BlockAlign())
        return std::nullopt;
    return format;
}

} // namespace

std::size_t RiffClaimedSize(const void* header) {
    const auto* p = static_cast<const unsigned char*>(header);
    if (!IsTag(p, "RIFF"))
        return 0;
    return kChunkHeader + ReadU32(p + 4);
}

std::optional<WavClip> ParseWav(const void* image, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(image);
    if (p == nullptr || size < kChunkHeader + 4 || !IsTag(p + 8, "WAVE"))
        return std::nullopt;
    const std::size_t claimed = RiffClaimedSize(p);
    // An image without the "RIFF" tag claims 0 bytes, so it is refused here too.
    if (claimed < kChunkHeader + 4 || claimed > size)
        return std::nullopt;
    Chunks chunks;
    if (!WalkChunks(p + kChunkHeader + 4, p + claimed, chunks) || !chunks.hasFmt || !chunks.hasData)
        return std::nullopt;
    const std::optional<WavFormat> format = ParseFormat(chunks.fmt);
    if (!format)
        return std::nullopt;
    // With 4-byte frames, 10 bytes of data keep 8.
    const std::size_t whole = chunks.data.size - chunks.data.size % format->BlockAlign();
    return WavClip{*format, QByteArray(reinterpret_cast<const char*>(chunks.data.data),
                                       static_cast<qsizetype>(whole))};
}
