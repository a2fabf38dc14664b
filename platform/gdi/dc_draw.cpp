// The pixel operations of CDC: lines, fills, rounded rectangles, focus rectangles, copies.
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/dc_pixels.h"
#include "platform/gdi/dc_raster.h"

#include <algorithm>
#include <utility>

namespace {

// The pixels a pen of `width` adds around a line pixel: from `-width / 2` to `(width - 1) / 2`
// across the line, so a 2-wide pen adds the pixel above or to the left.
void PlotWide(DcPixelWriter& out, int x, int y, bool xMajor, int width, COLORREF color) {
    // The division truncates toward zero: width 1 gives only offset 0, width 3 gives -1 to 1, and
    // width 4 gives -2 to 1.
    for (int offset = -width / 2; offset <= (width - 1) / 2; ++offset) {
        out.Plot(xMajor ? x : x + offset, xMajor ? y + offset : y, color);
    }
}

// Turns the exclusive right and bottom into Qt's inclusive ones: 0 to 10 becomes 0 to 9. Callers
// rule out empty rectangles first.
QRect ToQRect(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// The pixels WalkLine and PlotWide give a horizontal or vertical line of non-zero length, as one
// rectangle (Qt's inclusive form), so such lines fill spans instead of plotting each pixel.
QRect AxisLineRect(POINT from, POINT to, int width) {
    // Leaves out the end pixel in both directions: 2 to 5 covers 2 to 4, and 5 to 2 covers 3 to 5.
    auto along = [](int start, int end) {
        return end > start ? std::pair{start, end - 1} : std::pair{end + 1, start};
    };
    // Must give the same spread as the offsets in PlotWide, or straight and slanted lines of one
    // pen would differ in thickness.
    const int before = width / 2;
    const int after = (width - 1) / 2;
    if (from.y == to.y) {
        const auto [x0, x1] = along(from.x, to.x);
        return QRect(QPoint(x0, from.y - before), QPoint(x1, from.y + after));
    }
    const auto [y0, y1] = along(from.y, to.y);
    return QRect(QPoint(from.x - before, y0), QPoint(from.x + after, y1));
}

} // namespace

BOOL CDC::LineTo(int x, int y) {
    const POINT from = m_impl->state.position;
    // Moved before the null pen returns, so that such a pen still advances the position.
    m_impl->state.position = {x, y};
    const Impl::PenAttrs pen = m_impl->state.penAttrs;
    if (pen.style == PS_NULL) {
        return TRUE;
    }
    DcPixelWriter out(m_impl->Surface(), m_impl->state.clip);
    const bool axisParallel = from.x == x || from.y == y;
    // A zero-length line meets the axis test as well, but AxisLineRect needs a length, so it is
    // left to WalkLine.
    if (axisParallel && (from.x != x || from.y != y)) {
        out.Fill(AxisLineRect(from, {x, y}, pen.width), pen.color);
    } else {
        WalkLine(from.x, from.y, x, y, [&](int px, int py, bool xMajor) {
            PlotWide(out, px, py, xMajor, pen.width, pen.color);
        });
    }
    m_impl->Present(out);
    return TRUE;
}

// Uses the brush passed in, not the selected one, and leaves the selection as it is.
void CDC::FillRect(const RECT* rect, CBrush* brush) {
    if (rect == nullptr || brush == nullptr || brush->IsHollow() || rect->right <= rect->left ||
        rect->bottom <= rect->top) {
        return;
    }
    DcPixelWriter out(m_impl->Surface(), m_impl->state.clip);
    out.Fill(ToQRect(*rect), brush->Color());
    m_impl->Present(out);
}

// Tests each pixel against two shapes: the outer one, and an inner one shrunk by the pen width on
// every side. Pixels in the outer shape alone get the pen, those in both get the brush. With a
// 1-wide pen on 0 to 10, the inner shape spans 1 to 9 and a 5-pixel ellipse becomes 3.
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    if (right < left) {
        std::swap(left, right);
    }
    if (bottom < top) {
        std::swap(top, bottom);
    }
    // The swaps above must come first, since std::clamp needs its upper limit not to be below the
    // lower one.
    const int ew = std::clamp(ellipseWidth, 0, right - left);
    const int eh = std::clamp(ellipseHeight, 0, bottom - top);
    const Impl::PenAttrs pen = m_impl->state.penAttrs;
    const Impl::BrushAttrs brush = m_impl->state.brushAttrs;
    // A width of zero makes both shapes equal, so no pixel reaches the pen branch and the brush
    // covers the whole shape.
    const int w = pen.style == PS_NULL ? 0 : pen.width;
    DcPixelWriter out(m_impl->Surface(), m_impl->state.clip);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!InRoundRect(x, y, left, top, right, bottom, ew, eh)) {
                continue;
            }
            if (!InRoundRect(x, y, left + w, top + w, right - w, bottom - w,
                             std::max(ew - 2 * w, 0), std::max(eh - 2 * w, 0))) {
                out.Plot(x, y, pen.color);
            } else if (!brush.hollow) {
                out.Plot(x, y, brush.color);
            }
        }
    }
    m_impl->Present(out);
    return TRUE;
}

BOOL CDC::RoundRect(const RECT* rect, POINT ellipse) {
    if (rect == nullptr) {
        return FALSE;
    }
    return RoundRect(rect->left, rect->top, rect->right, rect->bottom, ellipse.x, ellipse.y);
}

// Each outline pixel may be inverted only once per call, as a second inversion would cancel the
// first. The checks for a one-pixel height or width, and the column loop that skips both corner
// rows, see to that.
void CDC::DrawFocusRect(const RECT* rect) {
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) {
        return;
    }
    DcPixelWriter out(m_impl->Surface(), m_impl->state.clip);
    auto dot = [&out](int x, int y) {
        if (((x + y) & 1) == 0) {
            out.Invert(x, y);
        }
    };
    const int last = rect->bottom - 1;
    for (int x = rect->left; x < rect->right; ++x) {
        dot(x, rect->top);
        if (last > rect->top) {
            dot(x, last);
        }
    }
    for (int y = rect->top + 1; y < last; ++y) {
        dot(rect->left, y);
        if (rect->right - 1 > rect->left) {
            dot(rect->right - 1, y);
        }
    }
    m_impl->Present(out);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    if (src == nullptr || rop != SRCCOPY) {
        return FALSE;
    }
    const QImage* from = src->m_impl->Source();
    if (from == nullptr || width <= 0 || height <= 0) {
        return TRUE;
    }
    const QRect wanted = QRect(xSrc, ySrc, width, height).intersected(from->rect());
    if (wanted.isEmpty()) {
        return TRUE;
    }
    DcPixelWriter out(m_impl->Surface(), m_impl->state.clip);
    // Moves the target by as much as was cut off the source: with x = 10 and xSrc = -3, the first
    // copied column is 0 and lands at 13.
    const int toX = x + wanted.left() - xSrc, toY = y + wanted.top() - ySrc;
    if (from == m_impl->Surface()) {
        // A block moved within one surface reads what was there before.
        const QImage block = from->copy(wanted);
        out.Blit(toX, toY, block, block.rect());
    } else {
        out.Blit(toX, toY, *from, wanted);
    }
    m_impl->Present(out);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD rop) {
    if (src == nullptr || rop != SRCCOPY || width <= 0 || height <= 0 || srcWidth <= 0 ||
        srcHeight <= 0) {
        return FALSE;
    }
    const QImage* surface = src->m_impl->Source();
    if (surface == nullptr) {
        return TRUE;
    }
    // A full copy taken before the writer exists, so stretching within one surface never reads
    // pixels this call has already written.
    const QImage from = surface->copy();
    DcPixelWriter out(m_impl->Surface(), m_impl->state.clip);
    for (int dy = 0; dy < height; ++dy) {
        // Multiplied in 64 bits so that large sizes do not overflow. Three source rows stretched
        // to six are read as 0, 0, 1, 1, 2, 2.
        const int sy = ySrc + static_cast<int>(std::int64_t{dy} * srcHeight / height);
        for (int dx = 0; dx < width; ++dx) {
            const int sx = xSrc + static_cast<int>(std::int64_t{dx} * srcWidth / width);
            if (from.rect().contains(sx, sy)) {
                out.Plot(x + dx, y + dy, ColorOf(from.pixel(sx, sy)));
            }
        }
    }
    m_impl->Present(out);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
    DcPixelWriter out(m_impl->Surface(), m_impl->state.clip);
    out.Plot(x, y, color);
    // An untouched writer means the point was outside the surface or clip, or that there is no
    // surface.
    if (!out.Touched()) {
        return 0xFFFFFFFFu;
    }
    m_impl->Present(out);
    return color & 0x00FFFFFFu;
}

COLORREF CDC::GetPixel(int x, int y) const {
    // Reads through Source(), so a paletted picture keeps its format, and the clip region plays no
    // part.
    const QImage* surface = m_impl->Source();
    if (surface == nullptr || !surface->rect().contains(x, y)) {
        return 0xFFFFFFFFu;
    }
    return ColorOf(surface->pixel(x, y));
}
