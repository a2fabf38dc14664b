#include "platform/wnd/wnd_dc.h"

#include "platform/gdi/dc_qt.h"
#include "platform/wnd/wnd.h"

namespace {

// A clip that lies outside every image: an empty region would mean "everywhere".
const QRegion kNowhere(-2, -2, 1, 1);

} // namespace

CPaintDC::CPaintDC(CWnd* pWnd) {
    if (!pWnd)
        return;
    m_ps.hdc = this;
    m_ps.fErase = pWnd->EraseRequested() ? TRUE : FALSE;
    const QRegion region = pWnd->BeginPaintRegion();
    const QRect bounds = region.boundingRect();
    m_ps.rcPaint = RECT{bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                        bounds.top() + bounds.height()};
    AttachImage(*this, &pWnd->ClientImage(), region.isEmpty() ? kNowhere : region);
}

CPaintDC::~CPaintDC() {
    DetachImage(*this);
}

CDC* CWnd::GetDC() {
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* pDC) {
    auto* dc = dynamic_cast<CClientDC*>(pDC);
    if (!dc || !dc->IsOf(this))
        return 0;
    delete dc;
    return 1;
}

CClientDC::CClientDC(CWnd* pWnd) : m_wnd(pWnd) {
    if (pWnd)
        AttachImage(*this, &pWnd->ClientImage());
}

CClientDC::~CClientDC() {
    DetachImage(*this);
}

void CClientDC::OnDrawn(const RECT& touched) {
    if (m_wnd)
        m_wnd->PresentNow(touched);
}
