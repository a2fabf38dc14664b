/*
 * Carries out the pixel writes of one drawing call on a 32-bit image. The constructor cuts the
 * clip region down to rectangles inside the image, and each write is tested against or cut to
 * them, which keeps the pointer arithmetic of PixelAt within the pixels. Writes widen one bounding
 * box through Note, and TouchedRect returns it to the caller. The pixel pointer is taken once, so
 * the image must outlive the writer and keep its buffer meanwhile.
 */
#include "platform/gdi/dc_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QRgb>

DcPixelWriter::DcPixelWriter(QImage* surface, const QRegion& clip) : m_surface(surface) {
    if (m_surface == nullptr || m_surface->isNull()) {
        m_surface = nullptr;
        return;
    }
    m_bits = m_surface->bits();
    m_stride = m_surface->bytesPerLine();
    const QRect bounds = m_surface->rect();
    if (clip.isEmpty()) {
        m_clip.push_back(bounds);
        return;
    }
    // A region lying wholly outside the image leaves the list empty and blocks every write, unlike
    // an empty region, which allows all.
    for (const QRect& rect : clip) {
        const QRect inside = rect.intersected(bounds);
        if (!inside.isEmpty()) {
            m_clip.push_back(inside);
        }
    }
}

bool DcPixelWriter::Allowed(int x, int y) const {
    for (const QRect& rect : m_clip) {
        if (rect.contains(x, y)) {
            return true;
        }
    }
    return false;
}

void DcPixelWriter::Note(const QRect& rect) {
    if (rect.isEmpty()) {
        return;
    }
    Note(rect.left(), rect.top());
    Note(rect.right(), rect.bottom());
}

void DcPixelWriter::Note(int x, int y) {
    // The first point replaces the box; merging it with the initial 0, 0 would stretch the box to
    // the origin.
    if (!Touched()) {
        m_touched = {x, y, x, y};
        return;
    }
    m_touched.left = std::min<LONG>(m_touched.left, x);
    m_touched.top = std::min<LONG>(m_touched.top, y);
    m_touched.right = std::max<LONG>(m_touched.right, x);
    m_touched.bottom = std::max<LONG>(m_touched.bottom, y);
}

void DcPixelWriter::Plot(int x, int y, COLORREF color) {
    if (!Allowed(x, y)) {
        return;
    }
    PixelAt(x, y) = PixelOf(color);
    Note(x, y);
}

void DcPixelWriter::Invert(int x, int y) {
    if (!Allowed(x, y)) {
        return;
    }
    QRgb& pixel = PixelAt(x, y);
    // Flips the colour bits and keeps alpha at 0xFF: 0xFF102030 becomes 0xFFEFDFCF, and a second
    // call turns it back.
    pixel = 0xFF000000u | (~pixel & 0x00FFFFFFu);
    Note(x, y);
}

void DcPixelWriter::Fill(const QRect& rect, COLORREF color) {
    const QRgb value = PixelOf(color);
    for (const QRect& clip : m_clip) {
        const QRect part = rect.intersected(clip);
        if (part.isEmpty()) {
            continue;
        }
        for (int y = part.top(); y <= part.bottom(); ++y) {
            std::fill(&PixelAt(part.left(), y), &PixelAt(part.right(), y) + 1, value);
        }
        Note(part);
    }
}

void DcPixelWriter::Blit(int x, int y, const QImage& source, const QRect& part) {
    const QRect target(x, y, part.width(), part.height());
    // Offsets from target to source coordinates: with part.left() = 5 and x = 20, dx is -15, so
    // target column 22 reads source column 7.
    const int dx = part.left() - x, dy = part.top() - y;
    // RGB32 keeps its alpha byte at 0xFF, so its rows copy as they are.
    const bool opaque = source.format() == QImage::Format_RGB32;
    const bool paletted = source.format() == QImage::Format_Indexed8;
    std::array<QRgb, 256> palette{};
    if (paletted) {
        const QList<QRgb> table = source.colorTable();
        // Indices beyond the colour table keep the pixel value 0.
        for (std::size_t i = 0; i < palette.size() && i < std::size_t(table.size()); ++i) {
            palette[i] = 0xFF000000u | table[qsizetype(i)];
        }
    }
    const uchar* sourceBits = source.constBits();
    for (const QRect& clip : m_clip) {
        const QRect piece = target.intersected(clip);
        if (piece.isEmpty()) {
            continue;
        }
        const int count = piece.width();
        for (int row = piece.top(); row <= piece.bottom(); ++row) {
            const uchar* line = sourceBits + (row + dy) * source.bytesPerLine();
            QRgb* to = &PixelAt(piece.left(), row);
            if (paletted) {
                // Paletted rows hold one byte per pixel, so the offset is added to the byte
                // pointer; below, it is added after the cast and counts 32-bit pixels.
                const uchar* index = line + dx + piece.left();
                for (int col = 0; col < count; ++col) {
                    to[col] = palette[index[col]];
                }
                continue;
            }
            const QRgb* from = reinterpret_cast<const QRgb*>(line) + dx + piece.left();
            if (opaque) {
                std::memcpy(to, from, count * sizeof(QRgb));
                continue;
            }
            for (int col = 0; col < count; ++col) {
                to[col] = 0xFF000000u | from[col];
            }
        }
        Note(piece);
    }
}

void DcPixelWriter::Stamp(int x, int y, const QImage& mask, COLORREF color) {
    for (int row = 0; row < mask.height(); ++row) {
        const uchar* bits = mask.constScanLine(row);
        for (int col = 0; col < mask.width(); ++col) {
            // Glyph edges are not blended: a mask value of 127 paints nothing, 128 the full
            // colour.
            if (bits[col] >= 128) {
                Plot(x + col, y + row, color);
            }
        }
    }
}

RECT DcPixelWriter::TouchedRect() const {
    if (!Touched()) {
        return {};
    }
    // Turns inclusive bounds into exclusive ones: a single pixel at (3, 4) gives 3, 4, 4, 5.
    return {m_touched.left, m_touched.top, m_touched.right + 1, m_touched.bottom + 1};
}
