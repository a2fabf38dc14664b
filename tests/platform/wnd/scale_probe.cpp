// A main window of 80 × 60 client pixels whose every pixel has its own colour, for the scale
// check: once it has painted it prints "window N" (its X window id); every left click prints
// the client point it arrives at ("window-click X Y"). With the argument "dialog" the window
// then opens a modal dialog of 241 × 285 client pixels painted the same way, which prints
// "dialog N" and "dialog-click X Y". SIGTERM ends it.

#include "platform/wnd/afx.h"
#include "platform/wnd/wnd_qt.h"

#include <cstdio>
#include <cstring>

#include <QWidget>

namespace {

constexpr UINT kOpenDialog = WM_USER + 1;

// Paints every client pixel in its own colour and tells what it shows and what it gets.
template <class Base> class CPatternWnd : public Base {
public:
    template <class... Args>
    CPatternWnd(const char* name, Args... args) : Base(args...), m_name(name) {}

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        RECT client;
        this->GetClientRect(&client);
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                dc.SetPixel(x, y, RGB(x * 3, y * 4, (x + y) % 2 * 255));
        if (!m_announced) {
            m_announced = true;
            Say("%s %llu\n", static_cast<unsigned long long>(WidgetOf(this)->winId()));
            Painted();
        }
    }
    void OnLButtonDown(UINT, POINT point) override {
        Say("%s-click %ld %ld\n", static_cast<long>(point.x), static_cast<long>(point.y));
    }
    virtual void Painted() {}

private:
    template <class... Values> void Say(const char* format, Values... values) {
        std::printf(format, m_name, values...);
        std::fflush(stdout);
    }
    const char* m_name;
    bool m_announced = false;
};

class CScaleWnd : public CPatternWnd<CWnd> {
public:
    explicit CScaleWnd(bool withDialog) : CPatternWnd("window"), m_withDialog(withDialog) {}

protected:
    void Painted() override {
        if (m_withDialog)
            PostMessage(kOpenDialog);
    }
    LRESULT OnUserMessage(UINT message, WPARAM, LPARAM) override {
        if (message == kOpenDialog) {
            CPatternWnd<CDialog> dialog("dialog", 700u, this);
            dialog.DoModal();
        }
        return 0;
    }

private:
    bool m_withDialog;
};

class CScaleApp : public CWinApp {
public:
    bool withDialog = false;

    ~CScaleApp() override { delete m_window; }

    BOOL InitInstance() override {
        m_window = new CScaleWnd(withDialog);
        WNDCLASS wc;
        wc.lpszClassName = "ScaleWndClass";
        if (!AfxRegisterClass(&wc) ||
            !m_window->CreateEx(0, "ScaleWndClass", "Scale", WS_CAPTION | WS_SYSMENU, 0, 0, 86, 92,
                                nullptr, nullptr))
            return FALSE;
        m_pMainWnd = m_window;
        m_window->ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }

private:
    CScaleWnd* m_window = nullptr;
};

CScaleApp theApp;

} // namespace

int main(int argc, char* argv[]) {
    theApp.withDialog = argc > 1 && std::strcmp(argv[1], "dialog") == 0;
    return AfxWinMain(argc, argv);
}
