// On an X server of its own (Xvfb on a display it picks, so tests can run side by side): a
// window shows what its paint drew, and what a client DC draws is on the server while the
// program's only thread sleeps right after.

#include "platform/wnd/afx.h"
#include "platform/wnd/wnd_qt.h"
#include "tests/support/x_desktop.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <QApplication>
#include <QProcess>

namespace {

constexpr COLORREF kPainted = RGB(0, 0, 255);
constexpr COLORREF kDrawnAtOnce = RGB(255, 0, 0);

COLORREF ColourAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

class ProbeWnd : public CWnd {
public:
    int result = 1;

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CBrush blue(kPainted);
        RECT client;
        GetClientRect(&client);
        dc.FillRect(&client, &blue);
    }
    void OnTimer(UINT_PTR id) override {
        KillTimer(id);
        {
            CClientDC dc(this);
            CBrush red(kDrawnAtOnce);
            RECT rc{10, 10, 50, 50};
            dc.FillRect(&rc, &red);
        }
        // The capture reads the server while this, the program's only thread, sleeps.
        QProcess capture;
        capture.start("xwd", {"-root", "-silent"});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const bool captured = capture.waitForFinished(30000) &&
                              capture.exitStatus() == QProcess::NormalExit &&
                              capture.exitCode() == 0;
        result = Check(captured ? capture.readAllStandardOutput() : QByteArray());
        DestroyWindow();
    }

private:
    int Check(const QByteArray& dump) {
        const QImage screen = ImageFromXwd(dump);
        if (screen.isNull()) {
            std::fprintf(stderr, "xwd did not capture the screen\n");
            return 1;
        }
        const QPoint origin = WidgetOf(this)->mapToGlobal(QPoint(0, 0));
        const COLORREF drawn = ColourAt(screen, origin.x() + 30, origin.y() + 30);
        const COLORREF painted = ColourAt(screen, origin.x() + 200, origin.y() + 150);
        std::printf("%lld bytes; client at (%d, %d): drawn %06x, painted %06x\n",
                    static_cast<long long>(dump.size()), origin.x(), origin.y(), unsigned(drawn),
                    unsigned(painted));
        return drawn == kDrawnAtOnce && painted == kPainted ? 0 : 1;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    XDesktop desktop;
    if (!desktop.Start("1024x768x24")) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    WNDCLASS wc;
    wc.lpszClassName = "ProbeWnd";
    AfxRegisterClass(&wc);
    ProbeWnd wnd;
    if (!wnd.CreateEx(0, "ProbeWnd", "Probe", WS_CAPTION | WS_SYSMENU, 100, 100, 306, 232, nullptr,
                      nullptr))
        return 1;
    wnd.ShowWindow(SW_SHOWNORMAL);
    // Time for the window to be mapped and painted before the client DC draws.
    wnd.SetTimer(1, 700);
    QObject::connect(WidgetOf(&wnd), &QObject::destroyed, &app, &QApplication::quit);
    app.exec();
    return wnd.result;
}
