// Games played in the real main window on the offscreen platform with the recorder attached
// as `--record` attaches it: one with a hover, a hint, a pause, pairs up to a reshuffle, the
// last pair's level-clear box with a hint still flashing in it; one played with the keys
// alone, Enter first with no ball framed. Each recording, replayed through orba-sim, must be
// taken line by line and end in the very board and state the window ended in.

#include "platform/wnd/wnd_qt.h"
#include "record/game_recorder.h"
#include "res/resource.h"
#include "tests/record/pair_chooser.h"
#include "tools/orba-sim/sim_session.h"
#include "ui/orba_wnd.h"

#include <set>
#include <sstream>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

namespace {

// The window with its timers' state in view, as the replay prints it.
class CTimedWnd : public COrbaWnd {
public:
    using COrbaWnd::COrbaWnd;
    // Running answers from the ids tracked below, so the test can wait on a timer without asking
    // the platform.
    bool Running(UINT id) const { return m_running.count(id) != 0; }

protected:
    // The id goes into the set before the base class acts. Starting a running timer again leaves
    // one entry, and a single stop clears it.
    void StartGameTimer(UINT id, UINT periodMs) override {
        m_running.insert(id);
        COrbaWnd::StartGameTimer(id, periodMs);
    }
    void StopGameTimer(UINT id) override {
        m_running.erase(id);
        COrbaWnd::StopGameTimer(id);
    }

private:
    std::set<UINT> m_running;
};

// The grid is 16 cells wide, each cell 42 by 48 pixels, starting at (45, 82). Cell 20 is column 4
// of row 1, so its centre is (45 + 168 + 21, 82 + 48 + 24) = (234, 154).
QPoint CellCentre(int cell) {
    return {45 + 42 * (cell % 16) + 21, 82 + 48 * (cell / 16) + 24};
}

// The text is compared whole with what the replay prints, so the order here, board and then state,
// must match the two commands that Replay appends.
QString BoardAndState(const CTimedWnd& wnd) {
    std::ostringstream out;
    WriteBoard(wnd, out);
    WriteState(wnd, wnd.Running(TIMER_CLOCK), wnd.Running(TIMER_FLASH), out);
    return QString::fromStdString(out.str());
}

QString Replay(const std::string& script) {
    QProcess sim;
    sim.start(QStringLiteral(ORBA_SIM), {});
    if (!sim.waitForStarted(20000))
        return QStringLiteral("orba-sim did not start");
    sim.write(QByteArray::fromStdString(script + "board\nstate\n"));
    sim.closeWriteChannel();
    if (!sim.waitForFinished(60000))
        return QStringLiteral("orba-sim did not finish");
    const QByteArray refused = sim.readAllStandardError();
    if (sim.exitCode() != 0 || !refused.isEmpty())
        return QStringLiteral("orba-sim refused the recording: ") + QString::fromUtf8(refused);
    return QString::fromUtf8(sim.readAllStandardOutput());
}

// The window as the game creates it, on `real`'s time, recording into `record`.
struct SRecordedWindow {
    explicit SRecordedWindow(std::int64_t second, const char* heading) : real(second) {
        wnd.SetRecorder(&recorder);
        recorder.Begin(wnd, heading);
        WNDCLASS wc;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = kMainWindowClass;
        AfxRegisterClass(&wc);
        created = wnd.CreateEx(0, kMainWindowClass, kGameCaption,
                               WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 10, 10, kMainWindowWidth,
                               kMainWindowHeight, nullptr, nullptr);
        wnd.ShowWindow(SW_SHOWNORMAL);
        widget = WidgetOf(&wnd);
        exposed = created && QTest::qWaitForWindowExposed(widget);
    }
    ~SRecordedWindow() { wnd.DestroyWindow(); }

    // Ends the recording: its whole text.
    std::string Finish() {
        recorder.Finish(wnd);
        return record.str();
    }

    CFixedClock real;
    std::ostringstream record;
    CGameRecorder recorder{record, real};
    CTimedWnd wnd{recorder.Clock()};
    QWidget* widget = nullptr;
    bool created = false;
    bool exposed = false;
};

// Presses arrows until the frame is on `cell`, going by rows first; false when it never gets
// there.
bool FrameWithArrows(SRecordedWindow& game, int cell) {
    for (int presses = 0; presses < 2 * (kBoardRows + kBoardColumns); ++presses) {
        const int hover = game.wnd.m_nHoverCell;
        if (hover == cell)
            return true;
        Qt::Key key = Qt::Key_Down;
        if (hover >= 0 && hover / kBoardColumns > cell / kBoardColumns)
            key = Qt::Key_Up;
        else if (hover >= 0 && hover / kBoardColumns == cell / kBoardColumns)
            key = hover < cell ? Qt::Key_Right : Qt::Key_Left;
        QTest::keyClick(game.widget, key);
    }
    return false;
}

// The first ball with a neighbour of its face to its right.
int LeftOfANeighbourPair(const COrbaWnd& wnd) {
    for (int cell = 0; cell + 1 < kCellCount; ++cell)
        if (cell % kBoardColumns != kBoardColumns - 1 &&
            wnd.m_balls[cell].m_nFace == wnd.m_balls[cell + 1].m_nFace)
            return cell;
    return -1;
}

} // namespace

class WindowReplayTest : public QObject {
    Q_OBJECT

private slots:
    void replayEndsWhereTheWindowEnded() {
        const std::optional<std::int64_t> second = SecondThatLeadsToAReshuffle(1'000'000'000, 1000);
        QVERIFY(second);
        SRecordedWindow game(*second, "a game in the window");
        QVERIFY(game.exposed);
        CFixedClock& real = game.real;
        CTimedWnd& wnd = game.wnd;
        QWidget* widget = game.widget;

        // The level-clear box stays open until the hint flashing in it has ticked twice.
        int flashesInBox = 0;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (wnd.m_nFlashCount >= 2 || !wnd.Running(TIMER_FLASH)) {
                flashesInBox = wnd.m_nFlashCount;
                real.Set(real.NowSeconds() + 2);
                box->accept();
            }
        });
        closer.start(10);

        QTest::mouseMove(widget, CellCentre(20));
        QTest::keyClick(widget, Qt::Key_T);
        QTRY_VERIFY_WITH_TIMEOUT(!wnd.Running(TIMER_FLASH), 20000);
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_BTN_PAUSE, BN_CLICKED));
        QCOMPARE(wnd.m_bPaused, 1);
        QTest::keyClick(widget, Qt::Key_A);
        QCOMPARE(wnd.m_bPaused, 0);
        QTest::mouseClick(widget, Qt::RightButton, {}, CellCentre(3));

        bool reshuffled = false;
        for (int pairs = 0; wnd.m_nLevel == 1; ++pairs) {
            QVERIFY(pairs < 72);
            const std::optional<SChosenPair> pair = ChoosePair(wnd);
            QVERIFY(pair);
            reshuffled = reshuffled || pair->deadensBoard;
            if (pairs == 71)
                QTest::keyClick(widget, Qt::Key_T);
            if (pairs % 10 == 0)
                real.Set(real.NowSeconds() + 1);
            QTest::mouseClick(widget, Qt::LeftButton, {}, CellCentre(pair->first));
            QTest::qWait(1);
            QTest::mouseClick(widget, Qt::LeftButton, {}, CellCentre(pair->second));
        }
        const QString ended = BoardAndState(wnd);
        const std::string script = game.Finish();
        closer.stop();

        QVERIFY(reshuffled);
        QVERIFY(flashesInBox >= 1);
        QVERIFY(script.find("\nopen\n") != std::string::npos);
        QVERIFY(script.find("\nhover 20\n") != std::string::npos);
        QVERIFY(script.find("\ntick\n") != std::string::npos);
        const QString replayed = Replay(script);
        if (replayed != ended)
            qWarning("the recording:\n%s\nthe window's state: %s\nthe replay's: %s", script.c_str(),
                     qPrintable(ended.section('\n', 9)), qPrintable(replayed.section('\n', 9)));
        QCOMPARE(replayed, ended);
    }

    // Enter with no ball framed, at the start and after a new game's deal, clicks nothing.
    void keysAloneReplayWhereTheWindowEnded() {
        SRecordedWindow game(1'000'000'000, "a game with the keys");
        QVERIFY(game.exposed);
        CTimedWnd& wnd = game.wnd;
        QTest::keyClick(game.widget, Qt::Key_Return);
        QCOMPARE(wnd.m_nSelCell, -1);
        const int a = LeftOfANeighbourPair(wnd);
        QVERIFY(a >= 0);
        QVERIFY(FrameWithArrows(game, a));
        QTest::keyClick(game.widget, Qt::Key_Return);
        QTest::keyClick(game.widget, Qt::Key_Right);
        QTest::keyClick(game.widget, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(wnd.m_balls[a].m_bAlive, 0);
        QTest::keyClick(game.widget, Qt::Key_T);
        QTest::keyClick(game.widget, Qt::Key_Left);
        QTest::keyClick(game.widget, Qt::Key_Return);
        QTest::keyClick(game.widget, Qt::Key_Escape);
        wnd.SendMessage(WM_COMMAND, MAKEWPARAM(ID_BTN_START, BN_CLICKED));
        QCOMPARE(wnd.m_nHoverCell, -1);
        QTest::keyClick(game.widget, Qt::Key_Return);
        QCOMPARE(wnd.m_nSelCell, -1);
        QTest::keyClick(game.widget, Qt::Key_Up);
        QTest::keyClick(game.widget, Qt::Key_Return);
        const QString ended = BoardAndState(wnd);
        const std::string script = game.Finish();
        QVERIFY(script.find("\nclick ") != std::string::npos);
        const QString replayed = Replay(script);
        if (replayed != ended)
            qWarning("the recording:\n%s", script.c_str());
        QCOMPARE(replayed, ended);
    }
};

QTEST_MAIN(WindowReplayTest)
#include "window_replay_test.moc"
