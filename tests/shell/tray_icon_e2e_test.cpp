// The game's tray icon on an X server of its own with a notification area (trayer, over
// XEmbed), driven with the real pointer: the icon shows its tip, a right-button release opens
// the menu at the pointer with its first item in bold, a double click delivers the show
// command, the menu over an open dialog leaves the keys with the dialog, and destroying the
// object takes the icon away.

#include "platform/shell/tray_icons.h"
#include "platform/wnd/dialog.h"
#include "platform/wnd/icon.h"
#include "platform/wnd/wnd_qt.h"
#include "recording_wnd.h"
#include "res/resource.h"
#include "shell/tray_icon.h"
#include "tests/support/x_desktop.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// trayer's panel: 64 × 32 pixels at the top left, so that a menu at the icon fits below and
// to the right of the pointer and is not moved to stay on the screen.
const QRect kNotificationArea(0, 0, 64, 32);

// The main window's part: the icon's callback message goes to the tray icon unchanged, and
// commands are recorded.
class OwnerWnd : public RecordingWnd {
public:
    CTrayIcon* tray = nullptr;

protected:
    LRESULT OnUserMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        RecordingWnd::OnUserMessage(message, wParam, lParam);
        return tray != nullptr ? tray->OnIconNotify(wParam, lParam) : 0;
    }
};

// What an open popup showed, read while it was open.
struct SeenMenu {
    QPoint topLeft;
    QPoint pointer;
    QString defaultText;
    bool defaultBold = false;
};

// Looks for an open popup every 20 ms, also inside the popup's own loop, and hands it to
// `onOpen` once.
class PopupWatcher {
public:
    std::function<void(QMenu&)> onOpen;
    std::optional<SeenMenu> seen;
    int opened = 0;

    PopupWatcher() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

private:
    void Look() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu == last_)
            return;
        last_ = menu;
        ++opened;
        QAction* bold = menu->defaultAction();
        seen = SeenMenu{menu->pos(), QCursor::pos(), bold ? bold->text() : QString(),
                        bold != nullptr && bold->font().bold()};
        if (onOpen)
            onOpen(*menu);
    }

    QTimer timer_;
    QMenu* last_ = nullptr;
};

// Clicks the popup's item `text` with the pointer.
bool ClickItem(QMenu& menu, const QString& text) {
    const QList<QAction*> actions = menu.actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](QAction* action) { return action->text() == text; });
    if (found == actions.end())
        return false;
    return Click(menu.mapToGlobal(menu.actionGeometry(*found).center()));
}

} // namespace

class TrayIconE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(window_.Create());
        QVERIFY(QTest::qWaitFor([] { return NotificationAreaAvailable() == TRUE; }, 10000));
        const HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(IDI_APP));
        QVERIFY(icon != nullptr);
        tray_ = std::make_unique<CTrayIcon>(IDR_TRAYMENU);
        window_.tray = tray_.get();
        tray_->SetCallbackWindow(&window_, WM_USER);
        QCOMPARE(tray_->UpdateIcon(icon, "Vellora"), TRUE);
    }

    void iconShowsWithItsTip() {
        QVERIFY(QTest::qWaitFor([] { return IsViewable(TrayIconWindow()); }, 10000));
        QVERIFY(QTest::qWaitFor([this] { return kNotificationArea.contains(IconRect()); }, 10000));
        // Qt may make the icon's window anew once the tray has answered, under a resting
        // pointer that then gets no hover: point again, a pixel aside, until the tip shows.
        int nudge = 0;
        QVERIFY(QTest::qWaitFor(
            [&] {
                return MovePointer(IconRect().center() + QPoint(nudge++ % 2, 0)) &&
                       QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000);
            },
            20000));
        QCOMPARE(QToolTip::text(), QStringLiteral("Vellora"));
    }

    void rightReleaseOpensTheMenuAtThePointer() {
        window_.received.clear();
        PopupWatcher watcher;
        const QPoint pointer = IconRect().center();
        QVERIFY(PointAtIcon());
        // A press alone opens nothing; a menu that opens on it is closed again at once.
        watcher.onOpen = [](QMenu& menu) { menu.close(); };
        QVERIFY(Xdotool({"mousedown", "3"}));
        const bool openedOnPress = QTest::qWaitFor([&] { return watcher.opened > 0; }, 1000);
        watcher.onOpen = [](QMenu& menu) { QVERIFY(ClickItem(menu, "隐藏窗体(H)")); };
        QVERIFY(Xdotool({"mouseup", "3"}));
        QVERIFY2(!openedOnPress, "the menu opened on the right-button press");

        QVERIFY(QTest::qWaitFor([&] { return watcher.opened > 0; }, 10000));
        QCOMPARE(watcher.seen->topLeft, pointer);
        QCOMPARE(watcher.seen->defaultText, QStringLiteral("显示窗体(&S)"));
        QVERIFY(watcher.seen->defaultBold);
        QVERIFY(QTest::qWaitFor([this] { return Got(ID_TRAY_HIDE); }, 10000));
        QCOMPARE(watcher.opened, 1);
    }

    void doubleClickDeliversTheShowCommand() {
        window_.received.clear();
        PopupWatcher watcher;
        watcher.onOpen = [](QMenu& menu) { menu.close(); };
        QVERIFY(PointAtIcon());
        QVERIFY(Xdotool({"click", "--repeat", "2", "--delay", "50", "1"}));
        QVERIFY(QTest::qWaitFor([this] { return Got(ID_TRAY_SHOW); }, 10000));
        QCOMPARE(watcher.opened, 0);
    }

    // The menu brings its owner to the front; while a dialog is open, that is the dialog,
    // which keeps the keys once the menu has closed: Esc ends the dialog.
    void menuOverAnOpenDialogLeavesTheKeysWithIt() {
        // Away from the notification area, so that the dialog centred over it leaves the icon free.
        WidgetOf(&window_)->move(400, 300);
        window_.ShowWindow(SW_SHOW);
        CDialog dialog(IDD_ABOUT, &window_);
        PopupWatcher watcher;
        watcher.onOpen = [](QMenu& menu) { menu.close(); };
        bool ended = false;
        QTimer::singleShot(0, [&] {
            ended = QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; },
                                    10000) &&
                    PointAtIcon() && Xdotool({"click", "3"}) &&
                    QTest::qWaitFor([&] { return watcher.opened == 1; }, 10000) &&
                    QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 10000) &&
                    Xdotool({"key", "Escape"}) &&
                    QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000);
            if (!ended)
                dialog.EndDialog(IDOK);
        });
        const INT_PTR result = dialog.DoModal();
        QVERIFY(ended);
        QCOMPARE(result, INT_PTR(IDCANCEL));
        window_.ShowWindow(SW_HIDE);
    }

    void destroyingTakesTheIconAway() {
        const WId shown = TrayIconWindow();
        window_.tray = nullptr;
        tray_.reset();
        QVERIFY(QTest::qWaitFor([shown] { return !IsViewable(shown); }, 10000));
        QCOMPARE(TrayIcons::Instance()->Find(&window_, IDR_TRAYMENU), nullptr);
    }

private:
    // Where the notification area shows the icon; not valid until it is embedded.
    QRect IconRect() {
        QSystemTrayIcon* icon = TrayIcons::Instance()->Find(&window_, IDR_TRAYMENU);
        return icon != nullptr ? icon->geometry() : QRect();
    }

    bool PointAtIcon() { return MovePointer(IconRect().center()); }

    bool Got(UINT command) const {
        const Received wanted{WM_COMMAND, command, 0};
        return std::find(window_.received.begin(), window_.received.end(), wanted) !=
               window_.received.end();
    }

    OwnerWnd window_;
    std::unique_ptr<CTrayIcon> tray_;
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<TrayIconE2E>(argc, argv, "800x600x24", "left");
}

#include "tray_icon_e2e_test.moc"
