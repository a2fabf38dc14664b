// On an X server of its own with a notification area (trayer, over XEmbed): the icon is
// embedded, and the pointer's clicks on it arrive as the callback message, on the release,
// also while a message box or dialog runs; the program's windows hear of the notification
// area's going and coming.

#include "platform/shell/shell.h"
#include "platform/shell/tray_clicks.h"
#include "platform/shell/tray_icons.h"
#include "platform/wnd/dialog.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/menu_qt.h"
#include "platform/wnd/msgbox.h"
#include "platform/wnd/wnd_qt.h"
#include "recording_wnd.h"
#include "tests/support/x_desktop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace {

constexpr UINT kTrayId = 143;
constexpr UINT kAboutTemplate = 700;

// Sees the X server's right-button events before the layer takes them.
class PressSpy : public QAbstractNativeEventFilter {
public:
    int rightPresses = 0;
    std::vector<TrayButton> right; // every form, in the order they came
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const std::optional<TrayButton> button = reader_.ButtonOf(message);
        if (button && button->number == 3) {
            right.push_back(*button);
            if (button->press)
                ++rightPresses;
        }
        return false;
    }

private:
    TrayClicks reader_{nullptr};
};

// A window manager that focuses a window on a click, as openbox, xfwm4 and KWin do: it grabs
// the right button on `window` synchronously, so the X server holds the pointer's own events
// of a click there until it lets them go on as if it had not grabbed.
class HoldingWindowManager {
public:
    explicit HoldingWindowManager(xcb_window_t window)
        : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_void_cookie_t grab = xcb_grab_button_checked(
            connection_, false, window, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_SYNC,
            XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_BUTTON_INDEX_3, XCB_MOD_MASK_ANY);
        xcb_generic_error_t* error = xcb_request_check(connection_, grab);
        grabbing_ = error == nullptr && xcb_connection_has_error(connection_) == 0;
        std::free(error);
    }
    ~HoldingWindowManager() { xcb_disconnect(connection_); }
    bool Grabbing() const { return grabbing_; }
    void LetGo() {
        xcb_allow_events(connection_, XCB_ALLOW_REPLAY_POINTER, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
    bool grabbing_ = false;
};

// Sees the X server's focus leaving `window`, as Qt reads it.
class FocusOutSpy : public QAbstractNativeEventFilter {
public:
    explicit FocusOutSpy(WId window) : window_(window) {}
    bool left = false;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7F) == XCB_FOCUS_OUT &&
            static_cast<const xcb_focus_out_event_t*>(message)->event == window_)
            left = true;
        return false;
    }

private:
    WId window_;
};

const char* const kTrayMenu = R"json({"id":143,"popups":[{"text":"托盘","items":[
    {"id":32776,"text":"显示窗体(&S)"},{"id":32777,"text":"隐藏窗体(H)"}]}]})json";

} // namespace

class TrayE2E : public QObject {
    Q_OBJECT

public:
    explicit TrayE2E(XDesktop& desktop) : desktop_(desktop) {}

private slots:
    void initTestCase() {
        QVERIFY(window_.Create());
        QPixmap square(22, 22);
        square.fill(Qt::red);
        icon_.icon = QIcon(square);
        QVERIFY(QTest::qWaitFor([] { return NotificationAreaAvailable() == TRUE; }, 10000));
    }

    void iconIsEmbedded() {
        NOTIFYICONDATAA data = Record();
        QCOMPARE(Shell_NotifyIcon(NIM_ADD, &data), TRUE);
        // Embedded, the icon sits inside the notification area: trayer's 64 × 32 panel at the
        // top right of the 800 × 600 screen.
        QVERIFY(QTest::qWaitFor([] { return IsViewable(TrayIconWindow()); }, 10000));
        QVERIFY(QTest::qWaitFor([this] { return QRect(800 - 64, 0, 64, 32).contains(IconRect()); },
                                10000));
    }

    void rightButtonActsOnTheRelease() {
        window_.received.clear();
        PressSpy spy;
        QCoreApplication::instance()->installNativeEventFilter(&spy);
        QVERIFY(ClickIcon({"mousedown", "3"}));
        QVERIFY(QTest::qWaitFor([&spy] { return spy.rightPresses > 0; }, 5000));
        // Whatever the press made the layer post is in the queue by now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window_.received.size(), std::size_t(0));
        QVERIFY(Xdotool({"mouseup", "3"}));
        QVERIFY(QTest::qWaitFor([this] { return Got(WM_RBUTTONUP); }, 5000));
        QCOMPARE(Count(WM_RBUTTONUP), 1);
        QCOMPARE(window_.received.size(), std::size_t(1));
    }

    void doubleClickArrivesOnce() {
        window_.received.clear();
        QVERIFY(ClickIcon({"click", "--repeat", "2", "--delay", "50", "1"}));
        QVERIFY(QTest::qWaitFor([this] { return Count(WM_LBUTTONUP) == 2; }, 5000));
        QCOMPARE(Count(WM_LBUTTONDBLCLK), 1);
        QVERIFY(!Got(WM_RBUTTONUP));
    }

    void rightClickArrivesWhileAModalRuns_data() {
        QTest::addColumn<bool>("dialog");
        QTest::newRow("message box") << false;
        QTest::newRow("dialog") << true;
    }
    void rightClickArrivesWhileAModalRuns() {
        QFETCH(bool, dialog);
        window_.received.clear();
        CDialog about(kAboutTemplate, &window_);
        bool arrivedDuringModal = false;
        QTimer::singleShot(0, [&] {
            arrivedDuringModal =
                QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; },
                                5000) &&
                ClickIcon({"click", "3"}) &&
                QTest::qWaitFor([this] { return Got(WM_RBUTTONUP); }, 5000);
            if (dialog)
                about.EndDialog(IDOK);
            else if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->accept();
        });
        if (dialog)
            about.DoModal();
        else
            ::MessageBox(&window_, "关于", "MyOrba", MB_ICONINFORMATION);
        QVERIFY(arrivedDuringModal);
        // And the icon goes on working once the modal has closed.
        window_.received.clear();
        QVERIFY(ClickIcon({"click", "3"}));
        QVERIFY(QTest::qWaitFor([this] { return Got(WM_RBUTTONUP); }, 5000));
    }

    // The click's own events that the window manager held back come, once it lets them go, to
    // the menu the click opened: the menu stays open with nothing chosen, and Esc closes it.
    void aMenuOutlivesTheClickTheWindowManagerHeldBack() {
        window_.received.clear();
        const QString panel = WindowsNamed("panel").value(0);
        QVERIFY(!panel.isEmpty());
        HoldingWindowManager windowManager(panel.toUInt());
        QVERIFY(windowManager.Grabbing());
        PressSpy spy;
        QCoreApplication::instance()->installNativeEventFilter(&spy);
        QVERIFY(ClickIcon({"click", "3"}));
        QVERIFY2(QTest::qWaitFor([this] { return Got(WM_RBUTTONUP); }, 5000),
                 "the device's events of the click did not come while the pointer's were held");
        const WId icon = TrayIconWindow();
        const auto heldFormsCame = [&] {
            return std::count_if(spy.right.begin(), spy.right.end(),
                                 [&](const TrayButton& b) { return b.window != icon; }) >= 2;
        };
        bool letGo = false;
        bool openAfterThem = false;
        int ticksSinceThem = 0;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            if (!QApplication::activePopupWidget())
                return;
            if (!letGo) {
                windowManager.LetGo();
                letGo = true;
            } else if (heldFormsCame() && ++ticksSinceThem == 2) {
                // Qt has handed them to the menu by the second pass of its loop after they came.
                openAfterThem = true;
                Xdotool({"key", "Escape"});
            }
        });
        watch.start();
        const HMENU menu = ParseMenu(kTrayMenu);
        QVERIFY(menu != nullptr);
        const HMENU popup = GetSubMenu(menu, 0);
        SetMenuDefaultItem(popup, 0, TRUE);
        POINT at;
        QVERIFY(GetCursorPos(&at));
        const BOOL chosen = TrackPopupMenu(popup, TPM_RETURNCMD, at.x, at.y, 0, &window_, nullptr);
        DestroyMenu(menu);
        QCoreApplication::instance()->removeNativeEventFilter(&spy);
        QVERIFY(letGo);
        QVERIFY2(heldFormsCame(), "the held-back events never came");
        QVERIFY2(openAfterThem, "the menu closed when the held-back events came");
        QCOMPARE(chosen, BOOL(0));
    }

    // Qt takes the loss of the focus for the application's deactivation, which closes every
    // popup, only 100 ms after a window lost it. A menu opened once that time is up but before
    // Qt got round to it (a busy program, just after hiding its window to the tray) stays open
    // until Esc.
    void aMenuOpenedJustAfterTheFocusedWindowHidStaysOpen() {
        RecordingWnd focused;
        QVERIFY(focused.Create());
        focused.ShowWindow(SW_SHOW);
        WidgetOf(&focused)->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(&focused)));
        QWindow* hidden = WidgetOf(&focused)->windowHandle();
        FocusOutSpy spy(hidden->winId());
        QCoreApplication::instance()->installNativeEventFilter(&spy);
        focused.ShowWindow(SW_HIDE);
        QVERIFY(QTest::qWaitFor([&] { return spy.left; }, 5000));
        QCoreApplication::instance()->removeNativeEventFilter(&spy);
        QCOMPARE(QGuiApplication::focusWindow(), hidden);
        // Busy past Qt's 100 ms, as a loaded machine keeps a program: its deactivation is due.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        bool openOnceQtLetGo = false;
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, [&] {
            if (QApplication::activePopupWidget() && QGuiApplication::focusWindow() != hidden &&
                !openOnceQtLetGo) {
                openOnceQtLetGo = true;
                Xdotool({"key", "Escape"});
            }
        });
        watch.start();
        const HMENU menu = ParseMenu(kTrayMenu);
        QVERIFY(menu != nullptr);
        const BOOL chosen =
            TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD, 300, 200, 0, &focused, nullptr);
        DestroyMenu(menu);
        QVERIFY2(openOnceQtLetGo, "the menu closed as Qt let the hidden window's focus go");
        QCOMPARE(chosen, BOOL(0));
    }

    // The windows hear of the notification area's going and of a new one, and the icon shows
    // in the new one.
    void windowsHearTheNotificationAreaGoAndCome() {
        window_.received.clear();
        const qint64 trayer =
            QString::fromUtf8(
                RunTool("xprop", {"-id", WindowsNamed("panel").value(0), "_NET_WM_PID"}))
                .section('=', 1)
                .trimmed()
                .toLongLong();
        QVERIFY(trayer > 0);
        QCOMPARE(::kill(static_cast<pid_t>(trayer), SIGTERM), 0);
        const Received removed{RegisterWindowMessage(kTaskbarRemoved), 0, 0};
        QVERIFY(QTest::qWaitFor([&] { return Has(removed); }, 10000));
        QCOMPARE(window_.received, std::vector<Received>{removed});
        QVERIFY(QTest::qWaitFor([] { return NotificationAreaAvailable() == FALSE; }, 10000));

        QVERIFY(desktop_.StartNotificationArea("right"));
        const Received created{RegisterWindowMessage(kTaskbarCreated), 0, 0};
        QVERIFY(QTest::qWaitFor([&] { return Has(created); }, 10000));
        QCOMPARE(window_.received, (std::vector<Received>{removed, created}));
        QVERIFY(QTest::qWaitFor([] { return IsViewable(TrayIconWindow()); }, 10000));
    }

    void removedIconLeavesTheNotificationArea() {
        const WId shown = TrayIconWindow();
        NOTIFYICONDATAA data = Record();
        QCOMPARE(Shell_NotifyIcon(NIM_DELETE, &data), TRUE);
        QVERIFY(QTest::qWaitFor([shown] { return !IsViewable(shown); }, 10000));
        QCOMPARE(TrayIcons::Instance()->Find(&window_, kTrayId), nullptr);
        QCOMPARE(Shell_NotifyIcon(NIM_DELETE, &data), FALSE);
    }

private:
    NOTIFYICONDATAA Record() {
        NOTIFYICONDATAA data;
        data.cbSize = 488;
        data.hWnd = &window_;
        data.uID = kTrayId;
        data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;
        data.uCallbackMessage = WM_USER;
        data.hIcon = &icon_;
        std::strcpy(data.szTip, "Vellora");
        return data;
    }

    // Where the notification area shows the icon; not valid until it is embedded.
    QRect IconRect() {
        QSystemTrayIcon* icon = TrayIcons::Instance()->Find(&window_, kTrayId);
        return icon != nullptr ? icon->geometry() : QRect();
    }

    bool ClickIcon(const QStringList& clicks) {
        const QPoint centre = IconRect().center();
        return Xdotool(
            QStringList{"mousemove", QString::number(centre.x()), QString::number(centre.y())} +
            clicks);
    }

    bool Has(const Received& message) const {
        return std::find(window_.received.begin(), window_.received.end(), message) !=
               window_.received.end();
    }

    bool Got(UINT mouseMessage) const { return Count(mouseMessage) > 0; }
    int Count(UINT mouseMessage) const {
        const Received wanted{WM_USER, kTrayId, static_cast<LPARAM>(mouseMessage)};
        return static_cast<int>(
            std::count(window_.received.begin(), window_.received.end(), wanted));
    }

    XDesktop& desktop_;
    RecordingWnd window_;
    HICON__ icon_;
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<TrayE2E>(argc, argv, "800x600x24", "right");
}

#include "tray_e2e_test.moc"
