// Icons, menu tables and dialog templates by number, and start-up without a display.

#include "platform/wnd/dialog_template_qt.h"
#include "platform/wnd/icon_qt.h"
#include "platform/wnd/menu_qt.h"

#include <csignal>

#include <QProcess>
#include <QTest>

class ResourceTest : public QObject {
    Q_OBJECT

private slots:
    void menuTableLoads() {
        HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(720));
        QVERIFY(menu);
        HMENU popup = GetSubMenu(menu, 0);
        QVERIFY(popup);
        QCOMPARE(GetMenuItemCount(popup), 5);
        const UINT ids[] = {11, 12, 13, 0, 14};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(GetMenuItemID(popup, i), ids[i]);
        QCOMPARE(popup->items[3].separator, true);
        QCOMPARE(popup->items[0].text, std::string("打开(&O)"));
        QCOMPARE(GetMenuDefaultItem(popup, TRUE, 0), 0u);
        QVERIFY(SetMenuDefaultItem(popup, 4, TRUE));
        QCOMPARE(GetMenuDefaultItem(popup, FALSE, 0), 14u);
        QVERIFY(!SetMenuDefaultItem(popup, 3, TRUE));
        QCOMPARE(GetMenuItemID(popup, 5), 0xFFFFFFFFu);
        QCOMPARE(GetMenuItemID(menu, 0), 0xFFFFFFFFu);
        QVERIFY(!GetSubMenu(popup, 0));
        QVERIFY(DestroyMenu(menu));
    }

    void badMenuTablesGiveNoMenu_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("empty") << QByteArray();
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
        QCOMPARE(LoadIcon(nullptr, MAKEINTRESOURCE(128)), icon);
        const QImage image = icon->icon.pixmap(16, 16).toImage();
        QCOMPARE(image.size(), QSize(16, 16));
        QCOMPARE(image.pixel(8, 8), qRgb(255, 0, 0));
    }

    void dialogTemplates_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QSize>("client");
        QTest::newRow("pixel size given")
            << QByteArray(
                   "{\"id\":139,\"caption\":\"V\",\"style\":[\"WS_POPUP\"],\"cx\":339,\"cy\":255,"
                   "\"clientWidth\":510,\"clientHeight\":421}")
            << true << QSize(510, 421);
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
        QCOMPARE(parsed.has_value(), valid);
        if (parsed)
            QCOMPARE(QSize(parsed->clientWidth, parsed->clientHeight), client);
    }

    void templateStyleAndCaption() {
        const std::optional<DialogTemplate> parsed = LoadDialogTemplate(700);
        QVERIFY(parsed);
        QCOMPARE(parsed->caption, std::string("测试对话框"));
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
        QCOMPARE(probe.exitCode(), 1);
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        QCOMPARE(out.contains(QLatin1String("started")), starts);
        if (starts)
            return;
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
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()),
                 QStringLiteral("started\nended\n"));
        QCOMPARE(probe.exitCode(), 0);
    }

    void terminationSignalsEndTheProgramAsItsMainWindowDoes_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void terminationSignalsEndTheProgramAsItsMainWindowDoes() {
        QFETCH(int, signal);
        QProcess probe;
        probe.start(QStringLiteral(STARTUP_PROBE), {QStringLiteral("wait")});
        QVERIFY(probe.waitForStarted(20000));
        QTRY_VERIFY_WITH_TIMEOUT(probe.canReadLine() || probe.waitForReadyRead(100), 20000);
        QCOMPARE(probe.readLine(), QByteArray("started\n"));
        QCOMPARE(kill(static_cast<pid_t>(probe.processId()), signal), 0);
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()), QStringLiteral("ended\n"));
    }
};

QTEST_MAIN(ResourceTest)
#include "resource_test.moc"
