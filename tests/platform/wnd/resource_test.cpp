// Icons, menu tables and dialog templates by number, and start-up without a display.

#include "platform/wnd/dialog_template_qt.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/menu_qt.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// Checks the resource loaders in process and the start-up and shutdown paths in a child process.
// Qt Test runs each private slot, once per row where a matching slot ending in _data fills a
// table, whose column names the QFETCH variables must repeat. The menu, icon and template cases
// call the loaders and parsers directly and compare what they return. The others start the program
// named by STARTUP_PROBE, steer it through its arguments and environment, and judge it by its
// output and exit code.
class ResourceTest : public QObject {
    Q_OBJECT

private slots:
    void menuTableLoads() {
        HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(720));
        QVERIFY(menu);
        HMENU popup = GetSubMenu(menu, 0);
        QVERIFY(popup);
        QCOMPARE(GetMenuItemCount(popup), 5);
        // Position 3 is the separator, which reports id 0. The id alone would not tell it from an
        // item numbered 0, so its flag is checked separately.
        const UINT ids[] = {11, 12, 13, 0, 14};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(GetMenuItemID(popup, i), ids[i]);
        QCOMPARE(popup->items[3].separator, true);
        QCOMPARE(popup->items[0].text, std::string("打开(&O)"));
        // TRUE asks for a position, so 0 here means that the first item is the default, not that
        // the id is 0.
        QCOMPARE(GetMenuDefaultItem(popup, TRUE, 0), 0u);
        // The default is set by position and read back by id: position 4 holds id 14. The
        // separator at position 3 is refused as a default.
        QVERIFY(SetMenuDefaultItem(popup, 4, TRUE));
        QCOMPARE(GetMenuDefaultItem(popup, FALSE, 0), 14u);
        QVERIFY(!SetMenuDefaultItem(popup, 3, TRUE));
        // All bits set is the answer for "no id": position 5 is one past the end, and entry 0 of
        // the top-level menu is a popup rather than a command.
        QCOMPARE(GetMenuItemID(popup, 5), 0xFFFFFFFFu);
        QCOMPARE(GetMenuItemID(menu, 0), 0xFFFFFFFFu);
        QVERIFY(!GetSubMenu(popup, 0));
        QVERIFY(DestroyMenu(menu));
    }

    void badMenuTablesGiveNoMenu_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray();
        // The text stops inside a string, so neither the string nor the brackets around it are
        // closed.
        QTest::newRow("cut short") << QByteArray("{\"id\":720,\"popups\":[{\"text\":\"菜");
        QTest::newRow("no popups") << QByteArray("{\"id\":720}");
        QTest::newRow("an array") << QByteArray("[1,2]");
    }
    void badMenuTablesGiveNoMenu() {
        QFETCH(QByteArray, json);
        QVERIFY(!ParseMenu(json));
    }

    void missingResourcesGiveNothing() {
        QVERIFY(!LoadMenu(nullptr, MAKEINTRESOURCE(144)));
        QVERIFY(!LoadIcon(nullptr, MAKEINTRESOURCE(129)));
        QVERIFY(!LoadIcon(nullptr, "IDI_APP"));
        QVERIFY(!LoadDialogTemplate(139));
    }

    void iconLoadsWithItsPixels() {
        HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(128));
        QVERIFY(icon);
        // A second load must give the same handle, not merely an equal picture.
        QCOMPARE(LoadIcon(nullptr, MAKEINTRESOURCE(128)), icon);
        const QImage image = icon->icon.pixmap(16, 16).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        QCOMPARE(image.pixel(8, 8), qRgb(255, 0, 0));
    }

    void dialogTemplates_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QSize>("client");
        // The pixel size wins over the dialog units: converting 339 × 255 units as in the next row
        // would give about 508 × 414, not 510 × 421.
        QTest::newRow("pixel size given")
            << QByteArray(
                   "{\"id\":139,\"caption\":\"V\",\"style\":[\"WS_POPUP\"],\"cx\":339,\"cy\":255,"
                   "\"clientWidth\":510,\"clientHeight\":421}")
            << true << QSize(510, 421);
        // Without a pixel size the units are converted at 6 pixels per 4 units across and 13 per 8
        // down: 160 * 6 / 4 = 240 and 176 * 13 / 8 = 286.
        QTest::newRow("dialog units only")
            << QByteArray("{\"id\":138,\"caption\":\"V\",\"cx\":160,\"cy\":176}") << true
            << QSize(240, 286);
        QTest::newRow("no size") << QByteArray("{\"id\":1,\"caption\":\"V\"}") << false << QSize();
        QTest::newRow("not json") << QByteArray("caption=V") << false << QSize();
    }
    void dialogTemplates() {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(QSize, client);
        const std::optional<DialogTemplate> parsed = ParseDialogTemplate(json);
        // A mismatch ends the test here, so the size is compared only for rows that should parse;
        // the empty QSize of the invalid rows is never used.
        QCOMPARE(parsed.has_value(), valid);
        if (parsed)
            QCOMPARE(QSize(parsed->clientWidth, parsed->clientHeight), client);
    }

    void templateStyleAndCaption() {
        const std::optional<DialogTemplate> parsed = LoadDialogTemplate(700);
        QVERIFY(parsed);
        QCOMPARE(parsed->caption, std::string("测试对话框"));
        // Compares the whole style word, so a flag too many fails as well as a missing one.
        QCOMPARE(parsed->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    }

    void startUpWithoutADisplaySaysSoAndExits_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("starts");
        QTest::newRow("no DISPLAY") << QString() << QString() << false;
        QTest::newRow("no X server there") << ":31987" << QString() << false;
        QTest::newRow("xcb asked for, no DISPLAY") << QString() << "xcb" << false;
        QTest::newRow("offscreen asked for") << QString() << "offscreen" << true;
    }
    void startUpWithoutADisplaySaysSoAndExits() {
        QFETCH(QString, display);
        QFETCH(QString, platform);
        QFETCH(bool, starts);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removes what the test runner itself was started with, so that only the row's values
        // decide whether the probe finds a display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(STARTUP_PROBE), {});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // Holds for all rows: without an argument the probe's InitInstance returns FALSE even when
        // a display is found. What tells the cases apart is "started" in the output.
        QCOMPARE(probe.exitCode(), 1);
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QCOMPARE(out.contains(QLatin1String("started")), starts);
        if (starts)
            return;
        // Dropping empty parts removes the one after the final newline, so the count below is of
        // real lines: the failure must be reported in exactly one.
        const QStringList lines = QString::fromUtf8(probe.readAllStandardError())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith(QLatin1String("wnd_startup_probe: no display")));
    }

    void endingTheMainWindowEndsTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("destroyed") << "exit";
        QTest::newRow("close box") << "close";
    }
    void endingTheMainWindowEndsTheProgram() {
        QFETCH(QString, how);
        QProcess probe;
        probe.start(QStringLiteral(STARTUP_PROBE), {how});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        // "ended" comes from the probe's ExitInstance, so an exact match shows that ending the
        // window led through the regular shutdown, and that nothing else was printed.
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()),
                 QStringLiteral("started\nended\n"));
        QCOMPARE(probe.exitCode(), 0);
    }

    // Each signal ends the program as its main window's end does, also while it is inside a
    // call that blocks: the call is interrupted rather than restarted, and the wait for the
    // store's lock is cut short. The signal is sent until the program ends, since one that
    // comes just before the blocking call starts finds nothing to interrupt.
    void terminationSignalsEndTheProgramAsItsMainWindowDoes_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("state");
        for (const auto& [name, signal] :
             {std::pair{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}}) {
            QTest::addRow("%s, idle", name) << signal << "wait";
            QTest::addRow("%s, in a blocked open", name) << signal << "open";
            QTest::addRow("%s, waiting for the store's lock", name) << signal << "save";
        }
    }
    void terminationSignalsEndTheProgramAsItsMainWindowDoes() {
        QFETCH(int, signal);
        QFETCH(QString, state);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString fifo = home.filePath("fifo");
        // Nobody opens this FIFO for writing, so the probe's read-only open of it blocks until a
        // signal interrupts it.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // The probe's store is "<home>/wnd_startup_probe/wnd_startup_probe.conf"; this process
        // holds its writers' lock throughout.
        QVERIFY(QDir(home.path()).mkpath("wnd_startup_probe"));
        const QString lockPath = home.filePath("wnd_startup_probe/wnd_startup_probe.conf.flock");
        // Taken before the probe starts, so its save is sure to find the lock held. O_CLOEXEC
        // keeps the probe from inheriting the descriptor, which would hold the lock beyond the
        // close below.
        const int lock =
            ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(lock >= 0 && ::flock(lock, LOCK_EX) == 0);
        // Closing the descriptor releases the lock. The guard is declared before the QProcess and
        // so runs after its destructor: the lock outlasts the probe on early returns too.
        const auto unlock = qScopeGuard([lock] { ::close(lock); });
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Moves the probe's store into the temporary directory, where the locked file lies, and
        // away from the user's own settings.
        environment.insert("XDG_CONFIG_HOME", home.path());
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(STARTUP_PROBE), {state, fifo});
        QVERIFY(probe.waitForStarted(20000));
        // What the probe prints just before it enters the blocking call; the idle state has no
        // such line.
        const QByteArray inside = state == "open" ? "blocked\n" : state == "save" ? "saving\n" : "";
        QByteArray out;
        // Output may arrive in pieces, so each try appends to what has been read. The text is kept
        // because the final comparison needs it from the start.
        QTRY_VERIFY_WITH_TIMEOUT((out += probe.readAll()).startsWith("started\n" + inside), 20000);
        // Taken once: a process QProcess has reaped has the id 0, and a signal to 0 would go to
        // the whole process group, the test runner included.
        const auto pid = static_cast<pid_t>(probe.processId());
        QVERIFY(pid > 0);
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Must come first: the process may be reaped between two tries, and
                // waitForFinished returns false for one that is no longer running, which would
                // make the loop run into its timeout.
                if (probe.state() == QProcess::NotRunning)
                    return true;
                kill(pid, signal);
                return probe.waitForFinished(100);
            },
            20000));
        // A signal left to its default action would kill the probe and show as CrashExit, so this
        // proves that the signal was handled.
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        out += probe.readAllStandardOutput();
        // The line the probe prints once its call has given up: strerror's text for EINTR after
        // the open, or the save's failure text, which begins with the lock file's path. The idle
        // state adds none.
        const QByteArray result = state == "open" ? "open: Interrupted system call\n"
                                  : state == "save"
                                      ? QFile::encodeName(lockPath) +
                                            ": still locked by another process as the program "
                                            "ended\n"
                                      : QByteArray();
        // The entire output must match in order; for the blocked open that is "started",
        // "blocked", "open: Interrupted system call", "ended". Repeated signals must therefore add
        // no further lines.
        QCOMPARE(QString::fromUtf8(out),
                 QString::fromUtf8("started\n" + inside + result + "ended\n"));
    }
};

// Supplies main and the application object that the icon test's pixmaps need. As the Q_OBJECT
// class is defined in a source file, its moc output has to be included after it.
QTEST_MAIN(ResourceTest)
#include "resource_test.moc"
