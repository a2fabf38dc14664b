// A main window of 80 × 60 client pixels whose every pixel has its own colour, for the
// scale check: it prints its X window id once it has painted ("window N") and every left
// click as the client point it arrives at ("click X Y"). SIGTERM ends it.

#include "platform/wnd/afx.h"

#include <cstdio>

#include <QWidget>

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;

class ScaleWnd : public CWnd {
protected:
    void OnPaint() override {
        CPaintDC dc(this);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                dc.SetPixel(x, y, RGB(x * 3, y * 4, (x + y) % 2 * 255));
        if (!m_announced) {
            m_announced = true;
            std::printf("window %llu\n", static_cast<unsigned long long>(widget()->winId()));
            std::fflush(stdout);
        }
    }
    void OnLButtonDown(UINT, POINT point) override {
        std::printf("click %ld %ld\n", static_cast<long>(point.x), static_cast<long>(point.y));
        std::fflush(stdout);
    }

private:
    bool m_announced = false;
};

class ScaleApp : public CWinApp {
public:
    ~ScaleApp() override { delete m_window; }

    BOOL InitInstance() override {
        m_window = new ScaleWnd;
        WNDCLASS wc;
        wc.lpszClassName = "ScaleWndClass";
        if (!AfxRegisterClass(&wc) ||
            !m_window->CreateEx(0, "ScaleWndClass", "Scale", WS_CAPTION | WS_SYSMENU, 0, 0,
                                kWidth + 6, kHeight + 32, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = m_window;
        m_window->ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }

private:
    ScaleWnd* m_window = nullptr;
};

ScaleApp theApp;

} // namespace

int main(int argc, char* argv[]) {
    return AfxWinMain(argc, argv);
}
