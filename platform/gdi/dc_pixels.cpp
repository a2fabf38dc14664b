#include "platform/gdi/dc_pixels.h"

#include <algorithm>

#include <QRgb>

DcPixelWriter::DcPixelWriter(QImage* surface, const QRegion& clip) : m_surface(surface) {
    if (m_surface == nullptr || m_surface->isNull()) {
        m_surface = nullptr;
        return;
    }
    const QRect bounds = m_surface->rect();
    if (clip.isEmpty()) {
        m_clip.push_back(bounds);
        return;
    }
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
    m_touched = m_touched.united(rect);
}

void DcPixelWriter::Plot(int x, int y, COLORREF color) {
    if (!Allowed(x, y)) {
        return;
    }
    reinterpret_cast<QRgb*>(m_surface->scanLine(y))[x] = PixelOf(color);
    Note(QRect(x, y, 1, 1));
}

void DcPixelWriter::Invert(int x, int y) {
    if (!Allowed(x, y)) {
        return;
    }
    QRgb& pixel = reinterpret_cast<QRgb*>(m_surface->scanLine(y))[x];
    pixel = 0xFF000000u | (~pixel & 0x00FFFFFFu);
    Note(QRect(x, y, 1, 1));
}

void DcPixelWriter::Fill(const QRect& rect, COLORREF color) {
    const QRgb value = PixelOf(color);
    for (const QRect& clip : m_clip) {
        const QRect part = rect.intersected(clip);
        if (part.isEmpty()) {
            continue;
        }
        for (int y = part.top(); y <= part.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(m_surface->scanLine(y));
            std::fill(row + part.left(), row + part.right() + 1, value);
        }
        Note(part);
    }
}

void DcPixelWriter::Blit(int x, int y, const QImage& source) {
    const QRect target(x, y, source.width(), source.height());
    for (const QRect& clip : m_clip) {
        const QRect part = target.intersected(clip);
        if (part.isEmpty()) {
            continue;
        }
        for (int row = part.top(); row <= part.bottom(); ++row) {
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(row - y));
            QRgb* to = reinterpret_cast<QRgb*>(m_surface->scanLine(row));
            for (int col = part.left(); col <= part.right(); ++col) {
                to[col] = 0xFF000000u | from[col - x];
            }
        }
        Note(part);
    }
}

void DcPixelWriter::Stamp(int x, int y, const QImage& mask, COLORREF color) {
    for (int row = 0; row < mask.height(); ++row) {
        const uchar* bits = mask.constScanLine(row);
        for (int col = 0; col < mask.width(); ++col) {
            if (bits[col] >= 128) {
                Plot(x + col, y + row, color);
            }
        }
    }
}

RECT DcPixelWriter::TouchedRect() const {
    if (m_touched.isNull()) {
        return {};
    }
    return {m_touched.left(), m_touched.top(), m_touched.right() + 1, m_touched.bottom() + 1};
}
