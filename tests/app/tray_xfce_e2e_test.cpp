// The built game on an Xfce desktop: xfwm4 and an xfce4-panel whose only plugin is its
// notification area, which is a StatusNotifierWatcher and a host, so the game's icon is a D-Bus
// one that the panel draws at the panel's left end and whose menu the panel draws itself. The
// player's clicks on the icon and the menu go in through XTEST, the window is read with xprop
// and the board from screenshots; the panel is restarted while the game is hidden, last.

#include "game_process.h"
#include "game_screen.h"
#include "tests/support/file_text.h"
#include "tests/support/x_desktop.h"

#include <memory>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWait = 30000;
// How long a fault that shows at once is given to show.
constexpr int kQuiet = 2000;
// Where the panel draws the game's icon: the left end of a 30-pixel panel at the top.
const QRect kIconArea(0, 0, 30, 30);
const QPoint kIcon(12, 12);
// The height of one item of the panel's menus.
constexpr int kMenuItem = 27;

// One panel at the top of the screen with the notification area as its only plugin.
constexpr char kPanelChannel[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="30"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)";

QByteArray g_busAddress;

// The game's icon is an orange face; the panel around it is grey.
bool ShowsTheIcon() {
    const QImage shot = Screenshot().copy(kIconArea);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 190 && c.blue() < 100)
                return true;
        }
    return false;
}

} // namespace

class TrayXfceE2E : public QObject {
    Q_OBJECT

public:
    explicit TrayXfceE2E(XDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        QVERIFY(m_screen.HasSheet());
        const QString channels = m_scratch.filePath("config/xfce4/xfconf/xfce-perchannel-xml");
        QVERIFY(QDir().mkpath(channels));
        QVERIFY(WriteText(channels + "/xfce4-panel.xml", kPanelChannel));
        m_settings.setProcessEnvironment(DesktopEnvironment());
        StartChild(m_settings, "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd", {},
                   QProcess::SeparateChannels);
        QVERIFY(m_desktop.StartWindowManager({"xfwm4", "--replace"},
                                             DesktopEnvironment().toStringList(), kWait));
        QVERIFY(AwaitWindowManagerReady(kWait));
        StartPanel();
        StartGame();
        QTRY_VERIFY_WITH_TIMEOUT(ShowsTheIcon(), kWait);
    }

    void cleanupTestCase() {
        m_game.reset();
        StopChild(m_panel);
        m_desktop.StopWindowManager();
        StopChild(m_settings);
    }

    // A left click on the icon brings the hidden game back running; a double click on the
    // game's icon while it is on screen leaves it so.
    void aClickOnTheIconBringsTheHiddenGameBack() {
        QVERIFY(ShowsTheBoard());
        HideWithTheBossKey();
        QVERIFY2(WmState(m_screen.window()) != "Iconic", "hidden by minimising, not to the tray");
        QVERIFY(Click(kIcon));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
        QVERIFY(ShowsTheBoard());
        QVERIFY(Xdotool({"mousemove", "12", "12", "click", "--repeat", "2", "--delay", "80", "1"}));
        QTest::qWait(kQuiet);
        QVERIFY(IsViewable(m_screen.window()));
        QVERIFY2(ShowsTheBoard(), "a double click paused the game on screen");
    }

    // A right click opens the panel's menu of the game at the icon; its first item shows the
    // hidden game, its hide item hides it again.
    void theMenuOpensAtTheIconAndItsItemsWork() {
        HideWithTheBossKey();
        const QRect menu = OpenMenu();
        QVERIFY2(!menu.isNull() && (menu.topLeft() - kIcon).manhattanLength() < 80,
                 qPrintable(QString("the menu is at %1,%2").arg(menu.x()).arg(menu.y())));
        QVERIFY(Click(menu.topLeft() + QPoint(40, kMenuItem / 2 + 2)));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
        const QRect again = OpenMenu();
        QVERIFY(!again.isNull());
        QVERIFY(Click(again.topLeft() + QPoint(40, kMenuItem + kMenuItem / 2 + 2)));
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(m_screen.window()), kWait);
        QTest::qWait(kQuiet);
        QVERIFY2(WmState(m_screen.window()) != "Iconic", "the hide item minimised the game");
        QVERIFY(Click(kIcon));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
    }

    // The panel restarted while the game is hidden: the game comes back minimised and paused,
    // the icon comes back, and hiding goes to it again.
    void aRestartedPanelNeverStrandsTheHiddenGame() {
        HideWithTheBossKey();
        StopChild(m_panel);
        QTRY_COMPARE_WITH_TIMEOUT(WmState(m_screen.window()), QString("Iconic"), kWait);
        StartPanel();
        QTRY_VERIFY_WITH_TIMEOUT(ShowsTheIcon(), kWait);
        QVERIFY(Xdotool({"windowactivate", "--sync", m_screen.window()}));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
        QTest::qWait(kQuiet);
        QVERIFY2(ShowsThePausePicture(), "the game came back running");
        HideWithTheBossKey();
        QVERIFY2(WmState(m_screen.window()) != "Iconic", "no tray after the panel came back");
    }

private:
    QProcessEnvironment DesktopEnvironment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(g_busAddress));
        env.insert("HOME", m_scratch.path());
        env.insert("XDG_CONFIG_HOME", m_scratch.filePath("config"));
        env.insert("XDG_CACHE_HOME", m_scratch.filePath("cache"));
        env.insert("XDG_RUNTIME_DIR", m_scratch.path());
        env.insert("NO_AT_BRIDGE", "1");
        return env;
    }

    void StartPanel() {
        m_panel.setProcessEnvironment(DesktopEnvironment());
        StartChild(m_panel, "xfce4-panel", {}, QProcess::SeparateChannels);
    }

    void StartGame() {
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, [](QProcessEnvironment& env) {
            env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(g_busAddress));
        });
        QVERIFY(m_screen.AwaitWindow(kWait));
    }

    // The window manager may take a moment to mark an unmapped window minimised.
    void HideWithTheBossKey() {
        QVERIFY(Xdotool({"windowactivate", "--sync", m_screen.window(), "key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(
            !IsViewable(m_screen.window()) || WmState(m_screen.window()) == "Iconic", kWait);
        QTest::qWait(kQuiet);
    }

    // Right-clicks the icon and waits for the panel's popup, an override-redirect window at the
    // root; its place on the screen.
    QRect OpenMenu() {
        if (!Click(kIcon, 3))
            return {};
        QRect menu;
        return QTest::qWaitFor([&] { return !(menu = MenuAtTheIcon()).isNull(); }, kWait) ? menu
                                                                                          : QRect();
    }

    static QRect MenuAtTheIcon() {
        const QString tree = QString::fromUtf8(RunTool("xwininfo", {"-root", "-children"}));
        static const QRegularExpression child("^\\s+(0x[0-9a-f]+) ",
                                              QRegularExpression::MultilineOption);
        for (auto match = child.globalMatch(tree); match.hasNext();) {
            const QString id = match.next().captured(1);
            const QRect place = WindowRect(id);
            if (IsViewable(id) && IsOverrideRedirect(id) && place.top() >= 20 &&
                place.top() <= 60 && place.left() <= 40 && place.height() > 3 * kMenuItem)
                return place;
        }
        return {};
    }

    bool ShowsThePausePicture() {
        return QTest::qWaitFor([&] { return CountBalls(m_screen.Read()) == 0; }, kWait);
    }
    bool ShowsTheBoard() {
        return QTest::qWaitFor([&] { return CountBalls(m_screen.Read()) > 0; }, kWait);
    }

    XDesktop& m_desktop;
    GameScreen m_screen;
    QTemporaryDir m_scratch;
    QProcess m_settings;
    QProcess m_panel;
    std::unique_ptr<GameProcess> m_game;
};

int main(int argc, char** argv) {
    g_busAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    return ExecOnXDesktop<TrayXfceE2E>(argc, argv, "1024x768x24");
}

#include "tray_xfce_e2e_test.moc"
