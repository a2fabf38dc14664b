#include "platform/shell/system.h"
#include "platform/wnd/wnd_dc.h"
#include "ui/orba_wnd.h"

#include <cstdio>

namespace {

constexpr COLORREF kPathColour = RGB(247, 148, 29);
constexpr int kPathWaitMs = 200;

// Copies `picture` at its own size, clipped to it, with its top-left at (x, y).
void CopyPicture(CDC& target, CBitmap& picture, int x, int y) {
    const SIZE size = picture.GetBitmapSize();
    CDC source;
    source.CreateCompatibleDC(&target);
    CBitmap* old = source.SelectObject(&picture);
    target.BitBlt(x, y, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
    source.DeleteDC();
}

POINT CellCentre(const CBall& ball) {
    return {ball.m_nX + 21, ball.m_nY + 24};
}

} // namespace

BOOL COrbaWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}

// The paint DC draws into the window's client image, which reaches the screen only when the
// paint is over: it is the off-screen buffer, clipped to the region being repainted, so a
// buffer of the client's size composed and copied in one block would only add a copy of every
// pixel (and fresh pages for each repaint) for the same picture.
void COrbaWnd::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    ComposeScreen(dc, client.right - client.left, client.bottom - client.top);
}

void COrbaWnd::ComposeScreen(CDC& buffer, int cx, int cy) {
    const RECT all{0, 0, cx, cy};
    CBrush back(m_crBack);
    buffer.FillRect(&all, &back);
    CopyPicture(buffer, m_bmpLogo, 145, 130);
    CopyPicture(buffer, m_bmpTopBar, 0, 0);
    DrawBoardOrPause(buffer, cx, cy);
    if (m_bSoundOn == 0)
        DrawSoundStroke(buffer);
    DrawNumbers(buffer);
    DrawClock(buffer);
    back.DeleteObject();
}

// Ascending order lets each ball cover the frame line its left and upper neighbours drew
// into it before drawing its own.
void COrbaWnd::DrawBoardOrPause(CDC& buffer, int cx, int cy) {
    if (m_bPaused != 0) {
        CopyPicture(buffer, m_bmpPause, (cx - 200) / 2, (cy - 100) / 2);
        return;
    }
    for (CBall& ball : m_balls)
        ball.Draw(&buffer, &m_bmpBalls);
}

void COrbaWnd::DrawSoundStroke(CDC& buffer) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = buffer.SelectObject(&pen);
    buffer.MoveTo(m_rcSound.left + 2, m_rcSound.top + 2);
    buffer.LineTo(m_rcSound.right - 1, m_rcSound.bottom - 1);
    buffer.SelectObject(old);
    pen.DeleteObject();
}

// In the surface's default font, the system font.
void COrbaWnd::DrawNumbers(CDC& buffer) {
    char text[16];
    buffer.SetBkMode(TRANSPARENT);
    std::snprintf(text, sizeof text, "%d", m_nLevel);
    buffer.SetTextColor(RGB(0, 0, 0));
    buffer.TextOut(162, 43, text);
    std::snprintf(text, sizeof text, "%d", m_nScore);
    buffer.TextOut(650, 43, text);
}

void COrbaWnd::DrawClock(CDC& dc) {
    m_timeBar.Draw(&dc, m_rcTimeBar.left, m_rcTimeBar.top, m_rcTimeBar.right, m_rcTimeBar.bottom);
}

// The turn points' grid coordinates map onto cell centres of the board's grid, the lanes
// outside the board (column -1 and 16, row -1 and 9) one cell beyond its edges.
void COrbaWnd::DrawPath(int a, int b) {
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    CPen pen(PS_SOLID, 1, kPathColour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(CellCentre(m_balls[a]));
    const POINT corners[] = {m_ptCorner1, m_ptCorner2};
    for (int k = 0; k < m_nSegments - 1 && k < 2; ++k)
        dc.LineTo(m_rcBoard.left + 21 + kCellWidth * corners[k].x,
                  m_rcBoard.top + 24 + kCellHeight * corners[k].y);
    dc.LineTo(CellCentre(m_balls[b]));
    Sleep(kPathWaitMs);
    dc.SelectObject(old);
    pen.DeleteObject();
}
