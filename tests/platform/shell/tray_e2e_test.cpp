// On an X server of its own with a notification area (trayer, over XEmbed): the icon is
// embedded, and the pointer's clicks on it arrive as the callback message, on the release,
// also while a message box or dialog runs; the program's windows hear of the notification
// area's going and coming.

#include "platform/shell/shell.h"
#include "platform/shell/tray_clicks.h"
#include "platform/shell/tray_icons.h"
#include "platform/wnd/dialog.h"
#include "platform/wnd/icon.h"
#include "platform/wnd/msgbox.h"
#include "recording_wnd.h"
#include "tests/support/x_desktop.h"

#include <algorithm>
#include <csignal>
#include <cstring>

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

// Sees the X server's right-button presses before the layer takes them.
class PressSpy : public QAbstractNativeEventFilter {
public:
    int rightPresses = 0;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const std::optional<TrayButton> button = reader_.ButtonOf(message);
        if (button && button->press && button->number == 3)
            ++rightPresses;
        return false;
    }

private:
    TrayClicks reader_{nullptr};
};

} // namespace

class TrayE2E : public QObject {
    Q_OBJECT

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

        StartChild(trayer_, "trayer",
                   {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "64",
                    "--height", "32"});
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

    RecordingWnd window_;
    HICON__ icon_;
    QProcess trayer_; // the notification area started in place of the desktop's
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<TrayE2E>(argc, argv, "800x600x24", "right");
}

#include "tray_e2e_test.moc"
