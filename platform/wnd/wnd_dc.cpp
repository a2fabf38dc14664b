/*
 * Connects device contexts to a window's persistent client image and decides when drawn pixels
 * reach the screen. A paint DC is clipped to the region its paint began with and leaves the
 * showing to that paint. A client DC shows the touched rectangle after each drawing call, while a
 * batched one gathers a bounding box and shows it on release. The DCs of one window share the
 * image held in its paint state.
 */
#include "platform/wnd/wnd_dc.h"

#include "platform/gdi/dc_qt.h"
#include "platform/wnd/wnd_bridge.h"

#include <algorithm>

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace {

// A clip that lies outside every image: an empty region would mean "everywhere".
const QRegion kNowhere(-2, -2, 1, 1);

// RECT's right and bottom are exclusive but QRect's corner points are inclusive, hence the minus
// one: {0, 0, 10, 5} gives corners (0,0) and (9,4), a size of 10 by 5.
QRect RectOf(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// An `a` without width counts as nothing yet, so a zeroed rectangle can start the gathering
// without pulling the box to the origin.
RECT Union(const RECT& a, const RECT& b) {
    if (a.right <= a.left)
        return b;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void ShowNow(CWnd& wnd, const RECT& rect) {
    WndState& state = WndBridge::State(wnd);
    if (state.widget)
        state.paint.ShowNow(*state.widget, RectOf(rect));
}

} // namespace

CPaintDC::CPaintDC(CWnd* pWnd) {
    if (!pWnd)
        return;
    WndPaint& paint = WndBridge::State(*pWnd).paint;
    const WndPaint::Began began = paint.Begin(*pWnd);
    const QRect bounds = began.region.boundingRect();
    m_ps.hdc = this;
    m_ps.fErase = began.erased ? TRUE : FALSE;
    // Uses left plus width because QRect::right() is one less than RECT's exclusive edge.
    m_ps.rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                        bounds.top() + bounds.height()};
    AttachImage(*this, &paint.Image(), began.region.isEmpty() ? kNowhere : began.region);
}

CPaintDC::~CPaintDC() {
    DetachImage(*this);
}

// The default paint handler only validates, as a paint DC does when it begins.
void CWnd::OnPaint() {
    CPaintDC dc(this);
}

CDC* CWnd::GetDC() {
    return new CClientDC(this);
}

// Deletes only a client DC made for this window; for anything else it returns 0 and ownership
// stays with the caller.
int CWnd::ReleaseDC(CDC* pDC) {
    auto* dc = dynamic_cast<CClientDC*>(pDC);
    if (!dc || !dc->IsOf(this))
        return 0;
    delete dc;
    return 1;
}

CClientDC::CClientDC(CWnd* pWnd) : m_wnd(pWnd) {
    if (pWnd)
        AttachImage(*this, &WndBridge::State(*pWnd).paint.Image());
}

CClientDC::~CClientDC() {
    DetachImage(*this);
}

void CClientDC::OnDrawn(const RECT& touched) {
    if (m_wnd)
        ShowNow(*m_wnd, touched);
}

CBatchedClientDC::CBatchedClientDC(CWnd* pWnd) : m_wnd(pWnd) {
    if (pWnd)
        AttachImage(*this, &WndBridge::State(*pWnd).paint.Image());
}

CBatchedClientDC::CBatchedClientDC(CWnd* pWnd, const RECT& watched) : CBatchedClientDC(pWnd) {
    if (!pWnd)
        return;
    // Clipped to the image because WatchedPixels reads its rows directly.
    const QRect area = RectOf(watched) & WndBridge::State(*pWnd).paint.Image().rect();
    m_watching = true;
    m_watched = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    // Must be taken before any drawing, as the destructor compares against it.
    m_before = WatchedPixels();
}

CBatchedClientDC::~CBatchedClientDC() {
    DetachImage(*this);
    if (m_wnd && m_touched.right > m_touched.left && (!m_watching || WatchedAreaChanged()))
        ShowNow(*m_wnd, m_touched);
}

void CBatchedClientDC::OnDrawn(const RECT& touched) {
    m_touched = Union(m_touched, touched);
}

// Drawing that left the watched area counts as a change without comparing pixels.
bool CBatchedClientDC::WatchedAreaChanged() const {
    return !RectOf(m_watched).contains(RectOf(m_touched)) || WatchedPixels() != m_before;
}

// Reads each pixel as 32 bits, so the image must have a 32-bit format.
std::vector<std::uint32_t> CBatchedClientDC::WatchedPixels() const {
    const QImage& image = WndBridge::State(*m_wnd).paint.Image();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(m_watched.right - m_watched.left) *
                   static_cast<std::size_t>(m_watched.bottom - m_watched.top));
    for (int y = m_watched.top; y < m_watched.bottom; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        pixels.insert(pixels.end(), row + m_watched.left, row + m_watched.right);
    }
    return pixels;
}
