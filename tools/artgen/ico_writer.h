#pragma once
// Windows icon files: a directory of images, each a bitmap with a doubled-height
// information header, its colour pixels and a 1-bit AND mask (1 = transparent), bottom-up.

#include <vector>

#include <QByteArray>
#include <QImage>

struct IcoImage {
    QImage picture; // square, with alpha
    int bitCount;   // 8: 256-colour palette, pixels under half alpha masked out; 32: with alpha
};

// One .ico file holding `images` in the order given.
QByteArray EncodeIco(const std::vector<IcoImage>& images);
