// The built game on an X server of its own with a session bus and the accessibility bus, as a
// screen reader finds it: every cell of the board read by its name and checked against the
// board the game's own record replays to, one pair played through the cells' actions alone,
// and the score read after it. The tree is read with pyatspi (accessible_board.py).

#include "game_process.h"
#include "screen_board.h"
#include "tests/support/x_desktop.h"
#include "ui/ball_names.h"

#include <memory>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWait = 30000;
// QTRY counts its 50 ms steps, not the time its check takes: a check that starts the reader
// takes half a second or more, so this gives 60 checks, at least 30 s.
constexpr int kAskWait = 3000;

// The board `orba-sim` ends in when it replays the record: faces, -1 for an empty cell.
Board ReplayedBoard(const QString& record) {
    Board board{};
    board.fill(-2);
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return board;
    QProcess sim;
    StartChild(sim, SIM_PROGRAM, {}, QProcess::SeparateChannels);
    sim.write(file.readAll() + "\nboard\n");
    sim.closeWriteChannel();
    // A recording the replay refuses a line of has no board.
    if (!sim.waitForFinished(kWait) || sim.exitCode() != 0 || !sim.readAllStandardError().isEmpty())
        return board;
    const QStringList words = QString::fromUtf8(sim.readAllStandardOutput())
                                  .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    // The board is the last thing printed: its 144 cells end the output.
    if (words.size() < kCellCount)
        return board;
    const QStringList cells = words.mid(words.size() - kCellCount);
    for (int cell = 0; cell < kCellCount; ++cell)
        board[cell] = cells[cell] == "." ? -1 : cells[cell].toInt();
    return board;
}

QString CellName(int cell, int face) {
    return QString("第%1行第%2列 %3")
        .arg(cell / kBoardColumns + 1)
        .arg(cell % kBoardColumns + 1)
        .arg(face < 0 ? "空" : BallFaceName(face));
}

} // namespace

class AccessibleE2E : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        StartChild(m_bus, "dbus-daemon", {"--session", "--nofork", "--print-address=1"},
                   QProcess::SeparateChannels);
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), kWait);
        m_address = QString::fromUtf8(m_bus.readLine().trimmed());
        QVERIFY(!m_address.isEmpty());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        m_launcher.setProcessEnvironment(env);
        StartChild(m_launcher, "/usr/libexec/at-spi-bus-launcher", {"--launch-immediately"});
        m_record = m_dir.path() + "/game.txt";
        const QString address = m_address;
        m_game = std::make_unique<GameProcess>(
            GAME_PROGRAM,
            [address](QProcessEnvironment& game) {
                game.insert("DBUS_SESSION_BUS_ADDRESS", address);
                game.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
            },
            false, QStringList{"/bin/sh", "-c", "exec \"$1\" --record \"$0\"", m_record});
    }

    void cleanupTestCase() {
        m_game.reset();
        StopChild(m_launcher);
        StopChild(m_bus);
    }

    void everyCellReadsTheFaceTheRecordedBoardHas() {
        QTRY_COMPARE_WITH_TIMEOUT(Ask({"cells"}).size(), kCellCount, kAskWait);
        const QStringList names = Ask({"cells"});
        const Board board = ReplayedBoard(m_record);
        QCOMPARE(CountBalls(board), kCellCount);
        for (int cell = 0; cell < kCellCount; ++cell)
            QCOMPARE(names[cell], CellName(cell, board[cell]));
    }

    // The keys reach the game through the X server; the frame is the focused cell.
    void theArrowsMoveTheFocusAndEnterSelects() {
        QVERIFY(Xdotool({"key", "Right"}));
        QTRY_VERIFY_WITH_TIMEOUT(Ask({"states", "0"}).contains("focused"), kAskWait);
        QVERIFY(Xdotool({"key", "Down"}));
        QTRY_VERIFY_WITH_TIMEOUT(Ask({"states", "16"}).contains("focused"), kAskWait);
        QVERIFY(!Ask({"states", "0"}).contains("focused"));
        QVERIFY(Xdotool({"key", "Return"}));
        QTRY_VERIFY_WITH_TIMEOUT(Ask({"states", "16"}).contains("selected"), kAskWait);
        QVERIFY(Xdotool({"key", "Escape"}));
        QTRY_VERIFY_WITH_TIMEOUT(!Ask({"states", "16"}).contains("selected"), kAskWait);
    }

    void aPairPlaysThroughTheCellsActionsAlone() {
        const Board board = ReplayedBoard(m_record);
        const auto [a, b] = JoinablePair(board);
        QVERIFY2(a >= 0, "the dealt board has no move");
        QCOMPARE(Ask({"text", "得分"}), QStringList{"得分 1000"});
        Ask({"press", QString::number(a)});
        QTRY_VERIFY_WITH_TIMEOUT(Ask({"states", QString::number(a)}).contains("selected"),
                                 kAskWait);
        Ask({"press", QString::number(b)});
        QTRY_COMPARE_WITH_TIMEOUT(Ask({"text", "得分"}), QStringList{"得分 1100"}, kAskWait);
        QCOMPARE(Ask({"status"}), QStringList{QString("消除一对 ") + BallFaceName(board[a])});
        const QStringList names = Ask({"cells"});
        QCOMPARE(names.value(a), CellName(a, -1));
        QCOMPARE(names.value(b), CellName(b, -1));
        // The record took the two actions as clicks: its replay has the pair gone too.
        const Board after = ReplayedBoard(m_record);
        QCOMPARE(after[a], -1);
        QCOMPARE(after[b], -1);
        QCOMPARE(CountBalls(after), kCellCount - 2);
    }

    void thePausePictureIsReadOutWhenPaused() {
        Ask({"button", "暂 停"});
        QTRY_VERIFY_WITH_TIMEOUT(Ask({"status"}).value(0).endsWith("按任意键继续"), kAskWait);
    }

private:
    // One request of accessible_board.py on the game's buses; its lines, none when it failed.
    QStringList Ask(const QStringList& request) {
        QProcess reader;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        reader.setProcessEnvironment(env);
        StartChild(reader, "/usr/bin/python3", QStringList{BOARD_READER} + request,
                   QProcess::SeparateChannels);
        if (!reader.waitForFinished(kWait) || reader.exitCode() != 0)
            return {};
        return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_launcher;
    QString m_address;
    QString m_record;
    std::unique_ptr<GameProcess> m_game;
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<AccessibleE2E>(argc, argv, "1024x768x24");
}

#include "accessible_e2e_test.moc"
