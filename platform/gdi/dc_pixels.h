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
    // Copies the pixels of `part` of `source` (32-bit, not the surface itself) with the
    // part's top-left at (x, y).
    void Blit(int x, int y, const QImage& source, const QRect& part);
    // Paints `color` at (x, y) + p for every glyph pixel p of `mask` (Grayscale8, >= 128).
    void Stamp(int x, int y, const QImage& mask, COLORREF color);

    bool Touched() const { return !m_touched.isNull(); }
    // The bounding box of every pixel that may have changed, right and bottom exclusive.
    RECT TouchedRect() const;

private:
    bool Allowed(int x, int y) const;
    void Note(const QRect& rect);

    QImage* m_surface;
    std::vector<QRect> m_clip;
    QRect m_touched;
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
