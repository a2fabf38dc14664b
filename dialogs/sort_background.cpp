#include "dialogs/sort.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "res/resource.h"

#include <array>
#include <string>

namespace {

constexpr COLORREF kHeaderText = RGB(29, 109, 163);

struct Fill {
    RECT rect;
    COLORREF colour;
};

// The header cells of the rank, name and score columns and the band the button sits on.
constexpr std::array kFills = {
    Fill{{5, 6, 75, 27}, RGB(219, 234, 245)},
    Fill{{75, 6, 155, 27}, RGB(160, 198, 229)},
    Fill{{155, 6, 235, 27}, RGB(219, 234, 245)},
    Fill{{5, 248, 235, 280}, RGB(160, 198, 229)},
};

void FillWith(CDC& dc, const RECT& rect, COLORREF colour) {
    CBrush brush(colour);
    dc.FillRect(&rect, &brush);
    brush.DeleteObject();
}

// Draws the polyline through `points` with a 1-pixel solid pen of that colour.
template <std::size_t N>
void DrawLines(CDC& dc, COLORREF colour, const std::array<POINT, N>& points) {
    CPen pen(PS_SOLID, 1, colour);
    CPen* previous = dc.SelectObject(&pen);
    dc.MoveTo(points[0]);
    for (std::size_t i = 1; i < N; ++i)
        dc.LineTo(points[i]);
    dc.SelectObject(previous);
    pen.DeleteObject();
}

void DrawFrameAndRules(CDC& dc) {
    DrawLines(dc, RGB(0, 0, 0),
              std::array<POINT, 5>{{{0, 0}, {240, 0}, {240, 283}, {0, 283}, {0, 0}}});
    DrawLines(dc, RGB(154, 198, 231), std::array<POINT, 2>{{{1, 1}, {239, 1}}});
    for (int y = 5; y <= 225; y += 22)
        DrawLines(dc, RGB(195, 207, 217), std::array<POINT, 2>{{{5, y}, {235, y}}});
    DrawLines(dc, RGB(51, 102, 153), std::array<POINT, 2>{{{5, 247}, {235, 247}}});
}

// The header and the rank numbers in the 12-pixel Song face.
void DrawHeaderTexts(CDC& dc) {
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "宋体");
    CFont* previous = dc.SelectObject(&font);
    dc.SetTextColor(kHeaderText);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(21, 12, "名 次");
    dc.TextOut(103, 12, "姓 名");
    dc.TextOut(185, 12, "得 分");
    for (int r = 1; r <= 9; ++r)
        dc.TextOut(39, 13 + 22 * r, std::to_string(r));
    dc.TextOut(36, 233, "10");
    dc.SelectObject(previous);
    font.DeleteObject();
}

// The star is loaded for this paint only and released with its memory context.
void DrawStars(CDC& dc) {
    CBitmap star;
    star.LoadBitmap(IDB_STAR);
    const SIZE size = star.GetBitmapSize();
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* previous = memory.SelectObject(&star);
    for (int r = 1; r <= 10; ++r)
        dc.BitBlt(12, 11 + 22 * r, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(previous);
    memory.DeleteDC();
    star.DeleteObject();
}

} // namespace

void CSort::DrawBackground(CDC* pDC) {
    CDC& dc = *pDC;
    FillWith(dc, RECT{0, 0, 240, 285}, RGB(255, 255, 255));
    DrawFrameAndRules(dc);
    for (const Fill& fill : kFills)
        FillWith(dc, fill.rect, fill.colour);
    DrawHeaderTexts(dc);
    DrawStars(dc);
}
