// The main window's status line on an X server of its own with a session bus and the
// accessibility bus, where accessibility is on as it is for a screen reader: each announcement
// is sent to clients as an alert with its news. The notices are taken in this program, before
// they would go out on the bus.

#include "game_window.h"
#include "platform/wnd/wnd_qt.h"
#include "tests/support/x_desktop.h"

#include <QAccessible>
#include <QTemporaryDir>

namespace {

// The names of the objects that raised an alert since the last take, oldest first.
QStringList g_alerts;

void TakeNotice(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::Alert)
        g_alerts << (iface ? iface->text(QAccessible::Name) : QString());
}

QString Status(GameWindow& game) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(WidgetOf(&game.wnd));
    for (int k = 0; window && k < window->childCount(); ++k)
        if (QAccessibleInterface* child = window->child(k);
            child && child->role() == QAccessible::StatusBar)
            return child->text(QAccessible::Name);
    return {};
}

} // namespace

class OrbaWndAlertTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QTRY_VERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(&TakeNotice);
    }
    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void eachAnnouncementRaisesAnAlert() {
        GameWindow game;
        QVERIFY(game.exposed);
        g_alerts.clear();
        game.Key('T');
        const QString hint = Status(game);
        QVERIFY(hint.startsWith("提示 "));
        const auto [a, b] = FirstNeighbourPair(game.wnd);
        QVERIFY(a >= 0);
        game.Click(CellCentre(a));
        game.Click(CellCentre(b));
        QCOMPARE(g_alerts, (QStringList{hint, Status(game)}));
    }
};

// Starts a session bus and the accessibility bus's launcher on it, for this program's whole
// run; false when the launcher never took its name.
bool StartAccessibilityBus(QProcess& bus, QProcess& launcher) {
    StartChild(bus, "dbus-daemon", {"--session", "--nofork", "--print-address=1"},
               QProcess::SeparateChannels);
    while (!bus.canReadLine())
        if (!bus.waitForReadyRead(30000))
            return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.readLine().trimmed());
    StartChild(launcher, "/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
    const QStringList hasOwner{"--session",
                               "--print-reply",
                               "--dest=org.freedesktop.DBus",
                               "/org/freedesktop/DBus",
                               "org.freedesktop.DBus.NameHasOwner",
                               "string:org.a11y.Bus"};
    for (int asked = 0; asked < 300; ++asked) {
        if (RunTool("dbus-send", hasOwner).contains("boolean true"))
            return true;
        launcher.waitForFinished(100);
    }
    return false;
}

int main(int argc, char** argv) {
    // The accessibility bus's socket goes into a runtime directory of this run's own.
    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 1;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    XDesktop desktop;
    QProcess bus, launcher;
    if (!desktop.Start("1024x768x24") || !StartAccessibilityBus(bus, launcher))
        return 1;
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    int result = 1;
    {
        QApplication app(argc, argv);
        OrbaWndAlertTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    StopChild(launcher);
    StopChild(bus);
    return result;
}

#include "orba_wnd_alert_test.moc"
