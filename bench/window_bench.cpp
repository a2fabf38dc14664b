// The main window's drawing: one full composition of the client area into the window image,
// one ball, and one hover move (two balls redrawn and shown at once).

#include "game/game_clock.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "platform/wnd/wnd_qt.h"
#include "ui/orba_wnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

constexpr std::int64_t kSecond = 1'100'000'000;

// The game window, created and shown, with its paint callable on demand.
class BenchWnd : public COrbaWnd {
public:
    explicit BenchWnd(IGameClock& clock) : COrbaWnd(clock) {
        WNDCLASS wc;
        wc.lpszClassName = kMainWindowClass;
        AfxRegisterClass(&wc);
        CreateEx(0, kMainWindowClass, kGameCaption, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                 kMainWindowWidth, kMainWindowHeight, nullptr, nullptr);
        ShowWindow(SW_SHOWNORMAL);
        QApplication::processEvents();
        StopGameTimer(TIMER_CLOCK);
    }
    ~BenchWnd() override { DestroyWindow(); }
    using COrbaWnd::OnPaint;
};

// Invalidating the whole client and painting it: the fifteen steps of the composition and the
// one transfer into the window image.
void FullComposition(benchmark::State& state) {
    CFixedClock clock(kSecond);
    BenchWnd wnd(clock);
    for (auto _ : state) {
        wnd.InvalidateRect(nullptr, TRUE);
        wnd.OnPaint();
        benchmark::DoNotOptimize(ClientImageOf(wnd).pixel(300, 300));
    }
}
BENCHMARK(FullComposition)->Unit(benchmark::kMicrosecond);

// One hovered ball into an image of the client's size.
void BallDraw(benchmark::State& state) {
    CFixedClock clock(kSecond);
    BenchWnd wnd(clock);
    CBitmap image;
    image.CreateCompatibleBitmap(nullptr, 774, 544);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&image);
    CBall ball = wnd.m_balls[20];
    ball.m_bHover = 1;
    for (auto _ : state) {
        ball.Draw(&dc, &wnd.m_bmpBalls);
        benchmark::DoNotOptimize(dc.GetPixel(ball.m_nX + 5, ball.m_nY + 5));
    }
}
BENCHMARK(BallDraw)->Unit(benchmark::kMicrosecond);

// The pointer moving between two neighbouring balls: each move redraws the ball it reaches
// and the one it left, each shown on the window at once.
void HoverMove(benchmark::State& state) {
    CFixedClock clock(kSecond);
    BenchWnd wnd(clock);
    const LPARAM points[] = {MAKELPARAM(66, 106), MAKELPARAM(108, 106)};
    int next = 0;
    for (auto _ : state) {
        wnd.SendMessage(WM_MOUSEMOVE, 0, points[next]);
        next ^= 1;
    }
}
BENCHMARK(HoverMove)->Unit(benchmark::kMicrosecond);

} // namespace
