/*
 * Drives modal dialogs from a timer and turns pictures into sets of pixel positions. The timer
 * ticks inside the dialog's own loop, which is how an action gets to run while DoModal blocks its
 * caller. Expected text is drawn on a blank surface and collected by the same exact colour match
 * as a screen grab, so the two sets can be compared directly.
 */
#include "dialog_fixture.h"

#include "platform/gdi/font_qt.h"
#include "platform/gdi/gdi_qt.h"
#include "platform/wnd/wnd_qt.h"
#include "tests/support/colours.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr int kPollMs = 10;
// Ten seconds of polls: plenty for a loaded machine, short enough to fail instead of hang.
constexpr int kMaxPolls = 1000;

// A white 241 × 285 memory surface, the size of the leaderboard's face.
struct Surface {
    // Declared before the DC so that it is destroyed after it, as it stays selected there.
    CBitmap bitmap;
    CDC dc;
    Surface() {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 241, 285);
        dc.SelectObject(&bitmap);
        RECT all{0, 0, 241, 285};
        CBrush white(RGB(255, 255, 255));
        dc.FillRect(&all, &white);
        dc.SetBkMode(TRANSPARENT);
    }
    Points Pixels(COLORREF colour) {
        return PixelsOf(*BitmapImage(bitmap), {0, 0, 241, 285}, colour);
    }
};

} // namespace

BOOL OwnerWnd::Create() {
    WNDCLASS wc;
    wc.lpszClassName = "DialogOwnerWnd";
    AfxRegisterClass(&wc);
    return CreateEx(0, "DialogOwnerWnd", "Owner", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr);
}

void OwnerWnd::OnPaint() {
    CPaintDC dc(this);
    ++paints;
    RECT client;
    GetClientRect(&client);
    CBrush grey(RGB(128, 128, 128));
    dc.FillRect(&client, &grey);
}

void OwnerWnd::OnTimer(UINT_PTR id) {
    if (onTimer)
        onTimer(id);
}

WhenOpen::WhenOpen(std::function<void(CDialog&)> action) : m_action(std::move(action)) {
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start();
}

void WhenOpen::Poll() {
    // The 1001st tick gives up, after roughly ten seconds, and Ran() stays false.
    if (++m_polls > kMaxPolls)
        return m_timer.stop();
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = dynamic_cast<CDialog*>(modal ? WndOfWidget(modal) : nullptr);
    if (!dialog || !modal->isVisible())
        return;
    // Stopped before the action, which may run events itself; another tick would start it a second
    // time.
    m_timer.stop();
    dialog->UpdateWindow();
    m_action(*dialog);
    m_ran = true;
    // The action may have closed the dialog already, and its own result must then stand.
    if (modal->isVisible())
        dialog->EndDialog(IDCANCEL);
}

QImage Screen(CWnd& wnd) {
    return WidgetOf(&wnd)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The right and bottom edges are excluded: {0, 0, 241, 285} covers x 0 to 240 and y 0 to 284.
// Blended edge pixels of smoothed glyphs do not match.
Points PixelsOf(const QImage& image, const RECT& rect, COLORREF colour) {
    Points points;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (PixelAt(image, x, y) == colour)
                points.insert({x, y});
    return points;
}

Points TextInCell(const std::string& text, const RECT& cell, COLORREF colour) {
    Surface surface;
    surface.dc.SetTextColor(colour);
    // DrawText takes a pointer it may write through, so it gets a copy of the caller's cell.
    RECT rect = cell;
    surface.dc.DrawText(text, &rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    return surface.Pixels(colour);
}

Points SongTextAt(const std::string& text, int x, int y, COLORREF colour) {
    Surface surface;
    CFont font;
    SetQFont(font, SongQFont(kSongFontPixels));
    surface.dc.SelectObject(&font);
    surface.dc.SetTextColor(colour);
    surface.dc.TextOut(x, y, text);
    return surface.Pixels(colour);
}
