/*
 * Paints the time bar around one computed column, the fill end. Graded rows run up to it, rows in
 * the bar colour follow it, and the black frame and divider go on last. Each helper restores the
 * caller's pen.
 */
#include "components/time_bar_draw.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"

#include <array>

namespace {

constexpr std::array<COLORREF, kTimeBarRows> kRowColors = {
    RGB(176, 211, 247), RGB(177, 211, 247), RGB(173, 208, 247), RGB(162, 202, 245),
    RGB(144, 192, 243), RGB(132, 185, 243), RGB(125, 174, 228), RGB(106, 147, 193),
    RGB(86, 122, 158),  RGB(68, 96, 126),   RGB(54, 75, 98),
};

// One horizontal line from (from, y) to (to, y), its end excluded, with a pen made for it.
void DrawRowLine(CDC& dc, COLORREF color, int from, int to, int y) {
    CPen pen(PS_SOLID, 1, color);
    CPen* previous = dc.SelectObject(&pen);
    dc.MoveTo(from, y);
    dc.LineTo(to, y);
    // A pen must not be deleted while a device context still has it selected.
    dc.SelectObject(previous);
    pen.DeleteObject();
}

// The black frame one pixel outside the rectangle and the divider at `end`.
void DrawFrameAndDivider(CDC& dc, int left, int top, int right, int bottom, int end) {
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* previous = dc.SelectObject(&black);
    dc.MoveTo(left - 1, top - 1);
    dc.LineTo(right + 1, top - 1);
    dc.LineTo(right + 1, bottom);
    dc.LineTo(left - 1, bottom);
    dc.LineTo(left - 1, top - 1);
    dc.MoveTo(end, top - 1);
    // LineTo leaves out its end point, so bottom + 1 lets the divider reach the frame line at
    // bottom.
    dc.LineTo(end, bottom + 1);
    dc.SelectObject(previous);
    black.DeleteObject();
}

} // namespace

COLORREF TimeBarRowColor(int row) {
    // A row outside 0..10 throws std::out_of_range; a negative one wraps to a huge index first.
    return kRowColors.at(static_cast<std::size_t>(row));
}

BOOL CTimeBar::Draw(CDC* pDC, int left, int top, int right, int bottom) {
    ClampToMax();
    const int end = TimeBarFillEnd(m_nValue, m_nMax, left);
    for (int row = 0; row < kTimeBarRows; ++row) {
        DrawRowLine(*pDC, TimeBarRowColor(row), left, end, top + row);
        // Column end is skipped here because the divider covers it.
        DrawRowLine(*pDC, m_crBar, end + 1, right, top + row);
    }
    DrawFrameAndDivider(*pDC, left, top, right, bottom, end);
    return TRUE;
}
