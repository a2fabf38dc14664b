// The built game on desktops that lack something a player's machine may lack (a session bus,
// a sound server and sound device, a notification area, a display), with a display that goes
// away under it, with a configuration directory it cannot write, or with a store file turned to
// garbage under it. Each case starts the game afresh in its own home on an X server of its own
// and plays it by screenshots and xdotool.

#include "game_process.h"
#include "game_screen.h"
#include "tests/support/file_text.h"
#include "tests/support/x_desktop.h"

#include <csignal>
#include <memory>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

namespace {

constexpr int kWait = 30000;
// True when the store holds the table "Wu:300" with the time-out's score, 1000, kept above it
// under the name "Li".
bool KeptTheTypedName(const QByteArray& store) {
    const QList<QByteArray> lines = store.split('\n');
    return lines.contains("HeroName1=Li") && lines.contains("HeroPoint1=1000") &&
           lines.contains("HeroName2=Wu") && lines.contains("HeroPoint2=300");
}
// The leaderboard's client area.
const QSize kSortSize(241, 285);

} // namespace

class DegradedE2E : public QObject {
    Q_OBJECT

public:
    explicit DegradedE2E(XDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() { QVERIFY(m_screen.HasSheet()); }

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
        // The later cases run without a window manager, also when this one fails.
        const auto stop = qScopeGuard([this] { m_desktop.StopWindowManager(); });
        QVERIFY(m_desktop.StartWindowManager({"openbox", "--sm-disable"}, {}, kWait));
        StartGame({});
        QVERIFY(ShowsTheFullBoard());
        QVERIFY(Xdotool({"windowactivate", "--sync", m_screen.window(), "key", "space"}));
        QTRY_VERIFY_WITH_TIMEOUT(
            RunTool("xprop", {"-id", m_screen.window(), "WM_STATE"}).contains("Iconic"), kWait);
        QVERIFY(!IsViewable(m_screen.window()));
        QVERIFY(Xdotool({"windowactivate", m_screen.window()}));
        QTRY_VERIFY_WITH_TIMEOUT(IsViewable(m_screen.window()), kWait);
        // Restoring resumed the game: the board, not the pause picture, is on the screen.
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(m_screen.Read()), kCellCount, kWait);
        m_game.reset();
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

    // The X server goes away under the game, in each state a player may leave it in: the game
    // ends with status 1 and one line, and the store stays as it was, but for a name typed into
    // the name box, which is kept as if confirmed. The game runs on a server of its own, so
    // this test's own connection stays.
    void losingTheDisplayEndsTheGameInOneLine_data() {
        QTest::addColumn<QString>("state");
        for (const char* state : {"board", "about box", "time-out box", "name box", "typed name"})
            QTest::newRow(state) << QString(state);
    }
    void losingTheDisplayEndsTheGameInOneLine() {
        QFETCH(QString, state);
        const QByteArray testDisplay = qgetenv("DISPLAY");
        const auto restore = qScopeGuard([&] { qputenv("DISPLAY", testDisplay); });
        XDesktop doomed;
        QVERIFY(doomed.Start("1024x768x24"));
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, GameProcess::EnvironmentEdit{}, true);
        const QString store = m_game->configHome() + "/Orba_2004/MyOrba.conf";
        const QByteArray table = "[MyOrba]\nHeroName1=Wu\nHeroPoint1=300\n";
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        QVERIFY(WriteText(store, table));
        QVERIFY(m_screen.AwaitWindow(kWait));
        QVERIFY(BringUp(state));
        QProcess& game = m_game->process();
        game.readAllStandardError();
        doomed.KillServer();
        QVERIFY(game.waitForFinished(kWait));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 1);
        // Qt and the sound library may warn on their own lines as the connection goes; the
        // game's line comes once, last.
        const QString err = QString::fromUtf8(game.readAllStandardError());
        const QString last = err.section('\n', -2, -2);
        QVERIFY2(err.endsWith('\n') && last.startsWith("MyOrba: lost the display: ") &&
                     err.count("MyOrba:") == 1,
                 qPrintable(err));
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (state == "typed name") {
            const QByteArray kept = file.readAll();
            QVERIFY2(KeptTheTypedName(kept), kept.constData());
            return;
        }
        QCOMPARE(file.readAll(), table);
        QCOMPARE(QDir(QFileInfo(store).path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"MyOrba.conf"});
    }

    // A termination signal while the name box holds a typed name ends the game as its exit
    // command does, with the name kept as if confirmed.
    void aSignalKeepsATypedName_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void aSignalKeepsATypedName() {
        QFETCH(int, signal);
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, GameProcess::EnvironmentEdit{}, true);
        const QString store = m_game->configHome() + "/Orba_2004/MyOrba.conf";
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        QVERIFY(WriteText(store, "[MyOrba]\nHeroName1=Wu\nHeroPoint1=300\n"));
        QVERIFY(m_screen.AwaitWindow(kWait));
        QVERIFY(BringUp("typed name"));
        QProcess& game = m_game->process();
        // A game that ended already has the id 0, and a signal to 0 would go to the whole
        // process group, the test runner included.
        const auto pid = static_cast<pid_t>(game.processId());
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid, signal), 0);
        QVERIFY(game.waitForFinished(kWait));
        QCOMPARE(game.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.exitCode(), 0);
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        QVERIFY2(KeptTheTypedName(kept), kept.constData());
    }

    // A logout while the name box holds a typed name: the session manager is told never to
    // restart the game, the game asks the player nothing, so the logout goes on, and the name
    // is kept as if confirmed.
    void aLogoutKeepsATypedNameAndAsksForNoRestart() {
        QProcess manager;
        manager.start(SESSION_MANAGER_PROGRAM, QStringList{});
        QVERIFY(manager.waitForStarted(kWait));
        const auto stopManager = qScopeGuard([&] {
            manager.kill();
            manager.waitForFinished(kWait);
        });
        QByteArray said;
        const auto saidLine = [&](const QByteArray& line) {
            return QTest::qWaitFor(
                [&] {
                    said += manager.readAllStandardOutput();
                    return said.split('\n').contains(line) ||
                           (line.endsWith('=') && said.startsWith(line) && said.contains('\n'));
                },
                kWait);
        };
        QVERIFY(saidLine("SESSION_MANAGER="));
        const QString address = QString::fromUtf8(said.left(said.indexOf('\n')).mid(16));
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, [&](QProcessEnvironment& env) {
            env.insert("SESSION_MANAGER", address);
        });
        const QString store = m_game->configHome() + "/Orba_2004/MyOrba.conf";
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        QVERIFY(WriteText(store, "[MyOrba]\nHeroName1=Wu\nHeroPoint1=300\n"));
        QVERIFY(m_screen.AwaitWindow(kWait));
        QVERIFY2(saidLine("registered"), said.constData());
        QVERIFY(BringUp("typed name"));
        QCOMPARE(manager.write("logout\n"), qint64(7));
        QVERIFY2(saidLine("done"), said.constData());
        const QList<QByteArray> lines = said.split('\n');
        QVERIFY2(lines.contains("restart 3") && !lines.contains("interact"), said.constData());
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        QVERIFY2(KeptTheTypedName(kept), kept.constData());
    }

    // The table is read afresh for every view and under the lock for every save.
    void aStoreFileTurnedToGarbageShowsWhatCanBeRead() {
        StartGame({});
        const QString store = m_game->configHome() + "/Orba_2004/MyOrba.conf";
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        QVERIFY(ShowsTheFullBoard());
        const QByteArray readable = "[MyOrba]\nHeroName1=Wu\nHeroPoint1=3000\n";
        QByteArray garbage;
        for (int k = 0; k < 600; ++k)
            garbage += char((k * 37 + 11) % 256);
        QVERIFY(WriteText(store, garbage + "\n" + readable + garbage));
        const QImage fromGarbage = ViewOfTheTable();
        QVERIFY(!fromGarbage.isNull());
        QVERIFY(WriteText(store, readable));
        QCOMPARE(ViewOfTheTable(), fromGarbage);

        QVERIFY(WriteText(store, garbage + "\n" + readable + garbage));
        QVERIFY(ConfirmAnEntryAfterATimeOut("Li"));
        QByteArray saved;
        const bool stored = QTest::qWaitFor(
            [&] {
                QFile file(store);
                return file.open(QIODevice::ReadOnly) &&
                       (saved = file.readAll()).contains("HeroName2=Li");
            },
            kWait);
        QVERIFY2(stored, saved.toPercentEncoding(" =[]\n").constData());
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray& line : lines)
            QVERIFY2(line.isEmpty() || (line.startsWith('[') && line.endsWith(']')) ||
                         line.indexOf('=') > 0,
                     line.constData());
        QVERIFY(lines.contains("HeroName1=Wu") && lines.contains("HeroPoint1=3000"));
        QVERIFY(lines.contains("HeroPoint2=1000"));
    }

    // A configuration directory the game may read but not write: the confirmed entry is not
    // saved, one line on standard error names the file and the reason, the table stays as it
    // was and the game plays on.
    void anUnwritableConfigurationDirectoryKeepsTheTableAndPlaysOn() {
        // Root writes anywhere, so root's game runs without its override of file permissions.
        QStringList launcher;
        if (geteuid() == 0)
            launcher = {"setpriv", "--inh-caps=-dac_override,-dac_read_search",
                        "--bounding-set=-dac_override,-dac_read_search", "--"};
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, GameProcess::EnvironmentEdit{}, true,
                                               launcher);
        QVERIFY(m_screen.AwaitWindow(kWait));
        const QString directory = m_game->configHome() + "/Orba_2004";
        const QString store = directory + "/MyOrba.conf";
        const QByteArray table = "[MyOrba]\nHeroName1=Wu\nHeroPoint1=3000\n";
        QVERIFY(QDir().mkpath(directory));
        QVERIFY(WriteText(store, table));
        QVERIFY(QFile::setPermissions(directory, QFile::ReadOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther));
        // So that the game's home can be removed again by a test that is not root.
        const auto writable = qScopeGuard([&] {
            QFile::setPermissions(directory,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        // A shell started the same way cannot write there, or the test proves nothing.
        QStringList probe = launcher;
        probe << "sh"
              << "-c"
              << ": > \"$1/probe\""
              << "sh" << directory;
        QProcess shell;
        shell.start(probe.first(), probe.mid(1));
        QVERIFY(shell.waitForFinished(kWait));
        if (shell.exitCode() == 0)
            QSKIP("this machine lets the game write into a read-only directory");

        QVERIFY(ShowsTheFullBoard());
        QVERIFY(ConfirmAnEntryAfterATimeOut("Li", true));
        const QString line =
            "MyOrba: the high score was not saved: " + store + ".flock: Permission denied\n";
        QString err;
        const bool said = QTest::qWaitFor(
            [&] {
                err += QString::fromUtf8(m_game->process().readAllStandardError());
                return err.contains(line);
            },
            kWait);
        QVERIFY2(said, qPrintable(err));
        // Qt and the sound library may warn on their own lines; the game's line comes once.
        QCOMPARE(err.count("MyOrba:"), 1);
        // The player is told too, in a box over the entry; Enter closes both.
        const QString entry = OtherWindow(kSortSize);
        const QString box = OtherWindowThan(entry);
        QVERIFY(!entry.isEmpty() && !box.isEmpty());
        QVERIFY(PressOn(box, "Return"));
        QVERIFY(QTest::qWaitFor([&] { return !IsViewable(box) && !IsViewable(entry); }, kWait));
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), table);
        QCOMPARE(QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"MyOrba.conf"});
        // The time-out dealt a new first level, and it plays.
        QVERIFY(ShowsTheFullBoard());
        QVERIFY(APairVanishes());
        QCOMPARE(m_game->process().state(), QProcess::Running);
    }

    void cleanup() { m_game.reset(); }

private:
    // Starts the game with a `GameProcess` home and waits for its window.
    void StartGame(const GameProcess::EnvironmentEdit& edit) {
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, edit);
        QVERIFY(m_screen.AwaitWindow(kWait));
    }

    // The game's other viewable window: a message box or a dialog; empty while there is none.
    QString OtherWindow(const QSize& size = {}) {
        for (const QString& id : WindowsNamed("Vellora"))
            if (id != m_screen.window() && IsViewable(id) &&
                (size.isEmpty() || WindowRect(id).size() == size))
                return id;
        return {};
    }

    // Gives the window the keyboard focus first: the game may have taken it for another.
    bool PressOn(const QString& id, const QString& key) {
        return Xdotool({"windowfocus", id, "key", key});
    }

    // Runs the clock out with hints (each costs 400 of the level's 10000 units), closes the
    // time-out box, types `name` into the entry and clicks the confirm button; waits until the
    // entry has closed, or with `told` until a message box shows over it.
    bool ConfirmAnEntryAfterATimeOut(const QString& name, bool told = false) {
        const QPoint board = m_screen.client().topLeft() + CellCentreOnScreen(0);
        QStringList hints{"mousemove", QString::number(board.x()), QString::number(board.y())};
        for (int k = 0; k < 26; ++k)
            hints << "key"
                  << "t";
        if (!Xdotool(hints))
            return false;
        QString box;
        // The box gets its Enter under the pointer, as a player's key would reach it.
        if (!QTest::qWaitFor([&] { return !(box = OtherWindow()).isEmpty(); }, kWait))
            return false;
        const QPoint centre = WindowRect(box).center();
        if (!Xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "key",
                      "Return"}))
            return false;
        QString entry;
        if (!QTest::qWaitFor([&] { return !(entry = OtherWindow(kSortSize)).isEmpty(); }, kWait))
            return false;
        const QRect dialog = WindowRect(entry);
        if (!TypeTheName(entry, name) || !Click(dialog.topLeft() + QPoint(200, 265)))
            return false;
        if (told)
            return QTest::qWaitFor([&] { return !OtherWindowThan(entry).isEmpty(); }, kWait);
        return QTest::qWaitFor([&] { return !IsViewable(entry); }, kWait);
    }

    // The game's viewable window other than the main one and `other`; empty while there is none.
    QString OtherWindowThan(const QString& other) {
        for (const QString& id : WindowsNamed("Vellora"))
            if (id != m_screen.window() && id != other && IsViewable(id))
                return id;
        return {};
    }

    // Replaces the computer's name in the entry's box with `name`, and waits until the box
    // shows it: the entry's picture, read with xwd (so on any of the test's X servers), has
    // changed and holds still.
    bool TypeTheName(const QString& entry, const QString& name) {
        QImage before;
        const auto settled = [&](QImage& picture) {
            const QImage now = WindowPicture(entry);
            QTest::qWait(200);
            picture = WindowPicture(entry);
            return !picture.isNull() && picture == now &&
                   picture.pixel(picture.width() / 2, 10) != qRgb(0, 0, 0);
        };
        if (!QTest::qWaitFor([&] { return settled(before); }, kWait))
            return false;
        QImage typed;
        return PressOn(entry, "ctrl+a") && PressOn(entry, "BackSpace") &&
               Xdotool({"windowfocus", entry, "type", name}) &&
               QTest::qWaitFor([&] { return settled(typed) && typed != before; }, kWait);
    }

    // The screen's `rect` once the paint there is done: two screenshots a moment apart agree
    // and show more than the black of a window not yet painted; null when that never comes.
    QImage SettledShot(const QRect& rect) {
        QImage shot;
        const bool settled = QTest::qWaitFor(
            [&] {
                const QImage now = Screenshot().copy(rect);
                QTest::qWait(200);
                shot = Screenshot().copy(rect);
                return shot == now && shot.pixel(rect.width() / 2, 10) != qRgb(0, 0, 0);
            },
            kWait);
        return settled ? shot : QImage();
    }

    // Opens the view from the top bar's button and closes it again; the dialog as shown.
    QImage ViewOfTheTable() {
        // The pointer comes onto the button afresh, as a hover button wants it; a click that
        // comes while the last view is still going is clicked again.
        QString view;
        const bool opened = QTest::qWaitFor(
            [&] {
                return Xdotool({"mousemove", "0", "0"}) &&
                       Click(m_screen.client().topLeft() + QPoint(655, 20)) &&
                       QTest::qWaitFor([&] { return !(view = OtherWindow(kSortSize)).isEmpty(); },
                                       2000);
            },
            kWait);
        if (!opened)
            return {};
        const QRect rect = WindowRect(view);
        const QImage shot = SettledShot(rect);
        if (shot.isNull())
            return {};
        if (!PressOn(view, "Escape") || !QTest::qWaitFor([&] { return !IsViewable(view); }, kWait))
            return {};
        return shot;
    }

    // Leaves the game in `state` (see losingTheDisplayEndsTheGameInOneLine) and waits until the
    // server shows it; reads the server through xdotool and xwininfo alone.
    bool BringUp(const QString& state) {
        const QPoint client = m_screen.client().topLeft();
        if (state == "board")
            return true;
        if (state == "about box") {
            return Click(client + QPoint(730, 20)) &&
                   QTest::qWaitFor([&] { return !OtherWindow().isEmpty(); }, kWait);
        }
        const QPoint board = client + CellCentreOnScreen(0);
        QStringList hints{"mousemove", QString::number(board.x()), QString::number(board.y())};
        for (int k = 0; k < 26; ++k)
            hints << "key"
                  << "t";
        QString box;
        if (!Xdotool(hints) ||
            !QTest::qWaitFor([&] { return !(box = OtherWindow()).isEmpty(); }, kWait))
            return false;
        if (state == "time-out box")
            return true;
        const QPoint centre = WindowRect(box).center();
        QString entry;
        if (!Xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "key",
                      "Return"}) ||
            !QTest::qWaitFor([&] { return !(entry = OtherWindow(kSortSize)).isEmpty(); }, kWait))
            return false;
        return state == "name box" || TypeTheName(entry, "Li");
    }

    bool ShowsTheFullBoard() {
        return QTest::qWaitFor([&] { return CountBalls(m_screen.Read()) == kCellCount; }, kWait);
    }

    // Clicks a pair the rules join and waits until both cells are empty on the screen.
    bool APairVanishes() {
        const int before = CountBalls(m_screen.Read());
        const auto [a, b] = JoinablePair(m_screen.Read());
        if (a < 0 || !m_screen.ClickCell(a) || !m_screen.ClickCell(b))
            return false;
        return QTest::qWaitFor(
            [&] {
                const Board now = m_screen.Read();
                return now[a] < 0 && now[b] < 0 && CountBalls(now) == before - 2;
            },
            kWait);
    }

    XDesktop& m_desktop;
    GameScreen m_screen;
    QTemporaryDir m_scratch;
    std::unique_ptr<GameProcess> m_game;
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<DegradedE2E>(argc, argv, "1024x768x24");
}

#include "degraded_e2e_test.moc"
