// The built game on an X server of its own under openbox, clicked twice in quick succession on
// the same spot as a player does when a click seems not to take: both clicks count on the
// speaker, the hint button and a ball. What the game did is read from its record of the game
// (one line for each hint, each click on a ball and each right click) and from the screen.

#include "game_process.h"
#include "game_screen.h"
#include "tests/support/x_desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kWait = 20000;
// Where the speaker and the hint button lie in the client area.
const QRect kSpeaker(75, 41, 16, 16);
const QPoint kHintButton(580, 20);

} // namespace

class QuickClicksE2E : public QObject {
    Q_OBJECT

public:
    explicit QuickClicksE2E(XDesktop& desktop) : m_desktop(desktop) {}

private slots:
    void initTestCase() {
        QVERIFY(m_screen.HasSheet());
        QVERIFY(m_dir.isValid());
        QVERIFY(m_desktop.StartWindowManager({"openbox", "--sm-disable"}, {}, kWait));
        QVERIFY(AwaitWindowManagerReady(kWait));
        m_record = m_dir.filePath("game.txt");
        m_game = std::make_unique<GameProcess>(
            GAME_PROGRAM, GameProcess::EnvironmentEdit{}, false,
            QStringList{"/bin/sh", "-c", "exec \"$1\" --record \"$0\"", m_record});
        QVERIFY(m_screen.AwaitWindow(kWait));
        QTRY_COMPARE_WITH_TIMEOUT(CountBalls(m_screen.Read()), kCellCount, kWait);
    }

    void cleanupTestCase() { m_game.reset(); }

    // Two switches leave the sound as it was. The right click after them is in the record
    // once the game has handled both.
    void aDoubleClickOnTheSpeakerSwitchesTwice() {
        const QImage before = Speaker();
        QVERIFY(DoubleClickAt(kSpeaker.center()));
        QVERIFY(Xdotool({"mousemove", QString::number(BoardPoint().x()),
                         QString::number(BoardPoint().y()), "click", "3"}));
        QTRY_COMPARE_WITH_TIMEOUT(RecordedLines("rclick"), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(Speaker() == before, kWait);
        // One more click switches it: the picture compared tells the two states apart.
        QVERIFY(Click(m_screen.client().topLeft() + kSpeaker.center()));
        QTRY_VERIFY_WITH_TIMEOUT(Speaker() != before, kWait);
    }

    void aDoubleClickOnTheHintButtonGivesTwoHints() {
        QVERIFY(DoubleClickAt(kHintButton));
        QTRY_COMPARE_WITH_TIMEOUT(RecordedLines("hint"), 2, kWait);
    }

    void aDoubleClickOnABallClicksItTwice() {
        const int cell = 17;
        QVERIFY(m_screen.Read()[cell] >= 0);
        QVERIFY(DoubleClickAt(CellCentreOnScreen(cell)));
        QTRY_COMPARE_WITH_TIMEOUT(RecordedLines("click " + QString::number(cell)), 2, kWait);
    }

private:
    // Activates the game's window and clicks twice, 150 ms apart, at `at` in its client area.
    bool DoubleClickAt(QPoint at) const {
        const QPoint screen = m_screen.client().topLeft() + at;
        return Xdotool({"windowactivate", "--sync", m_screen.window(), "mousemove",
                        QString::number(screen.x()), QString::number(screen.y()), "click",
                        "--repeat", "2", "--delay", "150", "1"});
    }

    QImage Speaker() const {
        return Screenshot().copy(kSpeaker.translated(m_screen.client().topLeft()));
    }

    // A spot on the board away from the cell the ball case clicks.
    QPoint BoardPoint() const { return m_screen.client().topLeft() + CellCentreOnScreen(140); }

    // How many lines of the record are exactly `line`.
    int RecordedLines(const QString& line) const {
        QFile file(m_record);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return 0;
        return QString::fromUtf8(file.readAll()).split('\n').count(line);
    }

    XDesktop& m_desktop;
    GameScreen m_screen;
    QTemporaryDir m_dir;
    QString m_record;
    std::unique_ptr<GameProcess> m_game;
};

int main(int argc, char** argv) {
    return ExecOnXDesktop<QuickClicksE2E>(argc, argv, "1024x768x24");
}

#include "quick_clicks_e2e_test.moc"
