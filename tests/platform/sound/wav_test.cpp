/*
 * Feeds ParseWav with RIFF images that MakeWav assembles from a WavLayout, then compares the clip
 * it returns or checks that it returns none. Accepted and refused images are two parameterised
 * suites whose cases differ from a well-formed layout in one respect, so a failing case points at
 * one rule of the parser. The images are vectors passed on with their exact size, and the
 * truncation test cuts one good image at each length. The last test covers RiffClaimedSize, which
 * works from the header alone.
 */
#include "platform/sound/wav.h"
#include "wav_builder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::optional<WavClip> Parse(const std::vector<std::uint8_t>& image) {
    return ParseWav(image.data(), image.size());
}

QByteArray Bytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

struct AcceptCase {
    const char* name;
    WavLayout layout;
    WavFormat format;
    // What the clip must hold, kept apart from layout.samples because the parser may return less
    // than was written: five bytes of 16-bit mono come back as four.
    std::vector<std::uint8_t> samples;
    friend void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.name; }
};

class WavAccepts : public testing::TestWithParam<AcceptCase> {};

TEST_P(WavAccepts, ReadsFormatAndWholeFrames) {
    const AcceptCase& c = GetParam();
    const std::optional<WavClip> clip = Parse(MakeWav(c.layout));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->format, c.format);
    EXPECT_EQ(clip->samples, Bytes(c.samples));
}

WavLayout Layout(std::uint32_t rate, std::uint16_t bits, std::vector<std::uint8_t> samples) {
    WavLayout s;
    s.sampleRate = rate;
    s.bitsPerSample = bits;
    s.samples = std::move(samples);
    return s;
}

// The layout comes in by value, so an edit changes its own copy and a case names only the field
// that it is about.
template <typename Edit> WavLayout With(WavLayout s, Edit edit) {
    edit(s);
    return s;
}

const std::vector<std::uint8_t> kFour = {1, 2, 3, 4};
const std::vector<std::uint8_t> kFive = {1, 2, 3, 4, 5};

// A frame is channels times bytes per sample: 2 bytes in 16-bit mono, so PartialFrameDropped loses
// the fifth byte, and 4 in Stereo16, so kFour is one whole frame. The chunk "abc" states 3 bytes
// but takes 4 with its pad byte; a parser that skipped just 3 would look for the fmt tag one byte
// early. LongerFmtChunk writes 18 bytes, the last two of them zero, and the data chunk must be
// looked for after them.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavAccepts,
    testing::Values(
        AcceptCase{"Mono16at11025", Layout(11025, 16, kFour), {11025, 1, 16}, kFour},
        AcceptCase{"Mono8at22050", Layout(22050, 8, kFour), {22050, 1, 8}, kFour},
        AcceptCase{"Mono8at11025", Layout(11025, 8, kFive), {11025, 1, 8}, kFive},
        AcceptCase{"Stereo16",
                   With(Layout(22050, 16, kFour), [](WavLayout& s) { s.channels = 2; }),
                   {22050, 2, 16},
                   kFour},
        AcceptCase{"PartialFrameDropped", Layout(11025, 16, kFive), {11025, 1, 16}, kFour},
        AcceptCase{"OddChunkPaddedBeforeFmt",
                   With(Layout(22050, 8, kFive), [](WavLayout& s) { s.chunkBefore = "abc"; }),
                   {22050, 1, 8},
                   kFive},
        AcceptCase{"DataBeforeFmt",
                   With(Layout(22050, 8, kFour), [](WavLayout& s) { s.dataFirst = true; }),
                   {22050, 1, 8},
                   kFour},
        AcceptCase{"LongerFmtChunk",
                   With(Layout(11025, 16, kFour), [](WavLayout& s) { s.fmtSize = 18; }),
                   {11025, 1, 16},
                   kFour},
        AcceptCase{"BytesAfterRiffIgnored",
                   With(Layout(11025, 16, kFour), [](WavLayout& s) { s.trailing = "junkdata"; }),
                   {11025, 1, 16},
                   kFour}),
    [](const testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

struct RefuseCase {
    const char* name;
    std::vector<std::uint8_t> image;
    friend void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }
};

class WavRefuses : public testing::TestWithParam<RefuseCase> {};

TEST_P(WavRefuses, WithoutReadingPastTheEnd) {
    EXPECT_FALSE(Parse(GetParam().image));
}

// A plain function pointer, so the lambdas passed in can't capture anything.
std::vector<std::uint8_t> Edited(void (*edit)(WavLayout&)) {
    WavLayout s;
    edit(s);
    return MakeWav(s);
}

// Overwrites four bytes of the default image: offset 0 holds the RIFF tag, 4 the size and 8 the
// WAVE tag. The lengths stay right, so only the tag can cause the refusal.
std::vector<std::uint8_t> Retagged(std::size_t at, const char* tag) {
    std::vector<std::uint8_t> image = MakeWav(WavLayout{});
    std::copy(tag, tag + 4, image.begin() + static_cast<std::ptrdiff_t>(at));
    return image;
}

// The default image states a RIFF size of 40: 4 for the WAVE tag, 8 + 16 for fmt and 8 + 4 for
// data. A size of 4 + 24 therefore stops just where the data chunk begins, although its bytes are
// still in the buffer. BlockAlignMismatch states 4 where 16-bit mono needs 2. In RateHuge the byte
// rate, 0x80000000 times 2, wraps to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Headers, WavRefuses,
    testing::Values(
        RefuseCase{"Empty", {}}, RefuseCase{"NotRiff", Retagged(0, "RIFX")},
        RefuseCase{"NotWave", Retagged(8, "AVI ")},
        RefuseCase{"RiffSizePastBuffer", Edited([](WavLayout& s) { s.riffSize = 1000; })},
        RefuseCase{"RiffSizeBelowWaveTag", Edited([](WavLayout& s) { s.riffSize = 2; })},
        RefuseCase{"RiffSizeEndsBeforeData", Edited([](WavLayout& s) { s.riffSize = 4 + 24; })},
        RefuseCase{"DataSizePastEnd", Edited([](WavLayout& s) { s.dataSize = 6; })},
        RefuseCase{"DataSizeHuge", Edited([](WavLayout& s) { s.dataSize = 0xFFFFFFFF; })},
        RefuseCase{"FmtRunsPastRiffEnd", Edited([](WavLayout& s) {
                       // Without a data chunk fmt comes last, and the stated size leaves 10 of its
                       // 16 bytes inside the RIFF image.
                       s.withData = false;
                       s.riffSize = 4 + 8 + 10;
                   })},
        RefuseCase{"NoFmt", Edited([](WavLayout& s) { s.withFmt = false; })},
        RefuseCase{"NoData", Edited([](WavLayout& s) { s.withData = false; })},
        RefuseCase{"FmtTooShort", Edited([](WavLayout& s) { s.fmtSize = 14; })},
        RefuseCase{"NotPcm", Edited([](WavLayout& s) { s.formatTag = 3; })},
        RefuseCase{"BlockAlignMismatch", Edited([](WavLayout& s) { s.blockAlign = 4; })},
        RefuseCase{"TwentyFourBits", Edited([](WavLayout& s) { s.bitsPerSample = 24; })},
        RefuseCase{"NoChannels", Edited([](WavLayout& s) { s.channels = 0; })},
        RefuseCase{"ThreeChannels", Edited([](WavLayout& s) { s.channels = 3; })},
        RefuseCase{"RateZero", Edited([](WavLayout& s) { s.sampleRate = 0; })},
        RefuseCase{"RateHuge", Edited([](WavLayout& s) { s.sampleRate = 0x80000000u; })}),
    [](const testing::TestParamInfo<RefuseCase>& info) { return std::string(info.param.name); });

// Every cut of a good image, down to nothing, is a truncated file: the RIFF size then runs
// past the end. Each cut lives in a buffer of exactly its length.
TEST(WavTruncated, EveryPrefixIsRefused) {
    WavLayout layout;
    // One byte and its pad byte, so that some cuts fall inside a skipped chunk and its padding as
    // well.
    layout.chunkBefore = "x";
    const std::vector<std::uint8_t> whole = MakeWav(layout);
    // If the whole image were refused, the loop would pass without proving anything.
    ASSERT_TRUE(Parse(whole));
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const std::vector<std::uint8_t> prefix(whole.begin(),
                                               whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(Parse(prefix)) << "cut at " << cut;
    }
}

TEST(WavClaimedSize, IsTheRiffSizePlusItsHeader) {
    WavLayout layout;
    layout.riffSize = 1234;
    // 1234 plus 8 bytes for the tag and the size field itself. A wrong tag gives 0 instead of a
    // size.
    EXPECT_EQ(RiffClaimedSize(MakeWav(layout).data()), 1242u);
    EXPECT_EQ(RiffClaimedSize(Retagged(0, "RIFX").data()), 0u);
}

} // namespace
