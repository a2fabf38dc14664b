#pragma once
// Builds RIFF WAVE images for tests, with every header field open to a lie.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WavLayout {
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 11025;
    std::uint16_t bitsPerSample = 16;
    std::optional<std::uint16_t> blockAlign; // default: consistent with the fields above
    std::uint32_t fmtSize = 16;              // the fmt chunk's stated and written size
    std::vector<std::uint8_t> samples = {1, 2, 3, 4};
    std::optional<std::uint32_t> dataSize; // default: the samples' length
    std::optional<std::uint32_t> riffSize; // default: everything after the RIFF header
    bool withFmt = true;
    bool withData = true;
    bool dataFirst = false;
    std::string chunkBefore; // bytes of an extra "LIST" chunk ahead of all
    std::string trailing;    // bytes after the RIFF image
};

class WavBytes {
public:
    void Tag(const char* tag) { bytes_.insert(bytes_.end(), tag, tag + 4); }
    void U16(std::uint32_t v) { Le(v, 2); }
    void U32(std::uint32_t v) { Le(v, 4); }
    void Raw(const std::vector<std::uint8_t>& raw) {
        bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
    void Le(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

inline void AppendFmt(WavBytes& out, const WavLayout& s) {
    out.Tag("fmt ");
    out.U32(s.fmtSize);
    const std::uint16_t align = s.blockAlign.value_or(s.channels * s.bitsPerSample / 8);
    WavBytes fields;
    fields.U16(s.formatTag);
    fields.U16(s.channels);
    fields.U32(s.sampleRate);
    fields.U32(s.sampleRate * align);
    fields.U16(align);
    fields.U16(s.bitsPerSample);
    fields.bytes().resize(s.fmtSize, 0);
    out.Raw(fields.bytes());
}

inline void AppendData(WavBytes& out, const WavLayout& s) {
    out.Tag("data");
    out.U32(s.dataSize.value_or(static_cast<std::uint32_t>(s.samples.size())));
    out.Raw(s.samples);
    if (s.samples.size() % 2 != 0)
        out.Raw({0});
}

// The image `layout` describes, in a vector of exactly its length (so that the sanitizer sees
// any read past its end).
inline std::vector<std::uint8_t> MakeWav(const WavLayout& layout) {
    WavBytes body;
    body.Tag("WAVE");
    if (!layout.chunkBefore.empty()) {
        body.Tag("LIST");
        body.U32(static_cast<std::uint32_t>(layout.chunkBefore.size()));
        body.Raw({layout.chunkBefore.begin(), layout.chunkBefore.end()});
        if (layout.chunkBefore.size() % 2 != 0)
            body.Raw({0});
    }
    if (layout.withData && layout.dataFirst)
        AppendData(body, layout);
    if (layout.withFmt)
        AppendFmt(body, layout);
    if (layout.withData && !layout.dataFirst)
        AppendData(body, layout);
    WavBytes image;
    image.Tag("RIFF");
    image.U32(layout.riffSize.value_or(static_cast<std::uint32_t>(body.bytes().size())));
    image.Raw(body.bytes());
    image.Raw({layout.trailing.begin(), layout.trailing.end()});
    return image.bytes();
}

// `count` samples of a full-scale square wave in the given sample width.
inline std::vector<std::uint8_t> SquareWave(int count, int bitsPerSample) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < count; ++i) {
        const bool high = (i / 8) % 2 == 0;
        if (bitsPerSample == 8) {
            out.push_back(high ? 0xE0 : 0x20);
        } else {
            const std::int16_t v = high ? 24000 : -24000;
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
    }
    return out;
}
