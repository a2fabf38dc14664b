// The drawing of the window's parts: the time bar, drawn ten times a second for the whole
// game, and one paint of a hover button.

#include "components/hover_button.h"
#include "game/time_bar.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"

#include <benchmark/benchmark.h>

namespace {

// A memory DC over a fresh bitmap of that size.
class Surface {
public:
    Surface(int width, int height) {
        m_bitmap.CreateCompatibleBitmap(nullptr, width, height);
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SelectObject(&m_bitmap);
    }
    CDC& dc() { return m_dc; }

private:
    CBitmap m_bitmap;
    CDC m_dc;
};

// A hover button whose paint can be asked for without a window.
class BenchHoverButton : public CHoverButton {
public:
    using CHoverButton::DrawItem;
};

// The game's bar, (207, 44)-(569, 55), into an image of the main window's client size.
void TimeBarDraw(benchmark::State& state) {
    Surface surface(774, 544);
    CTimeBar bar;
    bar.m_nMax = 10000;
    bar.m_nValue = 6543;
    for (auto _ : state) {
        bar.Draw(&surface.dc(), 207, 44, 569, 55);
        benchmark::DoNotOptimize(surface.dc().GetPixel(300, 50));
    }
}
BENCHMARK(TimeBarDraw);

// One 70 × 20 top-bar button, focused, with its caption.
void HoverButtonDrawItem(benchmark::State& state) {
    Surface surface(70, 20);
    BenchHoverButton button;
    button.SetWindowText("开 始");
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = ODS_FOCUS;
    item.hwndItem = &button;
    item.hDC = &surface.dc();
    item.rcItem = {0, 0, 70, 20};
    for (auto _ : state) {
        button.DrawItem(&item);
        benchmark::DoNotOptimize(surface.dc().GetPixel(35, 10));
    }
}
BENCHMARK(HoverButtonDrawItem);

} // namespace
