// On an X server of its own (Xvfb on a display it picks, so tests can run side by side): a
// window shows what its paint drew, and what a client DC draws is on the server while the
// program's only thread sleeps right after.

#include "platform/wnd/afx.h"
#include "tests/support/colours.h"
#include "tests/support/x_desktop.h"

#include <chrono>
#include <thread>

#include <QProcess>
#include <QTest>

namespace {

constexpr int kWait = 30000;
constexpr COLORREF kPainted = RGB(0, 0, 255);
constexpr COLORREF kDrawnAtOnce = RGB(255, 0, 0);

// Where the server shows the window named `name`; null while there is none.
QRect ShownRect(const QString& name) {
    const QStringList windows = WindowsNamed(name);
    return windows.isEmpty() ? QRect() : WindowRect(windows.first());
}

class ProbeWnd : public CWnd {
public:
    // Set once the timer has drawn; the screen as xwd read it while this program slept right
    // after, empty when xwd failed.
    bool drawn = false;
    QByteArray capture;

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
        QProcess xwd;
        xwd.start("xwd", {"-root", "-silent"});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (xwd.waitForFinished(kWait) && xwd.exitStatus() == QProcess::NormalExit &&
            xwd.exitCode() == 0)
            capture = xwd.readAllStandardOutput();
        drawn = true;
    }
};

} // namespace

class WndE2E : public QObject {
    Q_OBJECT

private slots:
    void theClientDcsDrawingIsOnTheServerWhileTheThreadSleeps() {
        WNDCLASS wc;
        wc.lpszClassName = "ProbeWnd";
        AfxRegisterClass(&wc);
        ProbeWnd wnd;
        QVERIFY(wnd.CreateEx(0, "ProbeWnd", "Probe", WS_CAPTION | WS_SYSMENU, 100, 100, 306, 232,
                             nullptr, nullptr));
        wnd.ShowWindow(SW_SHOWNORMAL);
        // Where the server shows the client area: without a window manager the window is its
        // client area.
        QRect client;
        QTRY_VERIFY_WITH_TIMEOUT(!(client = ShownRect("Probe")).isNull(), kWait);
        const QPoint drawnAt = client.topLeft() + QPoint(30, 30);
        const QPoint paintedAt = client.topLeft() + QPoint(200, 150);
        // Mapped and painted before the client DC draws.
        QTRY_VERIFY_WITH_TIMEOUT(PixelAt(Screenshot(), drawnAt.x(), drawnAt.y()) == kPainted &&
                                     PixelAt(Screenshot(), paintedAt.x(), paintedAt.y()) ==
                                         kPainted,
                                 kWait);
        wnd.SetTimer(1, 10);
        QTRY_VERIFY_WITH_TIMEOUT(wnd.drawn, kWait);
        const QImage screen = ImageFromXwd(wnd.capture);
        QVERIFY2(!screen.isNull(), "xwd did not capture the screen");
        QCOMPARE(PixelAt(screen, drawnAt.x(), drawnAt.y()), kDrawnAtOnce);
        QCOMPARE(PixelAt(screen, paintedAt.x(), paintedAt.y()), kPainted);
        wnd.DestroyWindow();
    }
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<WndE2E>(argc, argv, "1024x768x24");
}

#include "wnd_e2e_test.moc"
