// A program that ends as the game does: the application object deletes its main window after
// the Qt application has gone, and the window's destructor makes every call a window's
// clean-up may make. It exits 0 when each gives its answer for a program without a Qt
// application, and 1 otherwise; under the address sanitizer, any use of a freed object aborts.
// With the argument --tray it first waits for a notification area, so that its icon is really
// embedded when the program ends.

#include "platform/shell/shell.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_resource.h"
#include "platform/wnd/afx.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <QCoreApplication>

namespace {

constexpr UINT kIconId = 128;
constexpr UINT kTrayId = 1;

bool g_waitForTray = false;

// Ends the process with a failure, naming the call that answered wrongly.
void Fail(const char* what) {
    std::fprintf(stderr, "exit_probe: %s\n", what);
    std::_Exit(1);
}

NOTIFYICONDATAA TrayRecord(CWnd* wnd, HICON icon) {
    NOTIFYICONDATAA data;
    data.cbSize = sizeof data;
    data.hWnd = wnd;
    data.uID = kTrayId;
    data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
    data.uCallbackMessage = WM_USER;
    data.hIcon = icon;
    std::strcpy(data.szTip, "Vellora");
    return data;
}

void WaitForNotificationArea() {
    for (int tries = 0; tries < 1000 && NotificationAreaAvailable() == FALSE; ++tries) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (NotificationAreaAvailable() == FALSE)
        Fail("no notification area came up");
}

const void* ToneImage() {
    return LockResource(LoadResource(nullptr, FindResource(nullptr, MAKEINTRESOURCE(134), "WAVE")));
}

class ExitWnd : public CWnd {
public:
    ~ExitWnd() override {
        NOTIFYICONDATAA data = TrayRecord(this, nullptr);
        if (Shell_NotifyIcon(NIM_DELETE, &data) != FALSE)
            Fail("NIM_DELETE claims to remove an icon without a Qt application");
        if (sndPlaySound(nullptr, SND_ASYNC) != FALSE)
            Fail("sndPlaySound plays without a Qt application");
        if (LoadIcon(nullptr, MAKEINTRESOURCE(kIconId)) != nullptr)
            Fail("LoadIcon gives an icon without a Qt application");
        auto* brush = static_cast<CBrush*>(GetStockObject(WHITE_BRUSH));
        if (brush == nullptr || brush->Color() != RGB(255, 255, 255))
            Fail("the white stock brush is gone");
        if (GetStockObject(DEFAULT_GUI_FONT) == nullptr || GetStockObject(BLACK_PEN) == nullptr)
            Fail("a stock object is gone");
        CDC dc; // selects the stock pen, brush and font
    }

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        // What the game does while it runs: every cache and service gets made.
        HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(kIconId));
        if (icon == nullptr || GetStockObject(DEFAULT_GUI_FONT) == nullptr)
            Fail("the icon or the gui font is missing while the application runs");
        if (g_waitForTray)
            WaitForNotificationArea();
        NOTIFYICONDATAA data = TrayRecord(this, icon);
        if (Shell_NotifyIcon(NIM_ADD, &data) == FALSE && g_waitForTray)
            Fail("the icon was not added to the notification area");
        sndPlaySound(ToneImage(), SND_ASYNC | SND_NODEFAULT | SND_MEMORY);
        SetTimer(1, 50);
        return CWnd::OnCreate(cs);
    }
    void OnTimer(UINT_PTR) override { DestroyWindow(); }
};

class ExitApp : public CWinApp {
public:
    ~ExitApp() override { delete m_pMainWnd; }

    BOOL InitInstance() override {
        auto* window = new ExitWnd;
        m_pMainWnd = window;
        WNDCLASS wc;
        wc.lpszClassName = "ExitWnd";
        return AfxRegisterClass(&wc) &&
               window->CreateEx(0, "ExitWnd", "Exit", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr);
    }
};

ExitApp theApp;

} // namespace

int main(int argc, char* argv[]) {
    g_waitForTray = argc > 1 && std::strcmp(argv[1], "--tray") == 0;
    return AfxWinMain(argc, argv);
}
