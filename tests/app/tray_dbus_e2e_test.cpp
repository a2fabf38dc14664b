// The built game's tray icon over D-Bus, as a panel of today's desktops sees it: kded's
// StatusNotifierWatcher on a session bus of the test's own, and this program as the host that
// registers with it and calls what a panel calls (Activate, the menu's GetLayout and Event).
// The watcher comes after the game, dies while the game is hidden, comes back and dies again;
// the host goes while the watcher stays (a panel that crashed). The game runs under openbox on
// an X server of its own, its window read with xprop and its board from screenshots; keys go
// in through XTEST.

#include "game_process.h"
#include "game_screen.h"
#include "tests/support/x_desktop.h"

#include <memory>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWait = 30000;
// kded answers only once its start-up updates are done, which may take it half a minute.
constexpr int kWatcherStart = 90000;
// How long a fault that shows at once is given to show.
constexpr int kQuiet = 2000;

const QString kWatcher = "org.kde.StatusNotifierWatcher";
const QString kWatcherPath = "/StatusNotifierWatcher";
const QString kItem = "org.kde.StatusNotifierItem";
const QString kMenu = "com.canonical.dbusmenu";

QByteArray g_busAddress;

// One item of a DBusMenu layout: its id, label and children.
struct MenuEntry {
    int id = 0;
    QString label;
    QList<MenuEntry> children;
};

MenuEntry ReadEntry(const QDBusArgument& argument) {
    MenuEntry entry;
    QVariantMap properties;
    argument.beginStructure();
    argument >> entry.id >> properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        entry.children << ReadEntry(child.variant().value<QDBusArgument>());
    }
    argument.endArray();
    argument.endStructure();
    entry.label = properties.value("label").toString();
    return entry;
}

QStringList Labels(const MenuEntry& menu) {
    QStringList labels;
    for (const MenuEntry& child : menu.children)
        labels << child.label;
    return labels;
}

} // namespace

class TrayDBusE2E : public QObject {
    Q_OBJECT

public:
    explicit TrayDBusE2E(XDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        QVERIFY(m_screen.HasSheet());
        QVERIFY(m_bus.isConnected());
        QVERIFY(m_desktop.StartWindowManager({"openbox", "--sm-disable"}, {}, kWait));
        QVERIFY(AwaitWindowManagerReady(kWait));
        QVERIFY(WriteKdedSettings());
    }

    void cleanupTestCase() {
        StopChild(m_kded);
        m_desktop.StopWindowManager();
    }

    // Started before any notification area, the game gets its icon when the watcher and a
    // host come, with the menu handed over and the caption's name.
    void aWatcherThatComesAfterTheGameGetsTheIcon() {
        StartGame();
        QVERIFY(!HasGameItem());
        QVERIFY(StartWatcherAndHost());
        QTRY_VERIFY_WITH_TIMEOUT(HasGameItem(), kWait);
        const QDBusObjectPath menu = ItemProperty("Menu").value<QDBusObjectPath>();
        QVERIFY2(menu.path() != "/NO_DBUSMENU", qPrintable(menu.path()));
        m_menuPath = menu.path();
    }

    // A host's Activate shows the hidden game, running again, and does nothing to the game on
    // screen: a double click comes as several of them.
    void activateShowsAHiddenGameAndLeavesAShownOne() {
        QVERIFY(ShowsTheBoard());
        QVERIFY(Activate());
        QTest::qWait(kQuiet);
        QVERIFY(IsViewable(m_screen.window()));
        QVERIFY(ShowsTheBoard());
        HideWithTheBossKey();
        QVERIFY2(WmState(m_screen.window()) != "Iconic", "hidden by minimising, not to the tray");
        QVERIFY(Activate());
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
        QVERIFY(ShowsTheBoard());
        QVERIFY(Activate());
        QVERIFY(Activate());
        QTest::qWait(kQuiet);
        QVERIFY(IsViewable(m_screen.window()));
        QVERIFY2(ShowsTheBoard(), "a second Activate paused the game");
    }

    // The menu the host draws is the tray menu, with its access keys in DBusMenu's form; its
    // show item brings the hidden game back.
    void theMenuShowsTheHiddenGame() {
        const MenuEntry layout = Layout();
        QCOMPARE(Labels(layout),
                 QStringList({"显示窗体(_S)", "隐藏窗体(H)", "关于 . .(_A)", "", "退出(_Q)"}));
        HideWithTheBossKey();
        QVERIFY(Click(layout, "显示窗体(_S)"));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
        QVERIFY(ShowsTheBoard());
        QVERIFY(Click(layout, "隐藏窗体(H)"));
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(m_screen.window()), kWait);
        QVERIFY(Activate());
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
    }

    // A panel that crashes takes its host away while kded's watcher stays: the hidden game
    // comes back minimised, and stays paused when the player restores it.
    void aHostThatGoesWhileTheGameIsHiddenBringsItBackPaused() {
        HideWithTheBossKey();
        m_bus.unregisterService(m_hostName);
        QVERIFY(ComesBackMinimisedAndPaused());
        QVERIFY(RegisterHost());
    }

    // The watcher killed while the game is hidden, started again, and killed again: each time
    // the game comes back, and in between it has its icon with the new watcher.
    void aWatcherThatDiesComesBackAndDiesAgainNeverStrandsTheGame() {
        QTRY_VERIFY_WITH_TIMEOUT(HasGameItem(), kWait);
        HideWithTheBossKey();
        StopChild(m_kded);
        QVERIFY(ComesBackMinimisedAndPaused());
        QVERIFY(StartWatcherAndHost());
        QTRY_VERIFY_WITH_TIMEOUT(HasGameItem(), kWait);
        HideWithTheBossKey();
        QVERIFY2(WmState(m_screen.window()) != "Iconic", "no tray after the watcher came back");
        StopChild(m_kded);
        QVERIFY(ComesBackMinimisedAndPaused());
    }

    // The menu's items work while a dialog is open: About opens from the menu, and exit ends
    // the game with status 0 over it.
    void theMenuExitsTheGameOverAnOpenDialog() {
        QVERIFY(StartWatcherAndHost());
        QTRY_VERIFY_WITH_TIMEOUT(HasGameItem(), kWait);
        const MenuEntry layout = Layout();
        QVERIFY(Click(layout, "关于 . .(_A)"));
        QTRY_VERIFY_WITH_TIMEOUT(WindowsNamed("Vellora").size() > 1, kWait);
        QVERIFY(Click(layout, "退出(_Q)"));
        QProcess& game = m_game->process();
        QVERIFY(game.state() == QProcess::NotRunning || game.waitForFinished(kWait));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
    }

private:
    bool WriteKdedSettings() {
        QDir().mkpath(m_scratch.filePath("config"));
        QFile rc(m_scratch.filePath("config/kded5rc"));
        return rc.open(QIODevice::WriteOnly) &&
               rc.write("[General]\nCheckSycoca=false\nCheckUpdates=false\n") > 0;
    }

    void StartGame() {
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, [](QProcessEnvironment& env) {
            env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(g_busAddress));
        });
        QVERIFY(m_screen.AwaitWindow(kWait));
    }

    bool StartWatcherAndHost() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(g_busAddress));
        env.insert("HOME", m_scratch.path());
        env.insert("XDG_CONFIG_HOME", m_scratch.filePath("config"));
        env.insert("XDG_CACHE_HOME", m_scratch.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", m_scratch.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_kded.setProcessEnvironment(env);
        StartChild(m_kded, "kded5", {}, QProcess::SeparateChannels);
        if (!QTest::qWaitFor(
                [&] { return m_bus.interface()->isServiceRegistered("org.kde.kded5"); }, kWait))
            return false;
        QDBusMessage load =
            QDBusMessage::createMethodCall("org.kde.kded5", "/kded", "org.kde.kded5", "loadModule");
        load << QString("statusnotifierwatcher");
        const QDBusMessage loaded = m_bus.call(load, QDBus::Block, kWatcherStart);
        if (loaded.type() != QDBusMessage::ReplyMessage || !loaded.arguments().value(0).toBool()) {
            qWarning() << "kded did not load its watcher:" << loaded.errorMessage();
            return false;
        }
        return RegisterHost();
    }

    bool RegisterHost() {
        if (!m_bus.registerService(m_hostName))
            return false;
        QDBusMessage registration = QDBusMessage::createMethodCall(kWatcher, kWatcherPath, kWatcher,
                                                                   "RegisterStatusNotifierHost");
        registration << m_hostName;
        return m_bus.call(registration, QDBus::Block, kWait).type() == QDBusMessage::ReplyMessage;
    }

    // The bus name of the game's item among those the watcher holds; empty while none.
    QString GameItem() {
        QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherPath,
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << kWatcher << QString("RegisteredStatusNotifierItems");
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, kWait);
        const QStringList items =
            reply.arguments().value(0).value<QDBusVariant>().variant().toStringList();
        for (const QString& item : items) {
            const QString service = item.section('/', 0, 0);
            if (m_bus.interface()->servicePid(service).value() == m_game->process().processId())
                return service;
        }
        return {};
    }

    bool HasGameItem() { return !GameItem().isEmpty(); }

    QVariant ItemProperty(const QString& name) {
        QDBusMessage get = QDBusMessage::createMethodCall(GameItem(), "/StatusNotifierItem",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << kItem << name;
        return m_bus.call(get, QDBus::Block, kWait)
            .arguments()
            .value(0)
            .value<QDBusVariant>()
            .variant();
    }

    bool CallItem(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments) {
        QDBusMessage call = QDBusMessage::createMethodCall(GameItem(), path, interface, method);
        call.setArguments(arguments);
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, kWait);
        if (reply.type() != QDBusMessage::ReplyMessage)
            qWarning() << method << "failed:" << reply.errorMessage();
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    bool Activate() { return CallItem("/StatusNotifierItem", kItem, "Activate", {0, 0}); }

    MenuEntry Layout() {
        QDBusMessage call =
            QDBusMessage::createMethodCall(GameItem(), m_menuPath, kMenu, "GetLayout");
        call << 0 << -1 << QStringList();
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, kWait);
        if (reply.arguments().size() < 2)
            return {};
        return ReadEntry(reply.arguments().at(1).value<QDBusArgument>());
    }

    // Clicks the item labelled `label` as a host does when the player chooses it.
    bool Click(const MenuEntry& layout, const QString& label) {
        for (const MenuEntry& entry : layout.children)
            if (entry.label == label)
                return CallItem(m_menuPath, kMenu, "Event",
                                {entry.id, QString("clicked"),
                                 QVariant::fromValue(QDBusVariant(QVariant(0))), 0u});
        qWarning() << "no item" << label << "in" << Labels(layout);
        return false;
    }

    void HideWithTheBossKey() {
        QVERIFY(Xdotool({"windowactivate", "--sync", m_screen.window(), "key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(
            !IsViewable(m_screen.window()) || WmState(m_screen.window()) == "Iconic", kWait);
    }

    // The pause picture in place of the board, or the board.
    bool ShowsThePausePicture() {
        return QTest::qWaitFor([&] { return CountBalls(m_screen.Read()) == 0; }, kWait);
    }
    bool ShowsTheBoard() {
        return QTest::qWaitFor([&] { return CountBalls(m_screen.Read()) > 0; }, kWait);
    }

    // Back among the window manager's minimised windows, and paused after the player's restore.
    bool ComesBackMinimisedAndPaused() {
        const QString window = m_screen.window();
        if (!QTest::qWaitFor([&] { return WmState(window) == "Iconic"; }, kWait)) {
            qWarning() << "the game stayed hidden:" << WmState(window);
            return false;
        }
        if (!Xdotool({"windowactivate", "--sync", window}) ||
            !QTest::qWaitFor([&] { return IsViewable(window); }, kWait))
            return false;
        QTest::qWait(kQuiet);
        return ShowsThePausePicture();
    }

    XDesktop& m_desktop;
    GameScreen m_screen;
    QTemporaryDir m_scratch;
    QDBusConnection m_bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(g_busAddress), "tray-host");
    const QString m_hostName =
        QString("org.kde.StatusNotifierHost-%1").arg(QCoreApplication::applicationPid());
    QProcess m_kded;
    QString m_menuPath;
    std::unique_ptr<GameProcess> m_game;
};

int main(int argc, char** argv) {
    g_busAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    return ExecOnXDesktop<TrayDBusE2E>(argc, argv, "1024x768x24");
}

#include "tray_dbus_e2e_test.moc"
