/*
 * Snapshots the area's pixels on construction, grows one bounding box as drawing is reported, and
 * compares pixels on destruction to decide whether to present that box.
 */
#include "ui/window_dc.h"

#include "platform/gdi/dc_qt.h"
#include "platform/wnd/wnd.h"

#include <algorithm>

CWindowDC::CWindowDC(CWnd* pWnd, const RECT& area)
    : m_wnd(pWnd), m_area(area.left, area.top, area.right - area.left, area.bottom - area.top) {
    if (!pWnd)
        return;
    AttachImage(*this, &pWnd->ClientImage());
    m_area &= pWnd->ClientImage().rect();
    // A deep copy, so later drawing into the client image cannot alter it.
    m_before = pWnd->ClientImage().copy(m_area);
}

CWindowDC::~CWindowDC() {
    DetachImage(*this);
    if (m_wnd && m_touched.right > m_touched.left && AreaChanged())
        m_wnd->PresentNow(m_touched);
}

bool CWindowDC::AreaChanged() const {
    const QRect touched(m_touched.left, m_touched.top, m_touched.right - m_touched.left,
                        m_touched.bottom - m_touched.top);
    // Pixels outside the area have no snapshot, so touching them counts as a change.
    return !m_area.contains(touched) || m_wnd->ClientImage().copy(m_area) != m_before;
}

void CWindowDC::OnDrawn(const RECT& touched) {
    // Still empty: a union with the initial zeros would stretch a box spanning 50 to 60 into 0 to
    // 60.
    if (m_touched.right <= m_touched.left) {
        m_touched = touched;
        return;
    }
    m_touched = {std::min(m_touched.left, touched.left), std::min(m_touched.top, touched.top),
                 std::max(m_touched.right, touched.right),
                 std::max(m_touched.bottom, touched.bottom)};
}
