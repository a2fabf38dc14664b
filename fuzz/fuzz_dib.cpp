// Feeds arbitrary bytes to the DIB loader, as a damaged bitmap resource could hold them.

#include "platform/gdi/dib.h"

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Raw data, not a copy: the loader must not read even the byte after the last.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QImage image = ParseDib(bytes);
    if (image.isNull())
        return 0;
    const bool inLimits = image.width() >= 1 && image.width() <= kMaxDibSide &&
                          image.height() >= 1 && image.height() <= kMaxDibSide;
    const bool knownLayout =
        image.format() == QImage::Format_RGB32 ||
        (image.format() == QImage::Format_Indexed8 && image.colorCount() == 256);
    if (!inLimits || !knownLayout)
        __builtin_trap();
    return 0;
}
