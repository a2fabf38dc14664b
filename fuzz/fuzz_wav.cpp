// Feeds arbitrary bytes to the RIFF WAVE parser, as a damaged sound resource could hold them.

#include "platform/sound/wav.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 8)
        RiffClaimedSize(data);
    const auto clip = ParseWav(data, size);
    if (!clip)
        return 0;
    // What is accepted is a supported format holding whole frames copied from the image.
    const WavFormat& format = clip->format;
    const bool channels = format.channels == 1 || format.channels == 2;
    const bool bits = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const auto samples = static_cast<std::size_t>(clip->samples.size());
    if (!channels || !bits || samples > size || samples % format.BlockAlign() != 0)
        __builtin_trap();
    return 0;
}
