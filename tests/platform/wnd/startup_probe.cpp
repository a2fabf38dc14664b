// A program that starts as the game does. Without an argument its start-up fails once past
// the display check ("started"); with "exit" or "close" it shows a main window with a child
// button and ends it from a timer, by DestroyWindow or by the close box, and the application
// object deletes the window object after the Qt application has gone ("ended"); with "wait"
// the window stays until something from outside ends the program. Two more wait so, inside a
// call that blocks once the window shows: "open FIFO" in a blocking open of a FIFO without a
// writer ("blocked", then the call's result), "save" in a save of the profile while another
// process holds its lock ("saving", then the reason the save failed).

#include "platform/wnd/afx.h"
#include "platform/wnd/wnd_qt.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

#include <QWidget>

namespace {

const char* g_blockingArgument = "";

void Say(const std::string& line) {
    std::puts(line.c_str());
    std::fflush(stdout);
}

void OpenBlocking(const char* fifo) {
    Say("blocked");
    const int fd = ::open(fifo, O_RDONLY | O_CLOEXEC);
    Say(fd >= 0 ? std::string("opened") : std::string("open: ") + std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
}

void SaveWhileLocked() {
    Say("saving");
    ProfileFailure failure;
    AfxGetApp()->Profile().UpdateSection(
        "probe", [](ProfileEntries&) { return TRUE; }, &failure);
    Say(failure.text);
}

class ProbeWnd : public CWnd {
public:
    ProbeWnd(bool closeBox, bool wait, const char* mode)
        : m_closeBox(closeBox), m_wait(wait), m_mode(mode) {}

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        if (CWnd::OnCreate(cs) == -1)
            return -1;
        m_button.Create("开始游戏", WS_CHILD | WS_VISIBLE, RECT{10, 10, 80, 30}, this, 1);
        m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "宋体");
        if (!m_wait || std::strcmp(m_mode, "wait") != 0)
            SetTimer(2004, 100);
        return 0;
    }
    void OnTimer(UINT_PTR) override {
        if (m_wait) {
            KillTimer(2004);
            if (std::strcmp(m_mode, "open") == 0)
                OpenBlocking(g_blockingArgument);
            else
                SaveWhileLocked();
            return;
        }
        if (m_closeBox)
            WidgetOf(this)->close();
        else
            DestroyWindow();
    }

private:
    bool m_closeBox;
    bool m_wait;
    const char* m_mode;
    CButton m_button;
    CFont m_font;
};

class ProbeApp : public CWinApp {
public:
    const char* mode = "";

    ~ProbeApp() override { delete m_window; }

    BOOL InitInstance() override {
        std::puts("started");
        std::fflush(stdout);
        if (!*mode)
            return FALSE;
        const bool waits = std::strcmp(mode, "wait") == 0 || std::strcmp(mode, "open") == 0 ||
                           std::strcmp(mode, "save") == 0;
        m_window = new ProbeWnd(std::strcmp(mode, "close") == 0, waits, mode);
        WNDCLASS wc;
        wc.hIcon = LoadIcon(128);
        wc.lpszClassName = "ProbeWndClass";
        if (!AfxRegisterClass(&wc) ||
            !m_window->CreateEx(0, "ProbeWndClass", "Probe", WS_CAPTION | WS_SYSMENU, 0, 0, 200,
                                150, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = m_window;
        m_window->ShowWindow(SW_SHOWNORMAL);
        return TRUE;
    }
    int ExitInstance() override {
        std::puts("ended");
        return CWinApp::ExitInstance();
    }

private:
    ProbeWnd* m_window = nullptr;
};

ProbeApp theApp;

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1)
        theApp.mode = argv[1];
    if (argc > 2)
        g_blockingArgument = argv[2];
    return AfxWinMain(argc, argv);
}
