// The built game on an X server of its own with a notification area (trayer), played as a
// player would: the board read from screenshots cell by cell against the ball sheet, a pair
// clicked away, the boss key hiding the window to the tray, the tray menu bringing it back, the
// keys staying with a dialog the tray's show unblocks, the notification area going away and
// coming back, and the exit chosen from the tray menu while the time-out box is open. The game
// records itself, Enter pressed before any ball is framed included, and orba-sim must take
// every line of the recording.

#include "game_process.h"
#include "game_screen.h"
#include "tests/support/x_desktop.h"

#include <csignal>

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWait = 20000;

} // namespace

class GameE2E : public QObject {
    Q_OBJECT

public:
    explicit GameE2E(XDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        QVERIFY(m_screen.HasSheet());
        QTRY_VERIFY_WITH_TIMEOUT(!WindowsNamed("panel").isEmpty(), kWait);
        m_panel = WindowRect(WindowsNamed("panel").first());
        QVERIFY(m_dir.isValid());
        m_record = m_dir.path() + "/game.txt";
        m_game = std::make_unique<GameProcess>(
            GAME_PROGRAM, GameProcess::EnvironmentEdit(), false,
            QStringList{"/bin/sh", "-c", "exec \"$1\" --record \"$0\"", m_record});
        QVERIFY(m_screen.AwaitWindow(kWait));
        QCOMPARE(m_screen.client().size(), QSize(774, 544));
    }

    // With the pointer off the board nothing is framed yet: Enter must not click.
    void enterBeforeAnyBallIsFramed() {
        QVERIFY(MovePointer({0, 0}));
        QVERIFY(Xdotool({"windowfocus", "--sync", m_screen.window()}));
        QVERIFY(Xdotool({"key", "Return"}));
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(m_screen.Read()), kCellCount, kWait);
    }

    void theBoardIsReadFromTheScreen() {
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(m_screen.Read()), kCellCount, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(WindowsInside(m_panel, "MyOrba").size(), 1, kWait);
    }

    void aClickedPairVanishes() {
        const auto [a, b] = JoinablePair(m_screen.Read());
        QVERIFY2(a >= 0, "the dealt board has no move");
        QVERIFY(m_screen.ClickCell(a));
        QVERIFY(m_screen.ClickCell(b));
        QTRY_VERIFY_WITH_TIMEOUT(m_screen.Read()[a] < 0 && m_screen.Read()[b] < 0, kWait);
        const Board after = m_screen.Read();
        QCOMPARE(CountBalls(after), kCellCount - 2);
    }

    void spaceHidesTheWindowAndTheIconStays() {
        QVERIFY(Xdotool({"key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(m_screen.window()), kWait);
        QCOMPARE(WindowsInside(m_panel, "MyOrba").size(), 1);
    }

    void theTrayMenuShowsTheWindowAgain() {
        QVERIFY(ChooseFromTrayMenu("s"));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(m_screen.Read()), kCellCount - 2, kWait);
    }

    // The About box opened from the tray while the window is hidden blocks the window that
    // the double click then shows: the keys stay with the box, and Esc closes it.
    void aboutOpenWhileHiddenKeepsTheKeysWhenTheTrayShowsTheWindow() {
        const QRect topBar(m_screen.client().topLeft(), QSize(774, 40));
        const QImage shown = Screenshot().copy(topBar);
        QVERIFY(Xdotool({"key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(m_screen.window()), kWait);
        QVERIFY(ChooseFromTrayMenu("a"));
        QTRY_COMPARE_WITH_TIMEOUT(WindowsNamed("Vellora").size(), 2, kWait);
        const QString about = OtherThan(WindowsNamed("Vellora"), m_screen.window());
        QVERIFY(Xdotool({"mousemove", QString::number(IconCentre().x()),
                         QString::number(IconCentre().y()), "click", "--repeat", "2", "--delay",
                         "60", "1"}));
        // Painted again (the box leaves the top bar free): the window has had its expose.
        QTRY_VERIFY_WITH_TIMEOUT(Screenshot().copy(topBar) == shown, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(FocusedWindow(), about, kWait);
        QVERIFY(Xdotool({"key", "Escape"}));
        QTRY_COMPARE_WITH_TIMEOUT(WindowsNamed("Vellora"), QStringList{m_screen.window()}, kWait);
    }

    // A bare X server shows a minimised window as it is: the window is back on screen.
    void theHiddenWindowComesBackWhenTheNotificationAreaGoes() {
        QVERIFY(Xdotool({"windowfocus", "--sync", m_screen.window()}));
        QVERIFY(Xdotool({"key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(m_screen.window()), kWait);
        const QString panel = WindowsNamed("panel").value(0);
        const qint64 trayer = QString::fromUtf8(RunTool("xprop", {"-id", panel, "_NET_WM_PID"}))
                                  .section('=', 1)
                                  .trimmed()
                                  .toLongLong();
        QVERIFY(trayer > 0);
        QCOMPARE(::kill(static_cast<pid_t>(trayer), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(WindowsNamed("panel").isEmpty(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
    }

    // A notification area that starts later takes the icon, and space hides to it again.
    void aNewNotificationAreaTakesTheIcon() {
        QVERIFY(m_desktop.StartNotificationArea("right"));
        QTRY_VERIFY_WITH_TIMEOUT(!WindowsNamed("panel").isEmpty(), kWait);
        m_panel = WindowRect(WindowsNamed("panel").first());
        QTRY_COMPARE_WITH_TIMEOUT(WindowsInside(m_panel, "MyOrba").size(), 1, kWait);
        QVERIFY(Xdotool({"windowfocus", "--sync", m_screen.window()}));
        QVERIFY(Xdotool({"key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(!IsViewable(m_screen.window()), kWait);
        QVERIFY(ChooseFromTrayMenu("s"));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
    }

    void exitFromTheTrayMenuWhileTheTimeOutBoxIsOpen() {
        // Each hint costs 400 of the 10000 units: 26 of them leave the clock below zero.
        const QPoint topBar = m_screen.client().topLeft() + QPoint(300, 100);
        QVERIFY(MovePointer(topBar));
        QVERIFY(Xdotool({"key", "--delay", "40", "--repeat", "26", "t"}));
        QTRY_VERIFY_WITH_TIMEOUT(WindowsNamed("Vellora").size() >= 2, kWait);
        QVERIFY(ChooseFromTrayMenu("q"));
        QProcess& game = m_game->process();
        QTRY_VERIFY_WITH_TIMEOUT(game.state() == QProcess::NotRunning, kWait);
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(WindowsInside(m_panel, "MyOrba").isEmpty(), kWait);
    }

    void orbaSimTakesEveryLineOfTheRecording() {
        QFile record(m_record);
        QVERIFY(record.open(QIODevice::ReadOnly));
        QProcess sim;
        StartChild(sim, SIM_PROGRAM, {}, QProcess::SeparateChannels);
        sim.write(record.readAll());
        sim.closeWriteChannel();
        QVERIFY(sim.waitForFinished(kWait));
        QCOMPARE(QString::fromUtf8(sim.readAllStandardError()), QString());
        QCOMPARE(sim.exitCode(), 0);
    }

    void cleanupTestCase() { m_game.reset(); }

private:
    // Opens the icon's menu with one right click and picks the item by its mnemonic once the
    // menu is on the screen.
    bool ChooseFromTrayMenu(const QString& mnemonic) {
        // Qt may make the icon's window anew once the tray has answered; wait for one icon.
        QStringList icons;
        if (!QTest::qWaitFor(
                [&] {
                    icons = WindowsInside(m_panel, "MyOrba");
                    return icons.size() == 1;
                },
                kWait))
            return false;
        const qint64 game = m_game->process().processId();
        return Click(WindowRect(icons.first()).center(), 3) &&
               QTest::qWaitFor([&] { return !PopupMenusOf(game).isEmpty(); }, kWait) &&
               Xdotool({"key", mnemonic});
    }

    // The centre of the game's one icon in the notification area; null while there is none.
    QPoint IconCentre() const {
        const QStringList icons = WindowsInside(m_panel, "MyOrba");
        return icons.size() == 1 ? WindowRect(icons.first()).center() : QPoint();
    }

    static QString OtherThan(const QStringList& windows, const QString& window) {
        for (const QString& other : windows)
            if (other != window)
                return other;
        return {};
    }

    XDesktop& m_desktop;
    QTemporaryDir m_dir;
    QString m_record;
    GameScreen m_screen;
    QRect m_panel;
    std::unique_ptr<GameProcess> m_game;
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<GameE2E>(argc, argv, "1024x768x24", "right");
}

#include "game_e2e_test.moc"
