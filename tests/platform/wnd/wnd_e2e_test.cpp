// On an X server of its own (Xvfb on a display it picks, so tests can run side by side): a
// window shows what its paint drew, and what a client DC draws is on the server while the
// program's only thread sleeps right after.

#include "platform/wnd/afx.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

extern char** environ;

namespace {

constexpr COLORREF kPainted = RGB(0, 0, 255);
constexpr COLORREF kDrawnAtOnce = RGB(255, 0, 0);

std::uint32_t BigEndian32(const QByteArray& bytes, qsizetype offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

int MaskShift(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The colour of screen pixel (x, y) in an xwd dump of a TrueColor screen of 24 or 32 bits per
// pixel, or 0xFFFFFFFF when the dump is not one.
COLORREF XwdPixel(const QByteArray& dump, int x, int y) {
    if (dump.size() < 100)
        return 0xFFFFFFFF;
    auto field = [&](int index) { return BigEndian32(dump, index * 4); };
    const std::uint32_t headerSize = field(0), byteOrder = field(7), bitsPerPixel = field(11);
    const std::uint32_t bytesPerLine = field(12), redMask = field(14), greenMask = field(15),
                        blueMask = field(16), colours = field(19);
    const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
    const qsizetype offset =
        headerSize + colours * 12 + qsizetype(y) * bytesPerLine + qsizetype(x) * bytesPerPixel;
    if ((bitsPerPixel != 24 && bitsPerPixel != 32) || offset + bytesPerPixel > dump.size())
        return 0xFFFFFFFF;
    std::uint32_t value = 0;
    for (int i = 0; i < bytesPerPixel; ++i) {
        const int index = byteOrder == 0 ? bytesPerPixel - 1 - i : i;
        value = (value << 8) | static_cast<std::uint8_t>(dump[offset + index]);
    }
    return RGB((value & redMask) >> MaskShift(redMask), (value & greenMask) >> MaskShift(greenMask),
               (value & blueMask) >> MaskShift(blueMask));
}

// Xvfb for as long as the object lives; DISPLAY names it once Start succeeded.
class XServer {
public:
    ~XServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        // -terminate: the server also ends when this program dies without stopping it.
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",    "0",
                              "1024x768x24", "-nolisten",  "tcp",      "-terminate", nullptr};
        const bool spawned =
            posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
        close(fds[1]);
        std::string display;
        char c = 0;
        while (spawned && read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        if (display.empty())
            return false;
        setenv("DISPLAY", (":" + display).c_str(), 1);
        return true;
    }

private:
    pid_t m_pid = 0;
};

class ProbeWnd : public CWnd {
public:
    QString dumpPath;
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
        const pid_t capture = StartCapture();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        int status = 0;
        if (capture > 0)
            waitpid(capture, &status, 0);
        result = Check(capture > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        DestroyWindow();
    }

private:
    pid_t StartCapture() const {
        const QByteArray path = dumpPath.toLocal8Bit();
        const char* argv[] = {"xwd", "-root", "-silent", "-out", path.constData(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "xwd", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return -1;
        return pid;
    }
    int Check(bool captured) {
        QFile file(dumpPath);
        if (!captured || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "xwd did not capture the screen\n");
            return 1;
        }
        const QByteArray dump = file.readAll();
        const QPoint origin = widget()->mapToGlobal(QPoint(0, 0));
        const COLORREF drawn = XwdPixel(dump, origin.x() + 30, origin.y() + 30);
        const COLORREF painted = XwdPixel(dump, origin.x() + 200, origin.y() + 150);
        std::printf("%lld bytes; client at (%d, %d): drawn %06x, painted %06x\n",
                    static_cast<long long>(dump.size()), origin.x(), origin.y(), unsigned(drawn),
                    unsigned(painted));
        return drawn == kDrawnAtOnce && painted == kPainted ? 0 : 1;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    XServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    WNDCLASS wc;
    wc.lpszClassName = "ProbeWnd";
    AfxRegisterClass(&wc);
    ProbeWnd wnd;
    wnd.dumpPath = dir.filePath(QStringLiteral("screen.xwd"));
    if (!wnd.CreateEx(0, "ProbeWnd", "Probe", WS_CAPTION | WS_SYSMENU, 100, 100, 306, 232, nullptr,
                      nullptr))
        return 1;
    wnd.ShowWindow(SW_SHOWNORMAL);
    // Time for the window to be mapped and painted before the client DC draws.
    wnd.SetTimer(1, 700);
    QObject::connect(wnd.widget(), &QObject::destroyed, &app, &QApplication::quit);
    app.exec();
    return wnd.result;
}
