#include "game/ball.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"

namespace {

// One closed 1-pixel outline `inset` pixels inside the ball's (w + 1) × (h + 1) frame box.
void DrawRing(CDC& dc, const CBall& ball, int inset, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    CPen* old = dc.SelectObject(&pen);
    const int left = ball.m_nX + inset, top = ball.m_nY + inset;
    const int right = ball.m_nX + ball.m_nWidth - inset;
    const int bottom = ball.m_nY + ball.m_nHeight - inset;
    dc.MoveTo(left, top);
    dc.LineTo(right, top);
    dc.LineTo(right, bottom);
    dc.LineTo(left, bottom);
    dc.LineTo(left, top);
    dc.SelectObject(old);
    pen.DeleteObject();
}

} // namespace

BOOL CBall::Draw(CDC* pDC, CBitmap* pSheet) {
    if (m_bAlive == 0)
        return FALSE;
    CDC sheet;
    sheet.CreateCompatibleDC(pDC);
    CBitmap* old = sheet.SelectObject(pSheet);
    pDC->BitBlt(m_nX, m_nY, m_nWidth, m_nHeight, &sheet, m_bSelected * m_nWidth,
                m_nFace * m_nHeight, SRCCOPY);
    sheet.SelectObject(old);
    // The frame runs along the cell's top row and left column and into the first column
    // and row of its right and lower neighbours, which are drawn later and cover it.
    DrawRing(*pDC, *this, 0, m_crFrame);
    if (m_bHover == 1) {
        DrawRing(*pDC, *this, 1, RGB(255, 0, 0));
        DrawRing(*pDC, *this, 2, RGB(255, 255, 0));
        DrawRing(*pDC, *this, 3, RGB(255, 0, 0));
    }
    sheet.DeleteDC();
    return TRUE;
}
