// The built game on desktops that lack something a player's machine may lack: a session bus,
// a sound server and sound device, a notification area, a display. Each case starts the game
// afresh in its own home on an X server of its own and plays it by screenshots and xdotool.

#include "platform/gdi/dib.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "screen_board.h"
#include "x_session.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

constexpr int kWait = 30000;

bool WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

class DegradedE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_sheet = ParseDib(LoadResourceBytes(ResourceKind::Bitmap, IDB_BALLS));
        QVERIFY(!m_sheet.isNull());
    }

    void withoutASessionBusTheGamePlays() {
        StartGame([](QProcessEnvironment& env) { env.remove("DBUS_SESSION_BUS_ADDRESS"); });
        QVERIFY(ShowsTheFullBoard());
        QVERIFY(APairVanishes());
    }

    // Every pair plays the match sound; with nowhere to play it the game goes on at once.
    void withoutSoundItIsSilentAndNeverHangs() {
        QVERIFY(WriteText(m_scratch.filePath("client.conf"), "autospawn = no\n"));
        QVERIFY(WriteText(m_scratch.filePath("asound.conf"), ""));
        StartGame([this](QProcessEnvironment& env) {
            env.insert("PULSE_SERVER", "unix:/nonexistent/orba-no-sound");
            env.insert("PULSE_CLIENTCONFIG", m_scratch.filePath("client.conf"));
            env.insert("ALSA_CONFIG_PATH", m_scratch.filePath("asound.conf"));
        });
        QVERIFY(ShowsTheFullBoard());
        for (int pair = 0; pair < 3; ++pair)
            QVERIFY(APairVanishes());
        QCOMPARE(m_game->process().state(), QProcess::Running);
    }

    void withoutANotificationAreaHidingMinimises() {
        QProcess windowManager;
        StartChild(windowManager, "openbox", {"--sm-disable"});
        QTRY_VERIFY_WITH_TIMEOUT(
            RunTool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"), kWait);
        StartGame({});
        QVERIFY(ShowsTheFullBoard());
        QVERIFY(Xdotool({"windowactivate", "--sync", m_window, "key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(RunTool("xprop", {"-id", m_window, "WM_STATE"}).contains("Iconic"),
                                 kWait);
        QVERIFY(!IsViewable(m_window));
        QVERIFY(Xdotool({"windowactivate", m_window}));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_window), kWait);
        // Restoring resumed the game: the board, not the pause picture, is on the screen.
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(Read()), kCellCount, kWait);
        m_game.reset();
        StopChild(windowManager);
    }

    void withoutADisplayItSaysSoInOneLineAndExits1_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("DISPLAY unset") << QString();
        QTest::newRow("no server on DISPLAY") << QString(":947");
    }
    void withoutADisplayItSaysSoInOneLineAndExits1() {
        QFETCH(QString, display);
        GameProcess game(
            GAME_PROGRAM,
            [&display](QProcessEnvironment& env) {
                env.remove("WAYLAND_DISPLAY");
                if (display.isEmpty())
                    env.remove("DISPLAY");
                else
                    env.insert("DISPLAY", display);
            },
            true);
        QVERIFY(game.process().waitForFinished(kWait));
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.process().exitCode(), 1);
        const QString err = QString::fromUtf8(game.process().readAllStandardError());
        QCOMPARE(err.count('\n'), 1);
        QVERIFY2(err.endsWith('\n') && err.size() > 1, qPrintable(err));
        QVERIFY(game.process().readAllStandardOutput().isEmpty());
    }

    void cleanup() { m_game.reset(); }

private:
    // Starts the game and waits for its window on the screen.
    void StartGame(const GameProcess::EnvironmentEdit& edit) {
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, edit);
        QTRY_VERIFY_WITH_TIMEOUT(!WindowsNamed("Vellora").isEmpty(), kWait);
        m_window = WindowsNamed("Vellora").first();
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_window), kWait);
        m_client = WindowRect(m_window);
    }

    Board Read() { return ReadBoard(Screenshot(), m_client.topLeft(), m_sheet); }

    bool ShowsTheFullBoard() {
        return QTest::qWaitFor([&] { return CountBalls(Read()) == kCellCount; }, kWait);
    }

    // Clicks a pair the rules join and waits until both cells are empty on the screen.
    bool APairVanishes() {
        const int before = CountBalls(Read());
        const auto [a, b] = JoinablePair(Read());
        if (a < 0 || !ClickCell(a) || !ClickCell(b))
            return false;
        return QTest::qWaitFor(
            [&] {
                const Board now = Read();
                return now[a] < 0 && now[b] < 0 && CountBalls(now) == before - 2;
            },
            kWait);
    }

    bool ClickCell(int cell) {
        const QPoint at = m_client.topLeft() + CellCentreOnScreen(cell);
        return Xdotool(
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    QImage m_sheet;
    QTemporaryDir m_scratch;
    std::unique_ptr<GameProcess> m_game;
    QString m_window;
    QRect m_client;
};

int main(int argc, char** argv) {
    XServer server;
    const QString display = server.Start("1024x768x24");
    if (display.isEmpty())
        return 1;
    qputenv("DISPLAY", display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orba-no-bus");
    QApplication app(argc, argv);
    DegradedE2E test;
    return QTest::qExec(&test, argc, argv);
}

#include "degraded_e2e_test.moc"
