// The built game under a window manager that players use (the one this program is built for,
// WINDOW_MANAGER), on an X server of its own with trayer as notification area: the tray icon's
// clicks, minimising and bringing the game back, system keys on a paused game, the window
// hints and places of the dialogs, the keys of the name box, a notification area that dies
// and an X server that dies under a typed name. Each case starts the game afresh in a home of its
// own, so that what one case leaves behind cannot decide the next; the window state is read with
// xprop, xwininfo and xdotool, the pictures with xwd, so this program is no client of the server it
// kills at the end.

#include "game_process.h"
#include "game_screen.h"
#include "platform/gdi/dib.h"
#include "platform/resources.h"
#include "res/resource.h"
#include "tests/support/file_text.h"
#include "tests/support/x_desktop.h"

#include <cstdlib>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// For what a step must bring, on a loaded machine.
constexpr int kWait = 20000;
// For what the game does at once when it is right: a wrong game fails after this.
constexpr int kSettle = 10000;
// How long a fault that shows at once is given to show.
constexpr int kQuiet = 2000;
constexpr int kRightClicks = 20;
const QSize kMainClient(774, 544);
const QSize kSortClient(241, 285);
// Where the top bar's buttons are in the main window's client area.
const QPoint kPauseButton(510, 20);
const QPoint kRankButton(655, 20);
const QPoint kAboutButton(730, 20);
// The entry's confirm button in its client area.
const QPoint kSortOk(200, 265);
const QRect kClockBar(207, 44, 362, 11);
// A table the new scores of the time-outs rank below.
const QByteArray kStoredTable = "[MyOrba]\nHeroName1=Wu\nHeroPoint1=3000\n";

struct WindowManager {
    QString name;
    QString package;
    QString program;
    QStringList command;
    QStringList environment;
};

// The window managers by the names the build gives them; `scratch` holds their settings.
QList<WindowManager> WindowManagers(const QString& scratch) {
    return {
        {"openbox", "openbox", "openbox", {"openbox", "--sm-disable"}, {}},
        // xfwm4 reads its settings from xfconfd, which the session bus starts.
        {"xfwm4",
         "xfwm4",
         "xfwm4",
         {"dbus-run-session", "--", "xfwm4", "--replace"},
         {"NO_AT_BRIDGE=1"}},
        {"kwin",
         "kwin-x11",
         "kwin_x11",
         {"dbus-run-session", "--", "kwin_x11", "--replace"},
         {"KWIN_COMPOSE=N", "QT_QPA_PLATFORM=xcb"}},
        {"mutter",
         "mutter",
         "mutter",
         {"dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"},
         {"NO_AT_BRIDGE=1"}},
        // Its own taskbar would take the notification area from trayer; the taskbar stays, and
        // shows minimised windows.
        {"icewm", "icewm", "icewm", {"icewm", "--config=" + scratch + "/icewm-preferences"}, {}},
    };
}

QString Hex(const QString& id) {
    return id.isEmpty() ? "none" : "0x" + QString::number(id.toULongLong(), 16);
}

// What the server and the window manager say of the window, for failure messages.
QString DescribeWindow(const QString& id) {
    return QString("%1 is %2, WM_STATE %3, _NET_WM_STATE [%4]")
        .arg(Hex(id), IsViewable(id) ? "viewable" : "not viewable",
             WmState(id).isEmpty() ? "unset" : WmState(id), AtomsOf(id, "_NET_WM_STATE").join(' '));
}

QString DescribeRect(const QRect& r) {
    return QString("%1×%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QString FrameText(const QString& id) {
    const QMargins f = FrameExtents(id);
    return QString("left %1 right %2 top %3 bottom %4")
        .arg(f.left())
        .arg(f.right())
        .arg(f.top())
        .arg(f.bottom());
}

// Twice the distance between the centres along one axis, so that odd sizes stay exact.
int DoubledGap(int start, int size, int ownerStart, int ownerSize) {
    return (2 * start + size) - (2 * ownerStart + ownerSize);
}

// Why the dialog's outer frame is not centred over the owner's within 2 pixels; empty when it is.
QString CentringFault(const QString& dialog, const QString& owner) {
    const QRect d = OuterFrame(dialog), o = OuterFrame(owner);
    const int dx = DoubledGap(d.x(), d.width(), o.x(), o.width());
    const int dy = DoubledGap(d.y(), d.height(), o.y(), o.height());
    if (std::abs(dx) <= 4 && std::abs(dy) <= 4)
        return {};
    return QString("its outer frame %1 has its centre %2 px right and %3 px below the game's "
                   "outer frame %4 (frames %5 and %6)")
        .arg(DescribeRect(d))
        .arg(dx / 2.0)
        .arg(dy / 2.0)
        .arg(DescribeRect(o), FrameText(dialog), FrameText(owner));
}

} // namespace

class DesktopsE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_scratch.isValid());
        QVERIFY(WriteText(m_scratch.filePath("icewm-preferences"), "TaskBarEnableSystemTray=0\n"));
        const WindowManager* wm = nullptr;
        const QList<WindowManager> all = WindowManagers(m_scratch.path());
        for (const WindowManager& candidate : all)
            if (candidate.name == WINDOW_MANAGER)
                wm = &candidate;
        QVERIFY2(wm, "no such window manager in the table: " WINDOW_MANAGER);
        if (QStandardPaths::findExecutable(wm->program).isEmpty())
            QSKIP(qPrintable(
                QString("%1 is not installed (Debian package %2)").arg(wm->program, wm->package)));
        if (QStandardPaths::findExecutable(wm->command.first()).isEmpty())
            QSKIP(qPrintable(wm->command.first() + " is not installed, and " + wm->name +
                             " runs inside it"));
        QVERIFY2(!m_pause.isNull(), "the game's resources hold no pause picture");
        QVERIFY2(m_desktop.Start("1024x768x24"), "Xvfb did not start");
        if (!m_desktop.StartWindowManager(wm->command, wm->environment, kWait)) {
            const QByteArray said = m_desktop.WindowManagerOutput().trimmed();
            QSKIP(qPrintable(wm->name + " did not take the screen; its last words: " +
                             QString::fromUtf8(said.split('\n').last())));
        }
        QVERIFY(StartNotificationArea());
    }

    // A game that did not come up once fails the later cases at once instead of after the
    // same waits.
    void init() {
        QVERIFY2(m_gameComesUp, "the game did not come up on this desktop in an earlier case");
        m_gameComesUp = false;
        m_game = std::make_unique<GameProcess>(GAME_PROGRAM, GameProcess::EnvironmentEdit{}, true);
        QVERIFY2(m_screen.AwaitWindow(kWait), "the game's window did not show");
        QTRY_COMPARE_WITH_TIMEOUT(WmState(Main()), QString("Normal"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!TrayIcon().isEmpty(), kWait);
        m_gameComesUp = true;
    }

    void cleanup() {
        if (m_game && QTest::currentTestFailed()) {
            const QByteArray said = m_game->process().readAllStandardError().trimmed();
            if (!said.isEmpty())
                qInfo("the game said: %s", said.constData());
        }
        m_game.reset();
    }

    // Each click gets one menu, and Esc closes it with nothing left over.
    void oneRightClickOnTheIconOpensOneMenu() {
        for (int click = 1; click <= kRightClicks; ++click) {
            const QString at = QString("right click %1 of %2").arg(click).arg(kRightClicks);
            QVERIFY2(!TrayIcon().isEmpty(), qPrintable("before " + at + " the icon is gone"));
            // A menu from the last click's second copy may come late.
            QVERIFY2(
                Menus().isEmpty(),
                qPrintable(QString("before %1, %2 menu(s) are open").arg(at).arg(Menus().size())));
            QVERIFY(Click(WindowRect(TrayIcon()).center(), 3));
            QVERIFY2(QTest::qWaitFor([&] { return !Menus().isEmpty(); }, kWait),
                     qPrintable(at + " opened no menu"));
            // A second menu from a click taken twice follows within a few events.
            qsizetype open = 0;
            [[maybe_unused]] const bool twice = QTest::qWaitFor(
                [&] {
                    open = Menus().size();
                    return open > 1;
                },
                300);
            QVERIFY2(open == 1, qPrintable(QString("%1 opened %2 menus").arg(at).arg(open)));
            QVERIFY(Xdotool({"key", "Escape"}));
            QVERIFY2(
                QTest::qWaitFor([&] { return Menus().isEmpty(); }, kSettle),
                qPrintable(
                    QString("after %1, Esc left %2 menu(s) open").arg(at).arg(Menus().size())));
        }
    }

    void aSingleLeftClickOnTheIconLeavesAHiddenGameHidden() {
        QVERIFY2(HideToTray(),
                 qPrintable("space did not hide the game: " + DescribeWindow(Main())));
        QVERIFY(Click(WindowRect(TrayIcon()).center(), 1));
        const bool shown = QTest::qWaitFor([&] { return IsViewable(Main()); }, kQuiet);
        QVERIFY2(!shown, qPrintable("one left click on the icon showed the hidden game: " +
                                    DescribeWindow(Main())));
    }

    void aDoubleClickOnTheIconBringsBackAGameTheWindowManagerMinimised() {
        QVERIFY(Xdotool({"windowminimize", Main()}));
        QVERIFY2(
            QTest::qWaitFor([&] { return WmState(Main()) == "Iconic"; }, kWait),
            qPrintable("the window manager did not minimise the game: " + DescribeWindow(Main())));
        const QPoint icon = WindowRect(TrayIcon()).center();
        QVERIFY(Xdotool({"mousemove", QString::number(icon.x()), QString::number(icon.y()), "click",
                         "--repeat", "2", "--delay", "80", "1"}));
        const bool back = QTest::qWaitFor(
            [&] {
                return IsViewable(Main()) && WmState(Main()) == "Normal" &&
                       !AtomsOf(Main(), "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN") &&
                       FocusedWindow() == Main();
            },
            kSettle);
        QVERIFY2(back, qPrintable(QString("after the double click %1; the focus is on %2, the "
                                          "active window %3")
                                      .arg(DescribeWindow(Main()), Hex(FocusedWindow()),
                                           Hex(ActiveWindow()))));
    }

    void aPausedGameStaysPausedThroughSystemKeys_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Alt") << "alt";
        QTest::newRow("Alt+Tab") << "alt+Tab";
        QTest::newRow("F10") << "F10";
        QTest::newRow("Alt+T") << "alt+t";
    }
    void aPausedGameStaysPausedThroughSystemKeys() {
        QFETCH(QString, keys);
        QVERIFY(ClickInMain(kPauseButton));
        QImage picture;
        QVERIFY2(QTest::qWaitFor([&] { return PauseShown(picture = MainPicture()); }, kWait),
                 "the pause button did not show the pause picture");
        const QImage clock = picture.copy(kClockBar);
        QVERIFY(Xdotool({"windowactivate", "--sync", Main(), "key", keys}));
        // A resumed game draws its board over the picture at once; a hint takes 400 units off
        // the clock bar, and a running clock takes its ticks. A picture the server could not
        // give this time says nothing.
        const bool changed = QTest::qWaitFor(
            [&] {
                picture = MainPicture();
                return !picture.isNull() &&
                       (!PauseShown(picture) || picture.copy(kClockBar) != clock);
            },
            kQuiet);
        QVERIFY2(!changed,
                 qPrintable(QString(QTest::currentDataTag()) +
                            (PauseShown(picture) ? " changed the clock bar of the paused game"
                                                 : " took the pause picture away: the "
                                                   "game resumed")));
    }

    void theDialogsCannotBeMaximisedOrLostAndSitCentredOverTheGame_data() {
        QTest::addColumn<QPoint>("button");
        QTest::newRow("About") << kAboutButton;
        QTest::newRow("leaderboard") << kRankButton;
    }
    void theDialogsCannotBeMaximisedOrLostAndSitCentredOverTheGame() {
        QFETCH(QPoint, button);
        QVERIFY(ClickInMain(button));
        QString dialog;
        QVERIFY2(QTest::qWaitFor([&] { return !(dialog = Dialog()).isEmpty(); }, kWait),
                 "the button opened no dialog");
        QTRY_COMPARE_WITH_TIMEOUT(WmState(dialog), QString("Normal"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!WindowProperty(dialog, "_NET_WM_ALLOWED_ACTIONS").isNull(),
                                 kWait);
        QString faults;
        const bool right = QTest::qWaitFor(
            [&] {
                faults = DialogFaults(dialog);
                return faults.isEmpty();
            },
            kSettle);
        QVERIFY2(right, qPrintable(faults));
        // Some window managers offer minimise to every dialog whatever its hints, and minimise
        // the game with it: both must come back at once, or the player is locked out.
        if (!AtomsOf(dialog, "_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION_MINIMIZE"))
            return;
        QVERIFY(Xdotool({"windowminimize", dialog}));
        const bool back = QTest::qWaitFor(
            [&] { return WmState(dialog) == "Normal" && WmState(Main()) == "Normal"; }, kSettle);
        QVERIFY2(back, qPrintable(QString("minimised, the dialog is %1 and the game %2")
                                      .arg(WmState(dialog), WmState(Main()))));
    }

    // No maximise is offered. Some window managers offer full-screen to every window whatever
    // its hints: asked for it, the game keeps its own size and place.
    void theMainWindowOffersNoMaximiseAndStaysItsSize() {
        QTRY_VERIFY_WITH_TIMEOUT(!WindowProperty(Main(), "_NET_WM_ALLOWED_ACTIONS").isNull(),
                                 kWait);
        const QStringList actions = AtomsOf(Main(), "_NET_WM_ALLOWED_ACTIONS");
        QStringList wrong;
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            if (actions.contains(action))
                wrong << action;
        QVERIFY2(wrong.isEmpty(), qPrintable("the main window offers " + wrong.join(", ")));
        QVERIFY2(actions.contains("_NET_WM_ACTION_MINIMIZE"),
                 qPrintable("the main window cannot be minimised: " + actions.join(", ")));
        if (!actions.contains("_NET_WM_ACTION_FULLSCREEN"))
            return;
        const QRect before = WindowRect(Main());
        QCOMPARE(QProcess::execute("wmctrl", {"-i", "-r", Main(), "-b", "add,fullscreen"}), 0);
        const bool kept = QTest::qWaitFor(
            [&] {
                return !AtomsOf(Main(), "_NET_WM_STATE").contains("_NET_WM_STATE_FULLSCREEN") &&
                       WindowRect(Main()) == before;
            },
            kSettle);
        const auto text = [](const QRect& r) {
            return QString("%1×%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
        };
        QVERIFY2(kept, qPrintable(QString("asked for full screen, the game went from %1 to %2, "
                                          "_NET_WM_STATE [%3]")
                                      .arg(text(before), text(WindowRect(Main())),
                                           AtomsOf(Main(), "_NET_WM_STATE").join(", "))));
    }

    void aKeyConfirmsATypedNameInTheNameBox_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("name");
        QTest::newRow("Enter") << QStringList{"Return"} << "Ann Wu";
        QTest::newRow("Tab then space") << QStringList{"Tab", "space"} << "Bo Li";
    }
    void aKeyConfirmsATypedNameInTheNameBox() {
        QFETCH(QStringList, keys);
        QFETCH(QString, name);
        QVERIFY(WriteStore(kStoredTable));
        QString entry;
        QVERIFY(OpenNameBoxAndType(name, &entry));
        QVERIFY(Xdotool(QStringList{"windowfocus", entry, "key"} + keys));
        const bool closed = QTest::qWaitFor([&] { return !IsViewable(entry); }, kSettle);
        const QString how = QTest::currentDataTag();
        QVERIFY2(closed, qPrintable(how + " left the name box open"));
        const QRegularExpression saved("\nHeroName\\d+=" + name + "\n");
        const bool stored =
            QTest::qWaitFor([&] { return saved.match(FileText(Store())).hasMatch(); }, kSettle);
        QVERIFY2(stored, qPrintable(how + " closed the name box without saving " + name +
                                    "; the store holds: " +
                                    QString::fromUtf8(FileText(Store())).replace('\n', ' ')));
    }

    // Reachable: the window shows, or the window manager keeps it minimised among its windows
    // (a taskbar or window list can bring it back).
    void whenTheNotificationAreaDiesAHiddenGameBecomesReachable() {
        QVERIFY2(HideToTray(),
                 qPrintable("space did not hide the game: " + DescribeWindow(Main())));
        m_desktop.StopNotificationArea();
        const bool reachable = QTest::qWaitFor(
            [&] {
                return IsViewable(Main()) ||
                       (WmState(Main()) == "Iconic" && ManagedWindows().contains(Main()) &&
                        !AtomsOf(Main(), "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"));
            },
            kSettle);
        const bool managed = ManagedWindows().contains(Main());
        QVERIFY(StartNotificationArea());
        QVERIFY2(reachable,
                 qPrintable("with the notification area gone " + DescribeWindow(Main()) +
                            (managed ? ", managed" : ", not managed") + " by the window manager"));
    }

    // The server goes last: this ends the desktop. The name typed into the box is kept as if
    // it had been confirmed.
    void whenTheXServerDiesUnderTheNameBoxTheGameExitsWith1AndKeepsTheName() {
        QVERIFY(WriteStore(kStoredTable));
        QString entry;
        QVERIFY(OpenNameBoxAndType("Cy Ma", &entry));
        // The whole name has reached the box once its picture holds still.
        QVERIFY(!SettledPicture(entry).isNull());
        QProcess& game = m_game->process();
        game.readAllStandardError();
        m_desktop.KillServer();
        QVERIFY2(game.waitForFinished(kWait), "the game still runs after its X server died");
        const QString err = QString::fromUtf8(game.readAllStandardError());
        QStringList faults;
        if (game.exitStatus() != QProcess::NormalExit)
            faults << QString("the game died of signal %1").arg(game.exitCode());
        else if (game.exitCode() != 1)
            faults << QString("the game exited with status %1").arg(game.exitCode());
        if (err.count('\n') != 1 || !err.endsWith('\n'))
            faults << QString("it wrote %1 line(s) on stderr: \"%2\"")
                          .arg(err.count('\n'))
                          .arg(QString(err).replace('\n', "\\n"));
        const QList<QByteArray> lines = FileText(Store()).split('\n');
        if (!lines.contains("HeroName1=Wu") || !lines.contains("HeroPoint1=3000") ||
            !lines.contains("HeroName2=Cy Ma") || !lines.contains("HeroPoint2=1000"))
            faults << "the store does not hold the typed name: " +
                          QString::fromUtf8(FileText(Store()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

private:
    QString Main() const { return m_screen.window(); }
    qint64 Pid() const { return m_game->process().processId(); }
    QString StoreDirectory() const { return m_game->configHome() + "/Orba_2004"; }
    QString Store() const { return StoreDirectory() + "/MyOrba.conf"; }

    bool StartNotificationArea() {
        return m_desktop.StartNotificationArea("right") &&
               QTest::qWaitFor([] { return !WindowsNamed("panel").isEmpty(); }, kWait);
    }

    bool WriteStore(const QByteArray& table) {
        return QDir().mkpath(StoreDirectory()) && WriteText(Store(), table);
    }

    // The game's icon in the notification area; empty while there is not exactly one. The
    // window manager may move the panel after it shows.
    QString TrayIcon() const {
        const QStringList panels = WindowsNamed("panel");
        if (panels.isEmpty())
            return {};
        const QStringList icons = WindowsInside(WindowRect(panels.first()), "MyOrba");
        return icons.size() == 1 ? icons.first() : QString();
    }

    QStringList Menus() const { return PopupMenusOf(Pid()); }

    // The game's viewable window other than the main window that the window manager manages:
    // a dialog or a message box; empty while there is none.
    QString Dialog(const QSize& size = {}) const {
        for (const QString& id : WindowsOfProcess(Pid()))
            if (id != Main() && IsViewable(id) && !IsOverrideRedirect(id) &&
                (size.isEmpty() || WindowRect(id).size() == size))
                return id;
        return {};
    }

    // Why the dialog is not a transient of the game that offers only move and close, centred
    // over it; empty when it is.
    QString DialogFaults(const QString& dialog) const {
        QStringList faults;
        if (TransientFor(dialog) != Main())
            faults << "it is transient for " + Hex(TransientFor(dialog)) + ", not for the game " +
                          Hex(Main());
        const QStringList actions = AtomsOf(dialog, "_NET_WM_ALLOWED_ACTIONS");
        QStringList offered;
        for (const QString& action : actions)
            if (action.startsWith("_NET_WM_ACTION_MAXIMIZE"))
                offered << action;
        if (!offered.isEmpty())
            faults << "it offers " + offered.join(", ");
        const QString centring = CentringFault(dialog, Main());
        if (!centring.isEmpty())
            faults << centring;
        return faults.join("; ");
    }

    // A hover button wants the pointer to come onto it afresh.
    bool ClickInMain(QPoint at) const {
        return Xdotool({"mousemove", "0", "0"}) &&
               Xdotool({"mousemove", "--window", Main(), QString::number(at.x()),
                        QString::number(at.y()), "click", "1"});
    }

    bool HideToTray() const {
        return Xdotool({"windowactivate", "--sync", Main(), "key", "space"}) &&
               QTest::qWaitFor([&] { return !IsViewable(Main()); }, kWait);
    }

    // The game's client area as the server holds it; null when it cannot be read.
    QImage MainPicture() const {
        const QImage picture = WindowPicture(Main());
        return picture.size() == kMainClient ? picture : QImage();
    }

    // The pause picture sits in the middle of the client area.
    bool PauseShown(const QImage& picture) const {
        const QPoint at((kMainClient.width() - m_pause.width()) / 2,
                        (kMainClient.height() - m_pause.height()) / 2);
        return !picture.isNull() && picture.copy(QRect(at, m_pause.size())) == m_pause;
    }

    // Runs the clock out with hints (each costs 400 of the level's 10000 units), confirms the
    // time-out's box with Enter, and types `name` over the computer's name in the name box,
    // which has the focus with that name selected: no key selects it first.
    bool OpenNameBoxAndType(const QString& name, QString* entry) {
        const QPoint board = CellCentreOnScreen(0);
        if (!Xdotool({"windowactivate", "--sync", Main(), "mousemove", "--window", Main(),
                      QString::number(board.x()), QString::number(board.y())}))
            return Fail("the game could not be activated");
        QString box;
        const bool timedOut = QTest::qWaitFor(
            [&] {
                return Xdotool({"key", "t"}) && !(box = Dialog()).isEmpty();
            },
            kWait);
        if (!timedOut)
            return Fail("the hints did not run the clock out");
        if (!Xdotool({"windowfocus", box, "key", "Return"}))
            return Fail("Enter did not reach the time-out box");
        if (!QTest::qWaitFor([&] { return !(*entry = Dialog(kSortClient)).isEmpty(); }, kWait))
            return Fail("the name box did not open");
        const QImage shown = SettledPicture(*entry);
        if (shown.isNull())
            return Fail("the name box does not settle on the screen");
        if (!Xdotool({"windowfocus", *entry, "type", "--delay", "60", name}))
            return Fail("the name could not be typed");
        // The confirming key comes once the box shows the typed name.
        const bool typed = QTest::qWaitFor(
            [&] {
                const QImage now = WindowPicture(*entry);
                return !now.isNull() && now != shown;
            },
            kWait);
        return typed || Fail("the name box does not show the typed name");
    }

    // The window's picture once its paint is done: two pictures a moment apart agree and show
    // more than the black of a window not yet painted; null when that never comes.
    static QImage SettledPicture(const QString& id) {
        QImage picture;
        const bool settled = QTest::qWaitFor(
            [&] {
                const QImage before = WindowPicture(id);
                QTest::qWait(200);
                picture = WindowPicture(id);
                return !picture.isNull() && picture == before &&
                       picture.pixel(picture.width() / 2, 10) != qRgb(0, 0, 0);
            },
            kWait);
        return settled ? picture : QImage();
    }

    static bool Fail(const char* what) {
        qWarning("%s", what);
        return false;
    }

    XDesktop m_desktop;
    QTemporaryDir m_scratch;
    GameScreen m_screen;
    const QImage m_pause = ParseDib(LoadResourceBytes(ResourceKind::Bitmap, IDB_PAUSE))
                               .convertToFormat(QImage::Format_RGB32);
    std::unique_ptr<GameProcess> m_game;
    bool m_gameComesUp = true;
};

int main(int argc, char** argv) {
    // Not a client of the X server: the last case kills it.
    QCoreApplication app(argc, argv);
    DesktopsE2E test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktops_e2e_test.moc"
