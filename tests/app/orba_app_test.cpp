// Start-up and shutdown of the application object on the offscreen platform: where the
// window goes, what it is made of, the creation failure box, who deletes the window and when,
// and the player's table whatever the program file is called.

#include "app/orba_app.h"
#include "platform/wnd/profile.h"
#include "platform/wnd/wnd_qt.h"
#include "res/resource.h"
#include "store/hero_store.h"
#include "ui/orba_wnd.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// A window object that reports its deletion and may refuse its creation.
class ProbeWnd : public COrbaWnd {
public:
    // Callers keep the bool behind deleted alive longer than the window, because the destructor
    // writes through that pointer.
    ProbeWnd(bool* deleted, bool refuse) : m_deleted(deleted), m_refuse(refuse) {}
    ~ProbeWnd() override { *m_deleted = true; }

protected:
    // Returning -1 from OnCreate makes the window's creation fail. The base handler is skipped in
    // that case, so none of its set-up runs.
    int OnCreate(LPCREATESTRUCT cs) override { return m_refuse ? -1 : COrbaWnd::OnCreate(cs); }

private:
    bool* m_deleted;
    bool m_refuse;
};

// Puts a ProbeWnd where the application would create its own game window, so the tests can run the
// real InitInstance and ExitInstance and watch what becomes of the window.
class ProbeApp : public COrbaApp {
public:
    ProbeApp(bool* deleted, bool refuse, const char* program = "/usr/games/MyOrba")
        : m_deleted(deleted), m_refuse(refuse) {
        // The name has to be set before InitInstance, which the tests call themselves once the
        // object is built.
        SetAppNameFromPath(program);
    }

protected:
    // The caller receives an owning raw pointer. The tests below expect the application to delete
    // it, in ExitInstance or at the latest in its destructor.
    COrbaWnd* NewGameWindow() override { return new ProbeWnd(m_deleted, m_refuse); }

private:
    bool* m_deleted;
    bool m_refuse;
};

// The texts of the message boxes that open while `run` runs, each closed at once.
QStringList BoxesDuring(const std::function<void()>& run) {
    QStringList texts;
    QTimer closer;
    // A modal box runs its own event loop inside run(), so this timer still fires while run() is
    // blocked. Accepting the box ends that loop and lets run() go on; without it the test would
    // hang. When no box opens, the list stays empty.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->windowTitle() + ": " + box->text();
            box->accept();
        }
    });
    closer.start(10);
    run();
    return texts;
}

} // namespace

// The fixture holds no state: each test that needs an application builds its own, with its own
// deleted flag.
class OrbaAppTest : public QObject {
    Q_OBJECT

private slots:
    void windowOrigin_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The rows fit x = (width - 780) / 2 and y = (height - 606) / 2: here 244 / 2 = 122 and
        // 162 / 2 = 81.
        QTest::newRow("1024 × 768") << 1024 << 768 << 122 << 81;
        QTest::newRow("odd width truncates") << 1025 << 769 << 122 << 81;
        QTest::newRow("1920 × 1080") << 1920 << 1080 << 570 << 237;
        // (640 - 780) / 2 = -70 and (480 - 606) / 2 = -63, so the origin lies off the screen and
        // is expected to stay there.
        QTest::newRow("narrow screen: no clamping") << 640 << 480 << -70 << -63;
    }

    void windowOrigin() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, x);
        QFETCH(int, y);
        const POINT origin = MainWindowOrigin(width, height);
        QCOMPARE(origin.x, x);
        QCOMPARE(origin.y, y);
    }

    void startUpShowsTheGameWindowWithItsButtons() {
        bool deleted = false;
        ProbeApp app(&deleted, false);
        QCOMPARE(app.InitInstance(), TRUE);
        COrbaWnd* wnd = app.m_pGameWnd;
        QCOMPARE(app.m_pMainWnd, static_cast<CWnd*>(wnd));
        QVERIFY(wnd->IsWindowVisible());
        QCOMPARE(wnd->GetWindowTextString(), std::string("Vellora"));
        RECT client;
        wnd->GetClientRect(&client);
        QCOMPARE(client.right, 774);
        QCOMPARE(client.bottom, 544);
        QCOMPARE(wnd->m_nLevel, 1);
        QVERIFY(wnd->IsBoardEmpty() == 0);

        QStringList buttons;
        // Children come in the order they were added, so the comparison below checks the order of
        // the buttons as well as their ids, captions and places. Children that are not widgets, or
        // have no CWnd of their own, are passed over.
        for (QObject* child : WidgetOf(wnd)->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            CWnd* button = widget ? WndOfWidget(widget) : nullptr;
            if (!button || button == wnd)
                continue;
            const QRect r = widget->geometry();
            buttons << QString("%1 %2 %3,%4 %5×%6")
                           .arg(button->GetDlgCtrlID())
                           .arg(QString::fromStdString(button->GetWindowTextString()))
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height());
        }
        QCOMPARE(buttons, (QStringList{"1 开始游戏 400,10 70×20", "2 暂 停 480,10 60×20",
                                       "3 提 示 550,10 60×20", "4 排行榜 620,10 70×20",
                                       "5 关 于 700,10 60×20"}));
    }

    void everyCommandReadsThePlayersTable_data() {
        QTest::addColumn<QByteArray>("program");
        QTest::newRow("MyOrba") << QByteArray("/usr/games/MyOrba");
        QTest::newRow("the vellora link") << QByteArray("/usr/games/vellora");
        QTest::newRow("a renamed copy") << QByteArray("./orba-2.exe");
    }

    void everyCommandReadsThePlayersTable() {
        QFETCH(QByteArray, program);
        QTemporaryDir config;
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        // Declared before the application, so the variable is put back only after the application
        // has been destroyed, also when a check fails and returns early.
        const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", previous); });
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // Opened after the variable is set, so that the table lands in the temporary directory. It
        // stands for scores saved before this start.
        ProfileStore existing("Orba_2004", "MyOrba");
        QVERIFY(existing.WriteString("MyOrba", "HeroName1", "老玩家"));
        QVERIFY(existing.WriteInt("MyOrba", "HeroPoint1", 4321));

        bool deleted = false;
        ProbeApp app(&deleted, false, program.constData());
        QCOMPARE(app.InitInstance(), TRUE);
        QCOMPARE(std::string(AfxGetAppName()), std::string("MyOrba"));
        QCOMPARE(app.Profile().FilePath(), existing.FilePath());
        QCOMPARE(ReadHeroName(1, "nobody"), std::string("老玩家"));
        QCOMPARE(ReadHeroPoint(1), 4321);
    }

    void refusedCreationSaysSoAndTheAppStillDeletesTheWindow() {
        bool deleted = false;
        auto app = std::make_unique<ProbeApp>(&deleted, true);
        // Starts as TRUE so that the FALSE checked below can only come from InitInstance.
        BOOL started = TRUE;
        const QStringList boxes = BoxesDuring([&] { started = app->InitInstance(); });
        QCOMPARE(started, FALSE);
        QCOMPARE(boxes, QStringList{"MyOrba: Create Form Defeat!"});
        QVERIFY(app->m_pGameWnd != nullptr);
        // The failed creation leaves the object without a window handle, yet the pointer stays
        // valid until the application goes.
        QVERIFY(!app->m_pGameWnd->GetSafeHwnd());
        app.reset();
        QVERIFY(deleted);
    }

    void exitDestroysTheWindowAndTheAppDeletesItsObject() {
        bool deleted = false;
        auto app = std::make_unique<ProbeApp>(&deleted, false);
        QCOMPARE(app->InitInstance(), TRUE);
        // SendMessage returns after the command is handled, so the handle can be checked at once.
        // The window is gone by then, but its object is not.
        app->m_pGameWnd->SendMessage(WM_COMMAND, ID_TRAY_EXIT);
        QVERIFY(!app->m_pGameWnd->GetSafeHwnd());
        QVERIFY(!deleted);
        app.reset();
        QVERIFY(deleted);
    }

    // The program's own end is over when ExitInstance returns, while Qt is whole: where nothing
    // of the program runs after it (on Wayland), nothing is left to a destructor.
    void exitInstanceDeletesTheWindowObject() {
        bool deleted = false;
        ProbeApp app(&deleted, false);
        QCOMPARE(app.InitInstance(), TRUE);
        app.m_pGameWnd->SendMessage(WM_COMMAND, ID_TRAY_EXIT);
        app.ExitInstance();
        // The application is still alive here, so the deletion must be the work of ExitInstance
        // and not of the destructor.
        QVERIFY(deleted);
        QCOMPARE(app.m_pMainWnd, static_cast<CWnd*>(nullptr));
    }
};

// Creates the QApplication that widgets need before the first test runs.
QTEST_MAIN(OrbaAppTest)
#include "orba_app_test.moc"
