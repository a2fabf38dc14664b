/*
 * Paints a button in layers and changes its look as the pointer comes and goes. Mouse messages
 * only set flags and invalidate; the drawing happens in DrawItem, which takes focus and pressed
 * state from the paint request and hover from those flags. It lays down ground and outline, then
 * the gradient face, a coloured frame when hovered or focused, and the caption last, on top. Pens
 * live as long as the button, while the gradient brushes and the font are made for each paint.
 */
#include "components/hover_button.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/shell/system.h"

#include <array>
#include <cstring>

namespace {

// The ground of the top bar's button band; the corners outside the outline blend into it.
constexpr COLORREF kVioletGround = RGB(101, 101, 154);
// Brush indices run from 0 to 63, and DrawFace scales its rows to that range.
constexpr int kGradientSteps = 64;
// The hover request's time: the hover look follows almost as soon as the pointer rests.
constexpr DWORD kHoverMs = 1;

// Gradient brush `i`: red and green lose i / redGreenDivisor, blue loses i / blueDivisor.
COLORREF GradientColor(int i, bool hovered, bool active) {
    // Integer division makes the colour fall in small steps. At i = 63, a plain button ends at red
    // and green 255 - 21 = 234 and blue 255 - 12 = 243; a hovered, active one ends at 240 and 234,
    // which turns the bottom warmer.
    const int redGreenDivisor = hovered ? 4 : 3;
    const int blueDivisor = active ? (hovered ? 3 : 4) : 5;
    const int redGreen = 255 - i / redGreenDivisor;
    return RGB(redGreen, redGreen, 255 - i / blueDivisor);
}

// The four pens of one frame, in the order they are drawn.
struct FramePens {
    // These point at the button's own pens and own nothing.
    CPen* left;
    CPen* right;
    CPen* top;
    CPen* bottom;
};

} // namespace

CHoverButton::CHoverButton()
    : m_penBorder(PS_INSIDEFRAME, 1, RGB(0, 0, 0)),
      m_penHotLeft(PS_INSIDEFRAME, 3, RGB(250, 196, 88)),
      m_penHotRight(PS_INSIDEFRAME, 3, RGB(251, 202, 106)),
      m_penHotTop(PS_INSIDEFRAME, 2, RGB(252, 210, 121)),
      m_penHotBottom(PS_INSIDEFRAME, 2, RGB(229, 151, 0)),
      m_penFocusLeft(PS_INSIDEFRAME, 3, RGB(153, 198, 252)),
      m_penFocusRight(PS_INSIDEFRAME, 3, RGB(162, 189, 252)),
      m_penFocusTop(PS_INSIDEFRAME, 2, RGB(162, 201, 255)),
      m_penFocusBottom(PS_INSIDEFRAME, 2, RGB(162, 201, 255)), m_brHover(RGB(223, 222, 236)),
      m_brNormal(RGB(222, 223, 236)) {}

CHoverButton::~CHoverButton() {
    for (CPen* pen : {&m_penBorder, &m_penHotLeft, &m_penHotRight, &m_penHotTop, &m_penHotBottom,
                      &m_penFocusLeft, &m_penFocusRight, &m_penFocusTop, &m_penFocusBottom})
        pen->DeleteObject();
    m_brHover.DeleteObject();
    m_brNormal.DeleteObject();
}

// The owner-draw style is what sends the button's painting to DrawItem.
void CHoverButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW);
}

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    RECT rect = lpDrawItemStruct->rcItem;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int saved = dc->SaveDC();
    const UINT state = lpDrawItemStruct->itemState;

    CBrush ground(kVioletGround);
    dc->FillRect(&rect, &ground);
    CPen* previousPen = dc->SelectObject(&m_penBorder);
    dc->RoundRect(&rect, POINT{5, 5});
    dc->SelectObject(previousPen);

    // Both flags are worked out afresh on each paint, before DrawFace and DrawFrame read them. A
    // pressed or default button without focus counts as active, so it gets the deeper blue but no
    // focus frame.
    m_bFocused = m_bActive = (state & ODS_FOCUS) ? 1 : 0;
    if (state & (ODS_SELECTED | ODS_DEFAULT))
        m_bActive = 1;

    // The face is inset by the system's edge size, which leaves the outline visible around it.
    RECT face = rect;
    face.left += GetSystemMetrics(SM_CXEDGE);
    face.right -= GetSystemMetrics(SM_CXEDGE);
    face.top += GetSystemMetrics(SM_CYEDGE);
    face.bottom -= GetSystemMetrics(SM_CYEDGE);
    CBrush* previousBrush = dc->SelectObject(m_bMouseOver ? &m_brHover : &m_brNormal);
    DrawFace(dc, &face);
    if (m_bMouseOver || m_bFocused)
        DrawFrame(dc, &face);
    dc->SelectObject(previousBrush);

    // The caption comes after the face, whose rows would otherwise cover it.
    DrawCaption(*dc, face, state);
    dc->RestoreDC(saved);
    ground.DeleteObject();
}

void CHoverButton::DrawCaption(CDC& dc, const RECT& face, UINT itemState) {
    // Room for 259 bytes and the terminator.
    std::array<char, 260> caption{};
    GetWindowText(caption.data(), static_cast<int>(caption.size()));
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "宋体");
    CFont* previousFont = dc.SelectObject(&font);
    SIZE extent{};
    ::GetTextExtentPoint32(dc.m_hAttribDC, caption.data(),
                           static_cast<int>(std::strlen(caption.data())), &extent);
    // While pressed, the caption moves one pixel right and down. With a face from 2 to 68 and text
    // 48 wide, x is 35 - 24 = 11, or 12 when pressed.
    const int shift = (itemState & ODS_SELECTED) ? 1 : 0;
    const int x = (face.left + face.right) / 2 - extent.cx / 2 + shift;
    const int y = (face.top + face.bottom) / 2 - extent.cy / 2 + shift;
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const UINT flags = DST_PREFIXTEXT | ((itemState & ODS_DISABLED) ? DSS_DISABLED : DSS_NORMAL);
    ::DrawState(dc.m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.data()), 0, x, y,
                extent.cx, extent.cy, flags);
    // The font is taken out of the DC before it is deleted.
    dc.SelectObject(previousFont);
    dc.SetBkMode(previousMode);
    font.DeleteObject();
}

void CHoverButton::DrawFace(CDC* pDC, RECT* pRect) {
    const int height = pRect->bottom - pRect->top;
    // A button too low for a face (under five pixels) gets none, rather than a division by 0.
    if (height <= 0)
        return;
    std::array<CBrush, kGradientSteps> brushes;
    for (int i = 0; i < kGradientSteps; ++i)
        brushes[i].CreateSolidBrush(GradientColor(i, m_bMouseOver, m_bActive));
    // One row more than the face holds: the last one lies just above the outline's bottom.
    for (int y = pRect->top; y <= pRect->bottom; ++y) {
        const RECT row{pRect->left, y, pRect->right, y + 1};
        // Scaling by 63 / height spreads the gradient over any face height. With height 16, row 0
        // takes brush 0, row 8 takes 504 / 16 = 31, and the extra row 16 takes exactly 63, the
        // last brush.
        pDC->FillRect(&row, &brushes[((y - pRect->top) * (kGradientSteps - 1)) / height]);
    }
    for (CBrush& brush : brushes)
        brush.DeleteObject();
}

void CHoverButton::DrawFrame(CDC* pDC, RECT* pRect) {
    // Hover wins over focus: a focused button under the pointer gets the hot pens and no focus
    // rectangle.
    const bool focusLook = m_bFocused && !m_bMouseOver;
    const FramePens pens =
        focusLook ? FramePens{&m_penFocusLeft, &m_penFocusRight, &m_penFocusTop, &m_penFocusBottom}
                  : FramePens{&m_penHotLeft, &m_penHotRight, &m_penHotTop, &m_penHotBottom};
    const RECT& f = *pRect;
    const POINT previousPosition = pDC->MoveTo(f.left, f.bottom - 1);
    CPen* previousPen = pDC->SelectObject(pens.left);
    pDC->LineTo(f.left, f.top + 1);
    pDC->SelectObject(pens.right);
    pDC->MoveTo(f.right - 1, f.bottom - 1);
    pDC->LineTo(f.right - 1, f.top);
    // Top and bottom are drawn after the sides, so their colours win where the lines meet at the
    // corners.
    pDC->SelectObject(pens.top);
    pDC->MoveTo(f.left - 1, f.top);
    pDC->LineTo(f.right - 1, f.top);
    pDC->SelectObject(pens.bottom);
    pDC->MoveTo(f.left, f.bottom);
    pDC->LineTo(f.right - 1, f.bottom);
    pDC->SelectObject(previousPen);
    pDC->MoveTo(previousPosition);
    if (focusLook)
        pDC->DrawFocusRect(pRect);
}

void CHoverButton::OnMouseMove(UINT nFlags, POINT point) {
    // One request serves a whole visit of the pointer. The flag holds the call's result, so a
    // refused request is tried again on the next move.
    if (!m_bTracking) {
        TRACKMOUSEEVENT request;
        request.cbSize = sizeof(request);
        request.dwFlags = TME_HOVER | TME_LEAVE;
        request.hwndTrack = GetSafeHwnd();
        request.dwHoverTime = kHoverMs;
        m_bTracking = _TrackMouseEvent(&request);
    }
    CButton::OnMouseMove(nFlags, point);
}

LRESULT CHoverButton::OnMouseHover(WPARAM, LPARAM) {
    // The hover look starts here, not in OnMouseMove, so it waits for the hover message.
    m_bMouseOver = 1;
    InvalidateRect(nullptr, TRUE);
    return 0;
}

LRESULT CHoverButton::OnMouseLeave(WPARAM, LPARAM) {
    m_bMouseOver = 0;
    // Clearing this lets the next visit ask for tracking again; otherwise the hover look would not
    // return.
    m_bTracking = 0;
    InvalidateRect(nullptr, FALSE);
    return 0;
}

// Reports the background as done without drawing, since DrawItem fills the whole item rectangle
// itself.
BOOL CHoverButton::OnEraseBkgnd(CDC*) {
    return TRUE;
}
