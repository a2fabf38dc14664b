// The dialogs opened by the real main window on the offscreen platform, with the game clock
// running behind them: a time-out under the About box or the view, the tray's exit while a
// dialog is open, a time-out whose score earns no place, and where the focus goes afterwards.

#include "dialog_fixture.h"
#include "dialogs/about.h"
#include "dialogs/sort.h"
#include "game_window.h"
#include "platform/wnd/menu.h"
#include "platform/wnd/wnd_qt.h"
#include "res/resource.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What a modal window is, as the script sees it: "box", "about", "view" or "entry".
QString KindOf(QWidget* modal) {
    if (qobject_cast<QMessageBox*>(modal))
        return "box";
    CWnd* wnd = WndOfWidget(modal);
    if (dynamic_cast<COrbaAbout*>(wnd))
        return "about";
    if (auto* sort = dynamic_cast<CSort*>(wnd))
        return sort->m_nMode == SORT_ENTRY ? "entry" : "view";
    return "other";
}

// Answers every modal window as it opens: message boxes are confirmed, later dialogs are
// cancelled, and the first dialog is left open until `closeFirst` says so. Keeps the kinds in
// the order they opened; after the bound everything is closed, so a test never hangs.
class ModalScript : public QObject {
public:
    explicit ModalScript(std::function<bool(const QStringList&)> closeFirst)
        : m_closeFirst(std::move(closeFirst)) {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::Poll);
        m_timer.start(10);
    }
    QStringList opened;
    // Set when the bound ran out and the script closed what was open.
    bool gaveUp = false;
    // Runs once, inside the first dialog's loop.
    std::function<void()> onFirst;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal != m_last)
            Opened(modal);
        gaveUp = gaveUp || ++m_polls > 1000;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            return box->accept();
        auto* dialog = dynamic_cast<CDialog*>(WndOfWidget(modal));
        if (dialog && (modal != m_first || gaveUp || m_closeFirst(opened)))
            dialog->EndDialog(IDCANCEL);
    }
    void Opened(QWidget* modal) {
        m_last = modal;
        if (!opened.isEmpty() && modal == m_first)
            return;
        opened << KindOf(modal);
        if (m_first || qobject_cast<QMessageBox*>(modal))
            return;
        m_first = modal;
        if (onFirst)
            onFirst();
    }

    std::function<bool(const QStringList&)> m_closeFirst;
    QTimer m_timer;
    QWidget* m_first = nullptr;
    QWidget* m_last = nullptr;
    int m_polls = 0;
};

// Ending the main window asks every event loop to end, and the next one started would end at
// once: the application's own loop, run once, takes that request, as the program's would.
void TakePendingExit() {
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

bool EntryCame(const QStringList& opened) {
    return opened.contains("entry");
}

} // namespace

class GameDialogsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;
    CWinApp m_app{"MyOrba"};

    std::string FileBytes() const {
        std::ifstream in(m_app.Profile().FilePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

private slots:
    // Every command of the game's tray menu reaches a handler of the window (a dialog it opens
    // is closed at once): an item whose id nothing routes would do nothing when chosen.
    void everyTrayMenuCommandIsRouted() {
        HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TRAYMENU));
        HMENU popup = GetSubMenu(menu, 0);
        QVERIFY(popup);
        for (const MenuItem& item : popup->items) {
            if (item.separator)
                continue;
            GameWindow game;
            ModalScript script([](const QStringList&) { return true; });
            QVERIFY2(game.wnd.OnCmdMsg(item.id, BN_CLICKED), item.text.c_str());
            QVERIFY(!script.gaveUp);
            if (!game.wnd.GetSafeHwnd())
                TakePendingExit();
        }
        DestroyMenu(menu);
    }

    void initTestCase() {
        QVERIFY(m_home.isValid());
        ::setenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit().constData(), 1);
        m_app.SetRegistryKey("Orba_2004");
    }
    void init() { std::remove(m_app.Profile().FilePath().c_str()); }

    // The clock runs on behind the dialog; its time-out shows the box, the name entry over
    // the open dialog, and a new game; the first dialog is still there to be closed.
    void aTimeOutUnderAnOpenDialog_data() {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<QString>("first");
        QTest::newRow("About box") << ID_BTN_ABOUT << "about";
        QTest::newRow("leaderboard view") << ID_BTN_RANK << "view";
    }
    void aTimeOutUnderAnOpenDialog() {
        QFETCH(UINT, command);
        QFETCH(QString, first);
        GameWindow game;
        QVERIFY(game.exposed);
        game.wnd.m_nScore = 4200;
        ModalScript script(EntryCame);
        script.onFirst = [&] { game.wnd.m_timeBar.m_nValue = 20; };
        game.Command(command);
        QCOMPARE(script.opened, (QStringList{first, "box", "entry"}));
        QVERIFY(!script.gaveUp);
        QCOMPARE(game.wnd.m_nLevel, 1);
        QCOMPARE(game.wnd.m_nScore, 1000);
        QVERIFY(game.wnd.m_timeBar.m_nValue > 9000);
        QCOMPARE(FileBytes(), std::string());
        QTRY_COMPARE(CWnd::GetFocus(), static_cast<CWnd*>(&game.wnd));
    }

    void aTimeOutWhoseScoreEarnsNoPlaceOpensNoDialog() {
        for (int rank = 1; rank <= 10; ++rank) {
            const std::string n = std::to_string(rank);
            m_app.WriteProfileString("MyOrba", ("HeroName" + n).c_str(), "Zhao");
            m_app.WriteProfileInt("MyOrba", ("HeroPoint" + n).c_str(), 3000);
        }
        const std::string before = FileBytes();
        GameWindow game;
        game.wnd.m_nScore = 3000;
        game.wnd.m_timeBar.m_nValue = 1;
        ModalScript script([](const QStringList&) { return true; });
        game.Tick(TIMER_CLOCK);
        QCOMPARE(script.opened, QStringList{"box"});
        QCOMPARE(game.wnd.m_nScore, 1000);
        QCOMPARE(FileBytes(), before);
    }

    // The tray's exit destroys the main window inside the dialog's loop: the dialog ends, and
    // so does the game, without a crash.
    void theTraysExitWhileADialogIsOpen_data() {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<int>("score");
        QTest::newRow("About box") << ID_BTN_ABOUT << 0;
        QTest::newRow("leaderboard view") << ID_BTN_RANK << 0;
        QTest::newRow("name entry") << UINT(0) << 5000;
    }
    void theTraysExitWhileADialogIsOpen() {
        QFETCH(UINT, command);
        QFETCH(int, score);
        GameWindow game;
        m_app.m_pMainWnd = &game.wnd;
        game.wnd.m_nScore = score;
        ModalScript script([](const QStringList&) { return false; });
        script.onFirst = [&] { QTimer::singleShot(0, [&] { game.Command(ID_TRAY_EXIT); }); };
        if (command != 0) {
            game.Command(command);
        } else {
            game.wnd.m_timeBar.m_nValue = 1;
            game.Tick(TIMER_CLOCK);
        }
        m_app.m_pMainWnd = nullptr;
        TakePendingExit();
        QVERIFY(!script.gaveUp);
        QVERIFY(!game.wnd.GetSafeHwnd());
        QCOMPARE(FileBytes(), std::string());
    }

    // From the tray menu, with the game hidden, the box sits on the screen and the game stays
    // hidden (from the button the focus goes back to the game, as the time-outs above check).
    void theAboutBoxFromTheTrayLeavesAHiddenGameHidden() {
        GameWindow game;
        // Away from the screen's centre, so that centring over it would show.
        WidgetOf(&game.wnd)->move(300, 200);
        game.wnd.ShowWindow(SW_HIDE);
        QPoint offCentre;
        ModalScript script([&](const QStringList&) {
            QWidget* box = QApplication::activeModalWidget();
            offCentre = box->frameGeometry().center() -
                        QApplication::primaryScreen()->availableGeometry().center();
            return true;
        });
        game.Command(ID_TRAY_ABOUT);
        QCOMPARE(script.opened, QStringList{"about"});
        QVERIFY(!game.wnd.IsWindowVisible());
        QVERIFY2(offCentre.manhattanLength() <= 2, "not centred on the screen");
    }
};

QTEST_MAIN(GameDialogsTest)
#include "game_dialogs_test.moc"
