#include "platform/wnd/wnd_paint.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_qt.h"
#include "platform/wnd/wnd.h"
#include "platform/wnd/wnd_bridge.h"
#include "platform/wnd/wnd_qt.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <utility>

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

// Starting frees far more than it keeps (fontconfig's parse of its configuration on the font
// check's thread, the pictures' compressed bytes, the fonts' tables copied to read their
// metrics), and malloc keeps such freed pages in its heaps. Once the first window is on the
// screen they go back to the system, half a megabyte of the resident set.
void ReturnStartUpMemoryOnce() {
    static bool returned = false;
    if (std::exchange(returned, true))
        return;
    QTimer::singleShot(0, [] { malloc_trim(0); });
}

// The backing store's image that `painter` paints the widget into, when the paint may write it
// directly: a raster store of 32-bit pixels at a whole device pixel ratio above 1, and the
// painter not sent elsewhere (as grab() sends it). Null otherwise.
QImage* DirectTarget(QWidget& widget, QPainter& painter) {
    QBackingStore* store = widget.backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image ||
        painter.paintEngine() == nullptr || painter.paintEngine()->paintDevice() != device)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const qreal ratio = image->devicePixelRatio();
    const bool wide = image->format() == QImage::Format_RGB32 ||
                      image->format() == QImage::Format_ARGB32_Premultiplied;
    return wide && ratio > 1 && ratio == static_cast<int>(ratio) ? image : nullptr;
}

// Each of `count` pixels as `scale` pixels side by side; the common factors get loops the
// compiler unrolls.
template <int Scale> void WidenRow(const QRgb* from, int count, QRgb* to) {
    for (int x = 0; x < count; ++x)
        for (int k = 0; k < Scale; ++k)
            to[x * Scale + k] = from[x];
}

void WidenRow(const QRgb* from, int count, QRgb* to, int scale) {
    if (scale == 2)
        return WidenRow<2>(from, count, to);
    if (scale == 3)
        return WidenRow<3>(from, count, to);
    for (int x = 0; x < count; ++x)
        std::fill_n(to + x * scale, scale, from[x]);
}

// Copies `rect` of `source` into `target` at `offset` (logical pixels), every pixel as a
// square of `scale` × `scale` device pixels: what a painter's scaled drawImage makes at a whole
// ratio, for a twelfth of its cost (1.3 instead of 15.7 million instructions for the whole
// window at scale 2). Each row is widened once and copied to the rows below it.
void CopyScaled(const QImage& source, const QRect& rect, QImage& target, QPoint offset, int scale) {
    const QRect reachable(-offset, QSize(target.width() / scale, target.height() / scale));
    const QRect part = rect & source.rect() & reachable;
    const int width = part.width() * scale;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y)) + part.left();
        const int top = (y + offset.y()) * scale;
        auto* first =
            reinterpret_cast<QRgb*>(target.scanLine(top)) + (part.left() + offset.x()) * scale;
        WidenRow(from, part.width(), first, scale);
        for (int row = 1; row < scale; ++row) {
            auto* below = reinterpret_cast<QRgb*>(target.scanLine(top + row)) +
                          (part.left() + offset.x()) * scale;
            std::memcpy(below, first, sizeof(QRgb) * width);
        }
    }
}

} // namespace

void WndPaint::Reset(SIZE client) {
    m_image = QImage(client.cx, client.cy, QImage::Format_RGB32);
    m_image.fill(Qt::white);
    m_invalid = QRegion(m_image.rect());
    m_erase = true;
    m_phase = Phase::Idle;
    m_sent = QRegion();
    m_sentErase = false;
    m_shownAfterPaint = QRegion();
}

QRect WndPaint::Invalidate(const QRect& area, bool erase) {
    const QRect inside = area & m_image.rect();
    if (inside.isEmpty())
        return {};
    m_invalid += inside;
    m_erase = m_erase || erase;
    return inside;
}

WndPaint::Began WndPaint::Begin(CWnd& wnd) {
    Began began;
    began.region = std::exchange(m_sent, QRegion()) + std::exchange(m_invalid, QRegion());
    began.erased = (m_sentErase || m_erase) && !began.region.isEmpty();
    m_sentErase = m_erase = false;
    if (began.erased) {
        CDC dc;
        AttachImage(dc, &m_image, began.region);
        wnd.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
    }
    return began;
}

void WndPaint::PaintEvent(CWnd& wnd, QWidget& widget, const QRegion& exposed) {
    if (m_phase == Phase::Idle && !m_invalid.isEmpty()) {
        m_phase = Phase::Painting;
        m_sent = std::exchange(m_invalid, QRegion());
        m_sentErase = std::exchange(m_erase, false);
        wnd.SendMessage(WM_PAINT);
        m_sent = QRegion();
        m_sentErase = false;
        m_phase = Phase::Idle;
    }
    {
        QPainter painter(&widget);
        if (QImage* target = DirectTarget(widget, painter)) {
            const QPoint offset = widget.mapTo(widget.window(), QPoint());
            const int scale = static_cast<int>(target->devicePixelRatio());
            const QRegion shown = exposed & m_image.rect();
            for (const QRect& rect : shown)
                CopyScaled(m_image, rect, *target, offset, scale);
        } else {
            painter.setClipRegion(exposed);
            const QRect bounds = exposed.boundingRect();
            painter.drawImage(bounds, m_image, bounds);
        }
    }
    // What a client DC drew during the paint outside the exposed region shows in one more
    // paint, which only copies pixels when nothing else became invalid.
    const QRegion rest = std::exchange(m_shownAfterPaint, QRegion()) - exposed;
    if (!rest.isEmpty())
        widget.update(rest);
    ReturnStartUpMemoryOnce();
}

void WndPaint::ExposedByQt(const QRegion& exposed) {
    if (m_phase != Phase::Showing)
        m_invalid += exposed;
}

void WndPaint::ShowNow(QWidget& widget, const QRect& rect) {
    if (!widget.isVisible())
        return;
    if (m_phase == Phase::Painting) {
        m_shownAfterPaint += rect;
        return;
    }
    m_phase = Phase::Showing;
    widget.repaint(rect);
    m_phase = Phase::Idle;
    // Qt flushes every pending update of the window with the repaint; what is still invalid must
    // get its WM_PAINT all the same.
    if (!m_invalid.isEmpty())
        widget.update(m_invalid);
}

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
    QWidget* widget = m_state->widget;
    if (!widget)
        return;
    const QRect area = lpRect ? QRect(QPoint(lpRect->left, lpRect->top),
                                      QPoint(lpRect->right - 1, lpRect->bottom - 1))
                              : m_state->paint.Image().rect();
    const QRect invalidated = m_state->paint.Invalidate(area, bErase != FALSE);
    if (!invalidated.isEmpty())
        widget->update(invalidated);
}

void CWnd::UpdateWindow() {
    if (QWidget* widget = m_state->widget; widget && !m_state->paint.Invalid().isEmpty())
        widget->repaint(m_state->paint.Invalid());
}

QImage& ClientImageOf(CWnd& wnd) {
    return WndBridge::State(wnd).paint.Image();
}
