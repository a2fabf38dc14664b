#pragma once
// Pixel writes of one drawing call: every write is limited to the surface and its clip
// rectangles, and the writer remembers the bounding box of what it touched.

#include "base/types.h"

#include <vector>

#include <QImage>
#include <QRect>
#include <QRegion>

class DcPixelWriter {
public:
    // Writes into `surface` (may be null: nothing is written) within `clip` (empty = all).
    DcPixelWriter(QImage* surface, const QRegion& clip);

    // Paints (x, y) if it lies inside surface and clip.
    void Plot(int x, int y, COLORREF color);
    // Inverts (x, y) if it lies inside surface and clip.
    void Invert(int x, int y);
    // Paints every allowed pixel of `rect` (Qt's inclusive rectangle).
    void Fill(const QRect& rect, COLORREF color);
    // Copies the pixels of `part` of `source` (32-bit or paletted, not the surface itself)
    // with the part's top-left at (x, y).
    void Blit(int x, int y, const QImage& source, const QRect& part);
    // Paints `color` at (x, y) + p for every glyph pixel p of `mask` (Grayscale8, >= 128).
    void Stamp(int x, int y, const QImage& mask, COLORREF color);

    bool Touched() const { return m_touched.right >= m_touched.left; }
    // The bounding box of every pixel that may have changed, right and bottom exclusive.
    RECT TouchedRect() const;

private:
    bool Allowed(int x, int y) const;
    void Note(const QRect& rect);
    void Note(int x, int y);
    QRgb& PixelAt(int x, int y) { return reinterpret_cast<QRgb*>(m_bits + y * m_stride)[x]; }

    QImage* m_surface;
    // The surface's pixels, taken once: a line of a thousand pixels is a thousand writes.
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    std::vector<QRect> m_clip;
    // Inclusive bounds of what was touched; right < left while nothing was.
    RECT m_touched{0, 0, -1, -1};
};

// The 32-bit pixel value of a colour.
constexpr unsigned int PixelOf(COLORREF color) {
    return 0xFF000000u | (static_cast<unsigned int>(GetRValue(color)) << 16) |
           (static_cast<unsigned int>(GetGValue(color)) << 8) |
           static_cast<unsigned int>(GetBValue(color));
}

// The colour of a 32-bit pixel value.
constexpr COLORREF ColorOf(unsigned int pixel) {
    return RGB(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
               static_cast<int>(pixel & 0xFF));
}
