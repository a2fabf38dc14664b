#pragma once
// A desktop of the end-to-end tests' own: an X server on a free display, helper programs that
// die with the test, the pointer and keys driven by xdotool, and what the server shows of the
// windows (names, places, map state, pictures).

#include <type_traits>

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtGui/qwindowdefs.h>

// A session bus address where none listens: Qt then falls back to XEmbed for tray icons.
inline constexpr char kNoSessionBus[] = "unix:path=/nonexistent/orba-no-bus";

// Starts `program`, to be ended by the kernel should this test die first; `channels` says
// where its output goes (the test's own output by default).
void StartChild(QProcess& process, const QString& program, const QStringList& args,
                QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels);
// Ends the child: politely first, then by force.
void StopChild(QProcess& process);

// Xvfb on a display number it picks itself, so tests can run side by side, and the programs
// that make it a desktop; the notification area stops before the server does, a window manager
// (and the session bus it may run in) with it.
class XDesktop {
public:
    ~XDesktop();
    // Starts the server with one screen of `screen` ("WxHxD") and points DISPLAY at it; false
    // when it did not come up.
    bool Start(const QString& screen);
    // Starts trayer as the notification area: a 64 × 32 panel at the top edge, on the `align`
    // ("left" or "right") side; false when it did not start. One started before is ended
    // first, so a test can bring the area back after it went away.
    bool StartNotificationArea(const QString& align);
    // Ends the notification area as a crash would end it.
    void StopNotificationArea();
    // Starts the window manager `command` with `environment` ("NAME=value") added to this
    // program's and waits up to `waitMs` until it has taken the screen; false when it exits or
    // never does.
    bool StartWindowManager(const QStringList& command, const QStringList& environment, int waitMs);
    // Ends the window manager, politely first, so that later cases run without one. Only for
    // a manager that is its own process: one inside a session bus's launcher would outlive it.
    void StopWindowManager();
    // What the window manager printed so far, both channels.
    QByteArray WindowManagerOutput();
    // Kills the X server as a crash would; its clients lose the display.
    void KillServer();

private:
    QProcess m_server;
    QProcess m_trayer;
    QProcess m_windowManager;
};

// Runs the Qt Test object `Test` on a desktop of its own with one screen of `screen` and, when
// `notificationArea` names a side, a notification area there: the QApplication is its client
// (xcb) and finds no session bus. A `Test` made from an XDesktop& is given the desktop, to
// start a window manager on it or bring a notification area back. qExec's result, or 1 when
// the desktop did not start. The desktop outlives the application, which takes its tray icons
// away as it goes.
template <class Test>
int ExecOnXDesktop(int argc, char** argv, const QString& screen,
                   const QString& notificationArea = {}) {
    XDesktop desktop;
    if (!desktop.Start(screen))
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
    QApplication app(argc, argv);
    if (!notificationArea.isEmpty() && !desktop.StartNotificationArea(notificationArea))
        return 1;
    if constexpr (std::is_constructible_v<Test, XDesktop&>) {
        Test test(desktop);
        return QTest::qExec(&test, argc, argv);
    } else {
        Test test;
        return QTest::qExec(&test, argc, argv);
    }
}

// Runs an X tool to its end; its standard output, empty when it failed.
QByteArray RunTool(const QString& program, const QStringList& args);
// Runs xdotool; true when it succeeded.
bool Xdotool(const QStringList& args);
// Moves the pointer to `at` on the screen; with Click, clicks `button` there too.
bool MovePointer(QPoint at);
bool Click(QPoint at, int button = 1);

// The top-level windows whose name is exactly `name`, as X window ids.
QStringList WindowsNamed(const QString& name);
// Where the server shows the window, in screen pixels; null when it does not exist.
QRect WindowRect(const QString& id);
// True when the server shows the window: it and all its ancestors are mapped.
bool IsViewable(const QString& id);
bool IsViewable(WId window);
// The one viewable window named `name` whose client area has that size; empty while there is
// none (the game's dialogs and boxes are all named like the game, and told apart by size).
QString ViewableWindowOfSize(const QString& name, QSize size);
// Waits up to `waitMs` until there is one; empty when none showed.
QString AwaitViewableWindowOfSize(const QString& name, QSize size, int waitMs);
// The viewable windows named `name` that lie inside `panel` (a notification area's icons).
QStringList WindowsInside(const QRect& panel, const QString& name);
// The X window of this program's tray icon: the widget Qt embeds into the notification area;
// 0 while there is none.
WId TrayIconWindow();

// A window's property as xprop prints its value: what follows "=" or ":" (a multi-line value
// keeps its lines); null when the window or the property does not exist.
QString WindowProperty(const QString& id, const QString& name);
// The atom names of an ATOM-list property such as _NET_WM_STATE; empty when unset.
QStringList AtomsOf(const QString& id, const QString& name);
// The numbers of a CARDINAL-list property; empty when unset.
QList<long> CardinalsOf(const QString& id, const QString& name);
// The ICCCM state the window manager gave the window ("Normal", "Iconic", "Withdrawn"); empty
// when it gave none.
QString WmState(const QString& id);
// The window that `id` is transient for (WM_TRANSIENT_FOR), as a decimal id; empty when none.
QString TransientFor(const QString& id);
// True when the window's WM_HINTS ask for the user's attention (the urgency bit).
bool IsUrgent(const QString& id);
// The first three fields of the window's _MOTIF_WM_HINTS, "flags, functions, decorations" as
// xprop prints them (e.g. "0x3, 0x24, 0x1a"); empty when unset.
QString MotifHints(const QString& id);
// The window manager's frame around the window (_NET_FRAME_EXTENTS); null margins when it
// reports none.
QMargins FrameExtents(const QString& id);
// The window with its frame, in screen pixels.
QRect OuterFrame(const QString& id);
// True when the window manager has taken the screen (_NET_SUPPORTING_WM_CHECK on the root).
bool HasWindowManager();
// Waits up to `waitMs` until a window manager manages newly mapped windows. A manager sets its
// check window before it is ready, and a window mapped in between may never be managed at all
// (openbox drops it under load): a probe window (xmessage) is mapped until one is managed.
bool AwaitWindowManagerReady(int waitMs);
// The windows the window manager manages (_NET_CLIENT_LIST), as decimal ids.
QStringList ManagedWindows();
// The window with the keyboard focus and the one the window manager calls active
// (_NET_ACTIVE_WINDOW), as decimal ids; empty when there is none.
QString FocusedWindow();
QString ActiveWindow();
// All windows of the process `pid` (by _NET_WM_PID), as decimal ids.
QStringList WindowsOfProcess(qint64 pid);
// True when the window is override-redirect: the window manager leaves it alone (menus,
// tooltips).
bool IsOverrideRedirect(const QString& id);
// The process's viewable override-redirect windows on the root window other than tooltips:
// its open popup menus.
QStringList PopupMenusOf(qint64 pid);

// The whole screen as the X server shows it now, read by this program's Qt connection.
QImage Screenshot();
// The picture in an xwd dump of a TrueColor window of 24 or 32 bits per pixel; null when the
// dump is not one.
QImage ImageFromXwd(const QByteArray& dump);
// The window's picture read with xwd, which needs no Qt connection; null when it cannot be read.
QImage WindowPicture(const QString& id);
